#include "os/process_end.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <pthread.h>

namespace zomka {
namespace {

std::vector<std::function<void()>> endSteps;

} // namespace

void AtEnd(std::function<void()> step)
{
    [[maybe_unused]] static const int atExit = std::atexit(RunEndSteps); // for a return from main
    endSteps.push_back(std::move(step));
}

void RunEndSteps()
{
    const auto steps = std::exchange(endSteps, {});
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)();
}

void End(int status)
{
    RunEndSteps();
    std::fflush(nullptr);
    std::_Exit(status);
}

void EndBySignal(int sig)
{
    RunEndSteps();
    std::fflush(nullptr);
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    std::_Exit(128 + sig); // as a shell reports such an end, should the signal not end the process
}

} // namespace zomka
