/*
 * Counts the beats due since the start and hands out those not yet run or dropped.
 */
#include "tick_clock.h"

#include <algorithm>

namespace zomka {

TickClock::TickClock(std::int64_t startNs, int intervalMs)
    : startNs_(startNs)
    , intervalNs_(std::int64_t { intervalMs } * 1'000'000)
{
}

int TickClock::MostDueAtOnce() const
{
    return std::max<int>(1, static_cast<int>(std::int64_t { CatchUpLimitMs } * 1'000'000 / intervalNs_));
}

std::int64_t TickClock::TakeDue(std::int64_t nowNs)
{
    // The added half interval rounds to the nearest beat: at 20 ms, a call at 50 ms already counts
    // 3.
    const std::int64_t due = (nowNs - startNs_ + intervalNs_ / 2) / intervalNs_;
    const std::int64_t backlog = MostDueAtOnce();
    if (due - handled_ > backlog)
        handled_ = due - backlog;
    // A time before the last handled beat gives 0, not a negative count.
    const std::int64_t run = std::max<std::int64_t>(0, due - handled_);
    handled_ += run;
    return run;
}

} // namespace zomka
