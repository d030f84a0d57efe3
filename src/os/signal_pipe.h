#pragma once
// Signals turned into work for an event loop (POSIX). A signal's handler only
// marks it and writes a byte on a descriptor; the loop, woken by that
// descriptor, runs the handlers that are due, where anything may be done.
#include <functional>
#include <vector>

namespace zomka {

// Runs `handler` with the signal's number, from RunDueSignalHandlers, when one
// of `signals` has arrived. Signals that arrive before it runs count once: it
// gets one of them. Returns the descriptor that becomes readable when a
// handler is due, the same for every watch; -1 when none could be made, and
// the signals are then left as they were.
int WatchSignals(std::vector<int> signals, std::function<void(int sig)> handler);

// The same for the signals that stop a program: SIGTERM, SIGINT and SIGHUP.
int WatchTerminationSignals(std::function<void(int sig)> handler);

// Empties the descriptor and runs each watch whose signals arrived, once.
void RunDueSignalHandlers();

} // namespace zomka
