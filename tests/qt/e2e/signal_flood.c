/* signal_flood PID COUNT: sends PID up to COUNT signals as fast as it can,
 * SIGTERM, SIGINT and SIGHUP in turn, and stops early once PID is gone. */
#include <errno.h>
#include <signal.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const pid_t pid = (pid_t)atol(argv[1]);
    const long count = atol(argv[2]);
    const int kinds[] = { SIGTERM, SIGINT, SIGHUP };
    for (long i = 0; i < count; ++i) {
        if (kill(pid, kinds[i % 3]) != 0 && errno == ESRCH)
            break;
    }
    return 0;
}
