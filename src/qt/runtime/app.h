#pragma once
// The few facts of the forms run time that are not a form: the command-line
// text, the program's own folder, modal display; and the system's signals
// brought into Qt's event loop. Ending the process is the system's
// (os/process_end.h).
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

// Qt's warnings from now on reach stderr once each: some would come on every
// frame, and the first says it all.
void PrintEachWarningOnce();

// Runs `handler` on the event loop with the signal's number when SIGTERM,
// SIGINT or SIGHUP arrives. Signals that arrive before it runs count once: it
// gets one of them (os/signal_pipe.h).
void OnTerminationSignal(std::function<void(int sig)> handler);

// The same for one other signal (SIGUSR1, say), as a notification of its own.
void OnSignal(int sig, std::function<void()> handler);

} // namespace zomka
