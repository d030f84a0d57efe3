/* end_report FILE PROGRAM [ARGS...]: runs the program as a child and writes its pid to FILE at
 * once; once it has ended, a second line, "signal N" when a signal ended it, "status N" when it
 * exited. Ends with the status a shell would report for the program (128 + N for a signal). */
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    FILE* report = fopen(argv[1], "w");
    if (!report)
        return 2;
    fprintf(report, "%d\n", (int)child);
    fflush(report);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return 2;
    if (WIFSIGNALED(status)) {
        fprintf(report, "signal %d\n", WTERMSIG(status));
        fclose(report);
        return 128 + WTERMSIG(status);
    }
    fprintf(report, "status %d\n", WEXITSTATUS(status));
    fclose(report);
    return WEXITSTATUS(status);
}
