#include "core/startup/idle/idle_cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace zomka {
namespace {

// A cycle whose checks and starts are recorded: each start is an "S" in the
// log, each check a "?".
struct Recorded {
    HoldBack holdBack = HoldBack::None;
    bool startWorks = true;
    std::string log;
    IdleCycle cycle { [this] {
                         log += '?';
                         return holdBack;
                     },
        [this] {
            log += 'S';
            return startWorks;
        } };
};

TEST(IdleCycle, IdleStartsASaverAndOnlyTheNextIdleTimeAnother)
{
    Recorded r;
    r.cycle.Idled();
    EXPECT_EQ(r.log, "?S");
    EXPECT_TRUE(r.cycle.SaverRuns());
    r.cycle.Idled(); // idle again while it runs (input went elsewhere): never two
    r.cycle.Resumed();
    r.cycle.SaverEnded();
    EXPECT_EQ(r.log, "?S");
    r.cycle.Idled();
    EXPECT_EQ(r.log, "?S?S");
}

TEST(IdleCycle, InputAndTheSaversEndMayComeInEitherOrder)
{
    for (bool inputFirst : { true, false }) {
        Recorded r;
        r.cycle.Idled();
        if (inputFirst)
            r.cycle.Resumed();
        r.cycle.SaverEnded();
        if (!inputFirst)
            r.cycle.Resumed();
        r.cycle.Idled();
        EXPECT_EQ(r.log, "?S?S") << inputFirst;
    }
}

TEST(IdleCycle, ASaverEndedWithoutInputIsNotStartedAgainInTheSameIdleTime)
{
    Recorded r;
    r.cycle.Idled();
    r.cycle.SaverEnded(); // killed: the desktop is still idle
    r.cycle.LookAgain();
    EXPECT_EQ(r.log, "?S");
    r.cycle.Resumed();
    r.cycle.Idled();
    EXPECT_EQ(r.log, "?S?S");
}

TEST(IdleCycle, AStartHeldBackWaitsForALookAgainUntilInputComes)
{
    for (HoldBack reason : { HoldBack::SaverRuns, HoldBack::DesktopLocked, HoldBack::Inhibited }) {
        Recorded r;
        r.holdBack = reason;
        r.cycle.Idled();
        EXPECT_EQ(r.log, "?");
        EXPECT_FALSE(r.cycle.SaverRuns());
        r.cycle.LookAgain(); // still held back
        r.holdBack = HoldBack::None;
        r.cycle.LookAgain(); // the inhibition ended while the desktop stayed idle
        EXPECT_EQ(r.log, "???S");
        EXPECT_TRUE(r.cycle.SaverRuns());

        Recorded late;
        late.holdBack = reason;
        late.cycle.Idled();
        late.cycle.Resumed(); // input first: the next idle time decides
        late.holdBack = HoldBack::None;
        late.cycle.LookAgain();
        EXPECT_EQ(late.log, "?");
    }
}

TEST(IdleCycle, NothingIsCheckedWhileActiveAndAFailedStartWaitsForTheNextIdleTime)
{
    Recorded r;
    r.cycle.LookAgain();
    r.cycle.Resumed();
    EXPECT_EQ(r.log, "");
    r.startWorks = false;
    r.cycle.Idled();
    r.cycle.LookAgain();
    EXPECT_EQ(r.log, "?S");
    EXPECT_FALSE(r.cycle.SaverRuns());
    r.startWorks = true;
    r.cycle.Resumed();
    r.cycle.Idled();
    EXPECT_EQ(r.log, "?S?S");
}

} // namespace
} // namespace zomka
