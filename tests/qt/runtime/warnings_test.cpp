/*
 * Runs the warning filter in a child process whose stderr goes to a scratch file, then compares
 * the whole file with the expected text.
 */
#include "qt/runtime/app.h"

#include "scratch.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zomka {
namespace {

TEST(PrintEachWarningOnce, ARepeatedWarningReachesStderrOnce)
{
    test::ResetScratch();
    const auto log = test::ScratchDir() / "stderr";
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        PrintEachWarningOnce();
        for (int frame = 0; frame < 100; ++frame)
            qWarning("Paint device returned engine == 0, type: 1");
        qWarning("another warning");
        // Leaves without the exit handlers of the test program that fork copied into the child.
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    EXPECT_EQ(test::ReadBytes(log), "Paint device returned engine == 0, type: 1\nanother warning\n");
}

} // namespace
} // namespace zomka
