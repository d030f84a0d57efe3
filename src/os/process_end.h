#pragma once
// The ways a process ends on purpose, and the steps each of them runs first
// (POSIX).
#include <functional>

namespace zomka {

// Ends the process at once, after the steps AtEnd registered: nothing else
// runs, no event reaches any window.
[[noreturn]] void End(int status = 0);

// Adds a step to every way out on purpose: End and EndBySignal run the steps,
// the newest first, and so does a return from main.
void AtEnd(std::function<void()> step);

// Runs the registered steps once; later calls find none.
void RunEndSteps();

// Ends the process, after the same steps, by the signal `sig` as if it had
// never been caught, so the parent sees the process die of it. For a signal
// whose default action ends the process.
[[noreturn]] void EndBySignal(int sig);

} // namespace zomka
