// The signal path under a storm: a child process runs an event loop over the
// signals' descriptor while this process floods it with signals.
#include "os/process_end.h"
#include "os/signal_pipe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zomka {
namespace {

// The child's event loop: it sleeps until a handler is due.
void RunLoop(int due)
{
    pollfd wait { due, POLLIN, 0 };
    while (poll(&wait, 1, -1) >= 0 || errno == EINTR)
        RunDueSignalHandlers();
}

// What the child does on a termination signal: report the count of SIGUSR1
// handlers run on a pipe and exit 0, or end by the signal, as the saver does.
enum class OnStop { Report, EndBySignal };

// A child whose SIGUSR1 handler counts and whose termination handler does as
// told.
class SignalledChild {
public:
    explicit SignalledChild(OnStop onStop = OnStop::Report)
    {
        int ready[2], report[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(report), 0);
        pid_ = fork();
        if (pid_ == 0) {
            static int resets = 0;
            WatchSignals({ SIGUSR1 }, [](int) { ++resets; });
            int due = -1;
            if (onStop == OnStop::EndBySignal)
                due = WatchTerminationSignals(EndBySignal);
            else
                due = WatchTerminationSignals([fd = report[1]](int) {
                    [[maybe_unused]] auto n = write(fd, &resets, sizeof resets);
                    _exit(0);
                });
            [[maybe_unused]] auto n = write(ready[1], "r", 1);
            RunLoop(due);
            _exit(2);
        }
        close(ready[1]);
        close(report[1]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        report_ = report[0];
    }
    ~SignalledChild()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(report_);
    }

    void Send(int sig, int times)
    {
        for (int i = 0; i < times; ++i)
            kill(pid_, sig);
    }

    // How many times the SIGUSR1 handler ran before the child ended on a
    // termination signal, or -1 when it did not end within `seconds`.
    int ResetsWhenEnded(int seconds)
    {
        pollfd wait { report_, POLLIN, 0 };
        int resets = -1;
        if (poll(&wait, 1, seconds * 1000) != 1 || read(report_, &resets, sizeof resets) != sizeof resets)
            return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? resets : -1;
    }

    // The child's wait status once it has ended, or -1 when it did not end
    // within `seconds`.
    int StatusWhenEnded(int seconds)
    {
        int status = 0;
        for (int waited = 0; waited < seconds * 100; ++waited) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            usleep(10'000);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int report_ = -1;
};

TEST(SignalPath, AStormOfNotificationsLeavesTheLoopAliveAndCountsEachBurstOnce)
{
    SignalledChild child;
    child.Send(SIGUSR1, 100'000);
    child.Send(SIGTERM, 1);
    const int resets = child.ResetsWhenEnded(5);
    EXPECT_GE(resets, 1) << "the termination signal went unheard, or SIGUSR1 never ran its handler";
    EXPECT_LT(resets, 100'000); // bursts that arrive before the handler runs count once
}

TEST(SignalPath, EachStopSignalEndsTheProcessByThatSignal)
{
    for (int sig : { SIGTERM, SIGINT, SIGHUP }) {
        SignalledChild child(OnStop::EndBySignal);
        child.Send(sig, 1);
        const int status = child.StatusWhenEnded(5);
        EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig)
            << strsignal(sig) << ": wait status " << status;
    }
}

TEST(SignalPath, AStormOfMixedStopSignalsEndsTheLoop)
{
    for (int run = 0; run < 20; ++run) {
        SignalledChild child;
        for (int i = 0; i < 100'000; i += 3) {
            child.Send(SIGTERM, 1);
            child.Send(SIGINT, 1);
            child.Send(SIGHUP, 1);
        }
        ASSERT_EQ(child.ResetsWhenEnded(5), 0) << "run " << run;
    }
}

} // namespace
} // namespace zomka
