// The title card by the clock: frame 0 at once, then the title's schedule,
// whenever the front end's wake-ups come. No toolkit; also run under Wine.
#include "core/title/title_session.h"

#include "title_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

namespace zomka {
namespace {

constexpr std::int64_t Ms = 1'000'000;
constexpr std::int64_t Loaded = 42'000 * Ms; // the card loads at any time

// The last frame shown, every lower one with it; -1 when they do not follow on.
int TopFrame(const TitleSession& title)
{
    int top = -1;
    for (int k = 0; k < TitleFrameCount; ++k) {
        if (title.Shown(k) != (k == top + 1))
            return title.Shown(k) ? -1 : top;
        top = k;
    }
    return top;
}

TEST(TitleSession, ShowsFrameZeroAtLoadAndWakesAtTheDesignsInterval)
{
    const TitleSession title(Loaded);
    EXPECT_EQ(TopFrame(title), 0);
    EXPECT_FALSE(title.Unloaded());
    EXPECT_EQ(title.NextDueNs(), Loaded + 1500 * Ms);
}

// Woken exactly when due, each time.
TEST(TitleSession, RevealsEachFrameOnTimeThenUnloads)
{
    TitleSession title(Loaded);
    const std::span<const test::TitleTick> rows = test::TitleSchedule;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const test::TitleTick& row = rows[i];
        SCOPED_TRACE(row.ms);
        EXPECT_FALSE(title.Tick(Loaded + row.ms * Ms - 1)) << "a moment early changes nothing";
        EXPECT_TRUE(title.Tick(Loaded + row.ms * Ms));
        EXPECT_EQ(TopFrame(title), row.topFrame);
        EXPECT_EQ(title.Unloaded(), row.unloads);
        EXPECT_EQ(title.NextDueNs(), row.unloads ? std::nullopt : std::optional(Loaded + rows[i + 1].ms * Ms));
    }
    EXPECT_FALSE(title.Tick(Loaded + 60'000 * Ms)); // nothing after the unload
}

// Wake-ups that come late keep the beat: the card unloads at 6.25 s, not
// five late wake-ups on; one that comes seconds late catches up at once.
TEST(TitleSession, LateWakeUpsDoNotStretchIt)
{
    struct Case {
        const char* what;
        int lateMs; // after each NextDueNs
        int unloadedByMs;
    };
    const Case cases[] = {
        { "on time", 0, 6250 },
        { "400 ms late each time", 400, 6650 },
        { "two seconds late", 2000, 6500 },
    };
    for (const Case& c : cases) {
        TitleSession title(Loaded);
        std::int64_t now = Loaded;
        int wakeUps = 0;
        while (const std::optional<std::int64_t> due = title.NextDueNs()) {
            now = *due + c.lateMs * Ms;
            title.Tick(now);
            ++wakeUps;
        }
        EXPECT_TRUE(title.Unloaded()) << c.what;
        EXPECT_EQ(now - Loaded, c.unloadedByMs * Ms) << c.what;
        EXPECT_LE(wakeUps, 5) << c.what;
    }
}

TEST(TitleSession, OneWakeUpLongAfterRunsEveryTickFallenDue)
{
    TitleSession title(Loaded);
    EXPECT_TRUE(title.Tick(Loaded + 5100 * Ms));
    EXPECT_EQ(TopFrame(title), 4);
    EXPECT_FALSE(title.Unloaded());
    EXPECT_EQ(title.NextDueNs(), Loaded + 6250 * Ms);
}

} // namespace
} // namespace zomka
