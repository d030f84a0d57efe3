#include "os/signal_pipe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace zomka {
namespace {

// One byte on the socket means "look at the flags". A handler never blocks:
// while a signal's flag is up its byte is already on its way, so a storm of
// signals writes at most one byte per kind, and the write end does not block.
int signalPipe[2] = { -1, -1 };
std::atomic<bool> pending[NSIG];

struct Watch {
    std::vector<int> numbers;
    std::function<void(int sig)> handler;
};
std::vector<Watch> watches;

void ForwardSignal(int sig)
{
    if (pending[sig].exchange(true))
        return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

int WatchSignals(std::vector<int> signals, std::function<void(int sig)> handler)
{
    static_assert(std::atomic<bool>::is_always_lock_free); // safe to touch in a signal handler
    if (signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return -1;
    struct sigaction action { };
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : signals)
        sigaction(sig, &action, nullptr);
    watches.push_back({ std::move(signals), std::move(handler) });
    return signalPipe[0];
}

int WatchTerminationSignals(std::function<void(int sig)> handler)
{
    return WatchSignals({ SIGTERM, SIGINT, SIGHUP }, std::move(handler));
}

void RunDueSignalHandlers()
{
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) { }
    for (const Watch& watch : watches) {
        int due = 0;
        for (int sig : watch.numbers) {
            if (pending[sig].exchange(false) && !due)
                due = sig;
        }
        if (due)
            watch.handler(due);
    }
}

} // namespace zomka
