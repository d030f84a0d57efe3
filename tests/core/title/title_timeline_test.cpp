#include "core/title/title_timeline.h"

#include "core/resources/title2_design.h"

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
    struct Row {
        int time; // ms since the form loaded
        std::optional<int> reveal;
        int intervalAfter;
        bool unload;
        int step;
        bool done;
    };
    const Row rows[] = {
        { 1500, 1, 1500, false, 1, false },
        { 3000, 2, 1500, false, 2, false },
        { 4500, 3, 550, false, 3, false },
        { 5050, 4, 1200, false, 4, true },
        { 6250, std::nullopt, 1200, true, 4, true },
    };
    TitleTimeline timeline;
    EXPECT_EQ(timeline.TitleStep(), 0);
    EXPECT_FALSE(timeline.TitleDone());

    int interval = DesignInterval();
    int now = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        now += interval;
        const TitleAction action = timeline.Tick();
        interval = action.interval.value_or(interval);
        EXPECT_EQ(now, row.time);
        EXPECT_EQ(action.reveal, row.reveal);
        EXPECT_EQ(interval, row.intervalAfter);
        EXPECT_EQ(action.unload, row.unload);
        EXPECT_EQ(timeline.TitleStep(), row.step);
        EXPECT_EQ(timeline.TitleDone(), row.done);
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
