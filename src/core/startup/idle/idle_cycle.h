#pragma once
// The launcher's round: the desktop is idle → a saver starts → the saver has
// ended → the desktop is idle again → another starts. One saver at a time, and
// none while something holds the start back.
#include <functional>

namespace zomka {

// What keeps a saver from starting when the desktop is idle.
enum class HoldBack {
    None,
    SaverRuns,     // a copy of the saver runs already (the one-copy lock is held)
    DesktopLocked, // the desktop's own lock or blank is on
    Inhibited,     // the desktop was asked to leave the screen alone (a video, a talk)
};

class IdleCycle {
public:
    // `check` says what holds a start back now; `start` starts a saver and
    // says whether one started.
    IdleCycle(std::function<HoldBack()> check, std::function<bool()> start);

    // The desktop has been idle for the launcher's time since its last input.
    void Idled();
    // Input came.
    void Resumed();
    // Our saver has ended. Only the next idle time starts another, so a saver
    // ended without input (killed) is not started again at once.
    void SaverEnded();
    // Something `check` reads has changed: a start held back may start now.
    void LookAgain();

    bool SaverRuns() const { return saverRuns; }

private:
    void Consider();

    std::function<HoldBack()> check;
    std::function<bool()> start;
    bool idle = false;
    bool saverRuns = false;
    bool spent = false; // this idle time has had its saver
};

} // namespace zomka
