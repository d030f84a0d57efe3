/* What else may listen where WAYLAND_DISPLAY points:
 *   wayland_peer PATH mute   takes each connection and never reads it (a stopped compositor)
 *   wayland_peer PATH drop   takes each connection and closes it at once
 * Prints "ready" once it listens; it ends with the process that started it. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3 || (strcmp(argv[2], "mute") != 0 && strcmp(argv[2], "drop") != 0))
        return 2;
    const int drop = strcmp(argv[2], "drop") == 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 1; /* the test is gone already */
    struct sockaddr_un address = { .sun_family = AF_UNIX };
    if (strlen(argv[1]) >= sizeof address.sun_path)
        return 2;
    strcpy(address.sun_path, argv[1]);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    unlink(argv[1]);
    if (fd < 0 || bind(fd, (struct sockaddr*)&address, sizeof address) != 0 || listen(fd, 16) != 0) {
        perror("wayland_peer");
        return 1;
    }
    puts("ready");
    fflush(stdout);
    for (;;) {
        const int client = accept(fd, NULL, NULL);
        if (client >= 0 && drop)
            close(client);
    }
}
