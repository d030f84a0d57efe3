#pragma once
// The few facts of the forms run time that are not a form: the command-line
// text, the program's own folder, modal display, and ending the process.
#include <functional>
#include <string>

class QWidget;

namespace zomka {

// The arguments after the program's name, joined by single spaces.
std::string CommandText(int argc, const char* const* argv);

// The folder holding the running program, without a trailing slash.
std::string AppPath();

// Shows `form` and waits, running events, until it is closed or destroyed.
void ShowModal(QWidget& form);

// Ends the process at once, after the steps AtEnd registered: no further event
// reaches any form.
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

// Qt's warnings from now on reach stderr once each: some would come on every
// frame, and the first says it all.
void PrintEachWarningOnce();

// Runs `handler` on the event loop with the signal's number when SIGTERM,
// SIGINT or SIGHUP arrives. Signals that arrive before it runs count once: it
// gets one of them.
void OnTerminationSignal(std::function<void(int sig)> handler);

// The same for one other signal (SIGUSR1, say), as a notification of its own.
void OnSignal(int sig, std::function<void()> handler);

} // namespace zomka
