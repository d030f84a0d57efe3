#include "core/saver/tick_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zomka {
namespace {

struct ClockCase {
    const char* name;
    int intervalMs;
    std::vector<std::pair<double, int>> events; // ms since the timer started, ticks to run then
};

class TickClockTest : public ::testing::TestWithParam<ClockCase> { };

TEST_P(TickClockTest, RunsTheTicksFallenDue)
{
    constexpr std::int64_t start = 5'000'000'000; // a clock's start is any time
    TickClock clock(start, GetParam().intervalMs);
    for (const auto& [ms, ticks] : GetParam().events)
        EXPECT_EQ(clock.TakeDue(start + static_cast<std::int64_t>(ms * 1e6)), ticks) << "at " << ms << " ms";
}

INSTANTIATE_TEST_SUITE_P(Cases, TickClockTest,
    ::testing::Values(
        // Woken late every time, a 1 ms timer still runs a tick per millisecond.
        ClockCase { "OneMsKeepsUp", 1, { { 1.3, 1 }, { 2.6, 2 }, { 3.9, 1 }, { 5.2, 1 }, { 10.0, 5 } } },
        // A stall beyond the 20 ms backlog drops what is older.
        ClockCase { "OneMsStallDropsTheBacklog", 1, { { 1.0, 1 }, { 100.0, 20 }, { 101.0, 1 } } },
        ClockCase { "FiveMsStallDropsTheBacklog", 5, { { 5.0, 1 }, { 500.0, 4 }, { 505.0, 1 } } },
        // From 20 ms on, one tick per timer event, however late.
        ClockCase { "TwentyMsOnePerEvent", 20, { { 20.4, 1 }, { 41.0, 1 }, { 60.2, 1 }, { 300.0, 1 }, { 320.0, 1 } } },
        ClockCase { "DefaultOnePerEvent", 150, { { 150.9, 1 }, { 301.0, 1 }, { 2000.0, 1 } } },
        // A wake-up well before the next tick runs nothing.
        ClockCase { "EarlyWakeRunsNothing", 150, { { 60.0, 0 }, { 150.0, 1 }, { 200.0, 0 } } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zomka
