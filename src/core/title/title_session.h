#pragma once
// The title card's run by the clock, whatever shows it: title2's procedures
// over controls of the session's own, Timer1 among them as a timer of the
// clock. A new interval counts from the tick that sets it, not from when a
// late wake-up ran it, so every front end shows the same frames at the same
// times and unloads at 6.25 s however late its timer comes. The front end
// wakes at NextDueNs, hands the time in, and shows the frames the session
// says are shown; it closes the card once the session is unloaded.
#include "title2.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zomka {

inline constexpr int TitleFrameCount = LastFrameIndex + 1;

class TitleSession {
public:
    // The form has loaded at `nowNs`: the frames shown as designed, Timer1
    // running at its designed interval.
    explicit TitleSession(std::int64_t nowNs);
    TitleSession(const TitleSession&) = delete;
    TitleSession& operator=(const TitleSession&) = delete;

    // Runs every tick of Timer1 fallen due by `nowNs`; true when that changed
    // the frames shown or unloaded the form.
    bool Tick(std::int64_t nowNs);

    // When Timer1 next ticks; nothing once it is off.
    std::optional<std::int64_t> NextDueNs() const;

    bool Shown(int frame) const { return Image1_.at(frame).visible; }
    bool Unloaded() const { return Me_.unloaded; }
    int interval() const { return Timer1_.interval; }

private:
    struct Frame final : ImageControl {
        bool visible = false;
        void SetVisible(bool shown) override { visible = shown; }
    };

    // Counts from `now`: the time of the tick being run, or of the load.
    struct ClockTimer final : TimerControl {
        int interval = 0;
        bool enabled = false;
        std::int64_t now = 0;
        std::int64_t due = 0;
        void SetInterval(int milliseconds) override;
        void SetEnabled(bool on) override;
    };

    struct Form final : FormControl {
        bool unloaded = false;
        void Unload() override { unloaded = true; }
    };

    std::array<Frame, TitleFrameCount> Image1_ {};
    ClockTimer Timer1_;
    Form Me_;
    title2 procedures_;
};

} // namespace zomka
