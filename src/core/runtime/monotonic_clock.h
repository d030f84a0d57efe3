#pragma once
// The time front ends hand the saver's and the title's sessions: a monotonic
// clock in nanoseconds, the same on every system.
#include <chrono>
#include <cstdint>

namespace zomka {

inline std::int64_t MonotonicNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whole milliseconds from `nowNs` until `dueNs`, rounded up so that a timer
// set for them never wakes before the time; 0 when it has passed.
inline int MillisecondsUntil(std::int64_t dueNs, std::int64_t nowNs)
{
    return dueNs <= nowNs ? 0 : static_cast<int>((dueNs - nowNs + 999'999) / 1'000'000);
}

} // namespace zomka
