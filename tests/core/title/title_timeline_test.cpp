#include "core/title/title_timeline.h"

#include "core/resources/title2_design.h"
#include "title_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zomka {
namespace {

int DesignInterval()
{
    return FindControl(Title2Controls, "Timer1")->interval;
}

// With no key pressed: when each tick comes, counting every new interval from
// the tick that set it, what it reveals and what it leaves behind.
TEST(TitleTimeline, RevealsEachFrameOnTimeThenUnloads)
{
    TitleTimeline timeline;
    EXPECT_EQ(timeline.TitleStep(), 0);
    EXPECT_FALSE(timeline.TitleDone());

    int interval = DesignInterval();
    int now = 0;
    for (const test::TitleTick& row : test::TitleSchedule) {
        SCOPED_TRACE(row.ms);
        now += interval;
        const TitleAction action = timeline.Tick();
        interval = action.interval.value_or(interval);
        EXPECT_EQ(now, row.ms);
        EXPECT_EQ(action.reveal, row.unloads ? std::nullopt : std::optional(row.topFrame));
        EXPECT_EQ(interval, row.intervalAfter);
        EXPECT_EQ(action.unload, row.unloads);
        EXPECT_EQ(timeline.TitleStep(), row.topFrame);
        EXPECT_EQ(timeline.TitleDone(), row.topFrame == LastFrameIndex);
    }
}

// Ticks that come after the unload (the timer outliving its form) must not
// reach past the fifth frame, nor restart anything.
TEST(TitleTimeline, NeverRevealsPastTheLastFrame)
{
    TitleTimeline timeline;
    std::vector<int> revealed;
    for (int tick = 1; tick <= 20; ++tick) {
        SCOPED_TRACE(tick);
        const TitleAction action = timeline.Tick();
        if (action.reveal)
            revealed.push_back(*action.reveal);
        EXPECT_EQ(action.unload, tick >= 5);
        if (action.unload) {
            EXPECT_FALSE(action.reveal);
            EXPECT_FALSE(action.interval);
        }
        EXPECT_LE(timeline.TitleStep(), 4);
    }
    EXPECT_EQ(revealed, (std::vector<int> { 1, 2, 3, 4 }));
}

} // namespace
} // namespace zomka
