/*
 * Runs the title's timer procedure against a clock kept in the session's own controls. Tick
 * replays the due ticks in order, each at its own due time, and NextDueNs says when to call again.
 */
#include "title_session.h"

#include "core/resources/title2_design.h"

namespace zomka {
namespace {

// Read at compile time, so a design without the timer does not build.
constexpr ControlDesign Timer1Design = *FindControl(Title2Controls, "Timer1");

constexpr std::int64_t Nanoseconds(int milliseconds)
{
    // Widened before multiplying: 2148 ms is 2,148,000,000 ns, already too large for a 32-bit int.
    return std::int64_t { milliseconds } * 1'000'000;
}

} // namespace

void TitleSession::ClockTimer::SetInterval(int milliseconds)
{
    interval = milliseconds;
    due = now + Nanoseconds(interval);
}

void TitleSession::ClockTimer::SetEnabled(bool on)
{
    enabled = on;
    due = now + Nanoseconds(interval);
}

// procedures_ refers to this object's own controls, so the session must not be copied or moved.
TitleSession::TitleSession(std::int64_t nowNs)
    : procedures_({ Me_, Timer1_, { &Image1_[0], &Image1_[1], &Image1_[2], &Image1_[3], &Image1_[4] } })
{
    for (const ControlDesign& control : Title2Controls) {
        if (control.kind == ControlKind::Image && control.arrayIndex >= 0 && control.arrayIndex < TitleFrameCount)
            Image1_[control.arrayIndex].visible = control.visible;
    }
    // Set before the two calls below, which both count the due time from it.
    Timer1_.now = nowNs;
    Timer1_.SetInterval(Timer1Design.interval);
    Timer1_.SetEnabled(Timer1Design.enabled);
}

bool TitleSession::Tick(std::int64_t nowNs)
{
    bool changed = false;
    // Enabled is tested again on each pass, so the tick that unloads the form also ends the
    // catching up.
    while (Timer1_.enabled && Timer1_.due <= nowNs) {
        Timer1_.now = Timer1_.due;
        // Advanced before the procedure runs, so that a SetInterval inside it can replace this due
        // time.
        Timer1_.due += Nanoseconds(Timer1_.interval); // a timer ticks again an interval on
        const auto shownBefore = Image1_;
        const bool unloadedBefore = Me_.unloaded;
        procedures_.Timer1_Timer();
        for (int k = 0; k < TitleFrameCount; ++k)
            changed = changed || Image1_[k].visible != shownBefore[k].visible;
        changed = changed || Me_.unloaded != unloadedBefore;
    }
    return changed;
}

std::optional<std::int64_t> TitleSession::NextDueNs() const
{
    if (!Timer1_.enabled)
        return std::nullopt;
    return Timer1_.due;
}

} // namespace zomka
