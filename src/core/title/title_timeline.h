#pragma once
// What the title's timer does on each tick, kept apart from the window so the
// whole run can be stepped through without waiting.
#include <optional>

namespace zomka {

inline constexpr int LastFrameIndex = 4;           // Image1 elements 1..4 are revealed in turn
inline constexpr int QuickFrameInterval = 550;     // from the fourth frame on, ms
inline constexpr int LastFrameHoldInterval = 1200; // all frames shown, before unloading, ms

// One tick's work for the form.
struct TitleAction {
    std::optional<int> reveal {};   // the Image1 element to make visible
    std::optional<int> interval {}; // restart Timer1 with this interval, counted from now
    bool unload = false;
};

class TitleTimeline {
public:
    TitleAction Tick();

    int TitleStep() const { return titleStep_; }
    bool TitleDone() const { return titleDone_; }

private:
    int titleStep_ = 0;
    bool titleDone_ = false;
};

} // namespace zomka
