#include "tick_clock.h"

#include <algorithm>

namespace zomka {

std::int64_t TickClock::TakeDue(std::int64_t elapsedNs, int intervalMs)
{
    const std::int64_t intervalNs = std::int64_t { intervalMs } * 1'000'000;
    const std::int64_t due = (elapsedNs + intervalNs / 2) / intervalNs;
    const std::int64_t backlog = std::max<std::int64_t>(1, CatchUpLimitMs / intervalMs);
    if (due - handled_ > backlog)
        handled_ = due - backlog;
    const std::int64_t run = std::max<std::int64_t>(0, due - handled_);
    handled_ += run;
    return run;
}

} // namespace zomka
