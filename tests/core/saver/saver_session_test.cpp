// A saver session as every front end drives it: the time goes in, the ticks
// due run and the frame is painted where they changed it; it stands still
// while paused and makes up nothing after; a reshape keeps the figures
// marching; input says when the saver ends.
#include "scripted_random.h"
#include "stand_in_session.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zomka {
namespace {

using test::FindFigures;
using test::Placement;
using test::ScriptedRandom;
using test::StandInSession;

constexpr std::int64_t Ms = 1'000'000;
constexpr std::int64_t Start = 7'000 * Ms; // a session starts at any time

// A session on a 640 x 480 image ticking every `intervalMs`.
struct Timed {
    explicit Timed(int intervalMs, std::uint64_t seed = 3)
        : random(seed)
        , session({ sheet.surface(), test::Backdrop, false, intervalMs }, random, { 640, 480, 1, { 640, 640, 480 } },
              Start, image.surface())
    {
    }

    test::Pixels sheet = test::MakeSheet();
    test::Pixels image { 640, 480, 0 };
    UniformRandom random;
    SaverSession session;
};

TEST(SaverSession, RunsTheTicksFallenDueAndPaintsWhatTheyChanged)
{
    // At 5 ms a wake-up 12 ms late runs two ticks at once; the frame is then
    // the one two single ticks give.
    Timed late(5), steady(5);
    for (const auto& [ms, ticks] : std::vector<std::pair<int, int>> { { 3, 1 }, { 4, 0 }, { 17, 2 }, { 20, 1 } }) {
        const SaverSession::Ticked ticked = late.session.Tick(Start + ms * Ms);
        EXPECT_EQ(ticked.ticks, ticks) << "at " << ms << " ms";
        EXPECT_EQ(ticked.changed.empty(), ticks == 0) << "at " << ms << " ms";
    }
    for (int tick = 1; tick <= 4; ++tick)
        ASSERT_EQ(steady.session.Tick(Start + tick * 5 * Ms).ticks, 1);
    EXPECT_EQ(late.session.figures().RunnerX, steady.session.figures().RunnerX);
    EXPECT_TRUE(late.image.bits == steady.image.bits) << "a place changed by the first of two ticks was not painted";
}

TEST(SaverSession, CatchesUpBelowTwentyMsAndDropsALongerStall)
{
    Timed run(1);
    EXPECT_EQ(run.session.Tick(Start + 10 * Ms).ticks, 10);
    EXPECT_EQ(run.session.Tick(Start + 500 * Ms).ticks, CatchUpLimitMs);
    EXPECT_EQ(run.session.Tick(Start + 501 * Ms).ticks, 1);
}

TEST(SaverSession, SaysWhenTheNextTickFallsDue)
{
    Timed run(150);
    EXPECT_EQ(run.session.NextDueNs(), Start + 150 * Ms);
    run.session.Tick(Start + 151 * Ms); // woken late: the beat stays
    EXPECT_EQ(run.session.NextDueNs(), Start + 300 * Ms);
    run.session.Tick(Start + 200 * Ms); // early: nothing runs, nothing moves
    EXPECT_EQ(run.session.NextDueNs(), Start + 300 * Ms);
    EXPECT_EQ(run.session.Tick(Start + 1000 * Ms).ticks, 1); // a stall: one tick, and on with the beat
    EXPECT_EQ(run.session.NextDueNs(), Start + 1200 * Ms);
}

TEST(SaverSession, StandsStillWhilePausedAndMakesUpNothingAfter)
{
    Timed run(10);
    run.session.Tick(Start + 10 * Ms);
    const Figures before = run.session.figures();
    const std::vector<std::uint32_t> shown = run.image.bits;

    run.session.Pause();
    EXPECT_EQ(run.session.NextDueNs(), std::nullopt);
    const SaverSession::Ticked paused = run.session.Tick(Start + 500 * Ms);
    EXPECT_EQ(paused.ticks, 0);
    EXPECT_TRUE(paused.changed.empty());
    EXPECT_EQ(run.session.figures().RunnerX, before.RunnerX);
    EXPECT_TRUE(run.image.bits == shown);

    const std::int64_t resumed = Start + 900 * Ms;
    run.session.Resume(resumed);
    EXPECT_EQ(run.session.NextDueNs(), resumed + 10 * Ms);
    EXPECT_EQ(run.session.Tick(resumed + 2 * Ms).ticks, 0);
    EXPECT_EQ(run.session.Tick(resumed + 10 * Ms).ticks, 1);
    EXPECT_EQ(run.session.figures().RunnerX, before.RunnerX + 15);
}

TEST(SaverSession, MarchesOnAfterAReshapeWrappingAtTheNewWidth)
{
    ScriptedRandom random { 0.5 };
    StandInSession run(random, 640, 480);
    for (int tick = 0; tick < 5; ++tick)
        run.Tick();
    const Figures before = run.figures();
    ASSERT_GT(before.WalkerX[6], 320); // a fast walker beyond the new width

    test::Pixels narrow(320, 480, 0);
    run.session.Reshape({ 320, 480, 1, { 320, 320, 480 } }, narrow.surface());
    EXPECT_EQ(run.figures().RunnerX, before.RunnerX); // reshaping moves nothing
    const std::span<const PixelRect> changed = run.Tick();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (PixelRect { 0, 0, 320, 480 }));
    EXPECT_EQ(run.figures().WalkerX[6], 0); // wrapped at 320
    EXPECT_EQ(run.figures().AcrobatX, before.AcrobatX + 1);
    test::Pixels whole(320, 480, 0);
    run.session.Paint(whole.surface(), { 0, 0, 320, 480 });
    EXPECT_TRUE(narrow.bits == whole.bits) << "the new frame is not the session's frame";
}

// The figures keep their own pixels when the scale changes, and are drawn at
// the new one at once, from the sheet at the new scale.
TEST(SaverSession, DrawsAtTheNewScaleAfterAReshape)
{
    ScriptedRandom random { 0.5 };
    StandInSession run(random, 320, 240, false, 2);
    for (int tick = 0; tick < 3; ++tick)
        run.Tick();
    const Figures& f = run.figures();
    const Placement acrobat { 1, f.AcrobatFrame, int(f.AcrobatX), int(f.AcrobatY) };
    ASSERT_EQ(acrobat.x, 83);

    run.session.Reshape({ 640, 480, 1, { 640, 640, 480 } }, run.image.surface());
    const auto found = FindFigures(run.image);
    EXPECT_NE(std::find(found.begin(), found.end(), acrobat), found.end()) << "the last frame, redrawn at scale 1";

    run.Tick();
    const Placement moved { 1, run.figures().AcrobatFrame, acrobat.x + 1, acrobat.y };
    const auto after = FindFigures(run.image);
    EXPECT_NE(std::find(after.begin(), after.end(), moved), after.end());
}

// After a reshape to another scale the movement rule counts the new scale's
// pixels: a move of 3 device pixels ends the saver at scale 1, not at scale 2.
TEST(SaverSession, ReshapedToAnotherScaleMovesCountTheNewScalesPixels)
{
    struct Case {
        int from, to;
        bool ends;
    };
    for (const Case& c : { Case { 2, 1, true }, Case { 1, 2, false } }) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        ScriptedRandom random { 0.5 };
        StandInSession run(random, 320, 240, false, c.from);
        test::Pixels reshaped(320 * c.to, 240 * c.to);
        run.session.Reshape({ 320 * c.to, 240 * c.to, c.to, { 320, 320, 240 } }, reshaped.surface());
        EXPECT_FALSE(run.session.Move(100, 100, 1'000'000));
        EXPECT_EQ(run.session.Move(103, 100, 2'000'000), c.ends);
    }
}

// A running session ends on any key, any button and a move of more than two
// of the parade's pixels, whatever the scale; the first move only records.
TEST(SaverSession, EndsOnAnyKeyAnyButtonAndAMoveBeyondTheTolerance)
{
    struct Case {
        const char* what;
        int scale;
        std::vector<std::pair<double, double>> moves; // device pixels
        bool ends;
    };
    const Case cases[] = {
        { "two pixels", 1, { { 300, 300 }, { 302, 300 } }, false },
        { "three pixels", 1, { { 300, 300 }, { 303, 300 } }, true },
        { "four device pixels at scale 2", 2, { { 300, 300 }, { 304, 300 } }, false },
        { "six device pixels at scale 2", 2, { { 300, 300 }, { 300, 306 } }, true },
        { "a far first move", 2, { { 0, 0 } }, false },
    };
    for (const Case& c : cases) {
        UniformRandom random(1);
        StandInSession run(random, 320, 240, false, c.scale);
        run.Tick();
        bool ended = false;
        for (const auto& [x, y] : c.moves)
            ended = run.session.Move(x, y, run.now);
        EXPECT_EQ(ended, c.ends) << c.what;
    }
    UniformRandom random(1);
    StandInSession run(random, 320, 240);
    run.Tick();
    EXPECT_TRUE(run.session.Key());
    EXPECT_TRUE(run.session.Button());
}

} // namespace
} // namespace zomka
