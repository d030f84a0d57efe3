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

// Adds a step to every clean way out: End runs the steps, the newest first, and
// so does a return from main. Whatever else ends the process on purpose (dying
// by a signal it was sent) calls RunEndSteps first.
void AtEnd(std::function<void()> step);

// Runs the registered steps once; later calls find none.
void RunEndSteps();

// Qt's warnings from now on reach stderr once each: some would come on every
// frame, and the first says it all.
void PrintEachWarningOnce();

// Runs `handler` on the event loop when SIGTERM, SIGINT or SIGHUP arrives.
// Signals that arrive before it runs count once.
void OnTerminationSignal(std::function<void()> handler);

// The same for one other signal (SIGUSR1, say), as a notification of its own.
void OnSignal(int sig, std::function<void()> handler);

} // namespace zomka
