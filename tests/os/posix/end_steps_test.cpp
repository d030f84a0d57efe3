// The steps of a clean way out, each way in a child process that reports the
// steps it ran on a pipe.
#include "os/process_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace zomka {
namespace {

std::string StepsRunBy(const std::function<void()>& wayOut)
{
    int report[2];
    if (pipe(report) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const int fd = report[1];
        // Registered first, so it must run last: newest first gives "second first ".
        AtEnd([fd] { [[maybe_unused]] auto n = write(fd, "first ", 6); });
        AtEnd([fd] { [[maybe_unused]] auto n = write(fd, "second ", 7); });
        wayOut();
        // Reached only if wayOut returns; _exit runs no exit handlers, so the child never goes on
        // into the parent's test code.
        _exit(9);
    }
    // While the parent keeps its own write end open, the read loop below would never see end of
    // file and would hang.
    close(report[1]);
    std::string steps;
    char buffer[64];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        steps.append(buffer, n);
    close(report[0]);
    waitpid(child, nullptr, 0);
    return steps;
}

TEST(AtEnd, EveryCleanWayOutRunsTheStepsOnceNewestFirst)
{
    const struct {
        const char* name;
        std::function<void()> wayOut;
    } ways[] = {
        { "End", [] { End(); } },
        { "a return from main", [] { std::exit(0); } },
        { "RunEndSteps before End",
            [] {
                // The steps run here must not run again in End, or the report would be "second
                // first second first ".
                RunEndSteps();
                End();
            } },
    };
    for (const auto& way : ways)
        EXPECT_EQ(StepsRunBy(way.wayOut), "second first ") << way.name;
}

} // namespace
} // namespace zomka
