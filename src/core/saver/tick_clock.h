#pragma once
// When the saver's ticks fall due. The event loop wakes a timer up to a
// millisecond late, and a periodic timer does not make that up: at a 1 ms
// interval a fifth of the ticks would go. So every tick that has fallen due by
// the clock runs, except after a stall longer than CatchUpLimitMs, whose ticks
// are dropped as a timer would drop them. From 20 ms on that is exactly one
// tick per timer event.
#include <cstdint>

namespace zomka {

inline constexpr int CatchUpLimitMs = 20;

class TickClock {
public:
    // The timer starts at `startNs` with `intervalMs` (1 or more).
    TickClock(std::int64_t startNs, int intervalMs);

    // How many ticks to run at `nowNs`; they count as run from then on. Never
    // more than MostDueAtOnce().
    std::int64_t TakeDue(std::int64_t nowNs);

    // When the next tick falls due, by the timer's own beat.
    std::int64_t NextDueNs() const { return startNs_ + (handled_ + 1) * intervalNs_; }

    int MostDueAtOnce() const;

private:
    std::int64_t startNs_;
    std::int64_t intervalNs_;
    std::int64_t handled_ = 0; // of the ticks fallen due, those run or dropped
};

} // namespace zomka
