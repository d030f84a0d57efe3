#include "scripted_random.h"
#include "stand_in_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace zomka {
namespace {

using test::FindFigures;
using test::Placement;
using test::ScriptedRandom;
using test::StandInSession;

constexpr int W = 640;
constexpr int H = 480;

bool Shows(const test::Pixels& image, const Placement& placement)
{
    const auto found = FindFigures(image);
    return std::find(found.begin(), found.end(), placement) != found.end();
}

std::string Describe(const std::vector<Placement>& found)
{
    std::string text;
    for (const Placement& p : found)
        text += "(" + std::to_string(p.column) + "," + std::to_string(p.row) + ")@" + std::to_string(p.x) + ","
            + std::to_string(p.y) + " ";
    return text;
}

// Start positions take their random numbers trio first, then the walkers, then
// the ghosts, each horizontal before vertical.
TEST(StartPositions, DrawTrioThenWalkersThenGhostsEachAcrossBeforeDown)
{
    std::vector<double> script;
    for (int n = 0; n < 58; ++n)
        script.push_back((n + 1) / 64.0);
    ScriptedRandom random(script);
    StandInSession stage(random, W, H);
    const Figures& f = stage.figures();

    EXPECT_EQ(random.draws(), 58u);
    auto across = [&](int draw) { return std::floor(script[draw] * W); };
    auto down = [&](int draw) { return std::floor(script[draw] * H); };
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.TrioX[k], across(2 * k));
        EXPECT_EQ(f.TrioY[k], down(2 * k + 1));
    }
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(f.WalkerX[i], across(6 + 2 * i));
        EXPECT_EQ(f.WalkerY[i], down(7 + 2 * i));
        EXPECT_EQ(f.GhostX[i], across(32 + 2 * i));
        EXPECT_EQ(f.GhostY[i], down(33 + 2 * i));
    }
    EXPECT_EQ(f.TrioX[0], 10);
    EXPECT_EQ(f.TrioY[0], 15);
    EXPECT_EQ(f.AcrobatX, 160);
    EXPECT_EQ(f.AcrobatY, 250);
    EXPECT_DOUBLE_EQ(f.RunnerX, 640.0 / 3);
    EXPECT_EQ(f.RunnerY, 240);
}

// Started again (xsecurelock asks for it), the figures stand where a parade
// starting with the same random numbers puts them, poses and walk from the start.
TEST(Restart, PlacesEveryFigureAsAtTheStart)
{
    std::vector<double> script;
    for (int n = 0; n < 58; ++n)
        script.push_back((n + 7) / 80.0);
    ScriptedRandom random(script), freshRandom(script);
    StandInSession stage(random, W, H);
    for (int tick = 0; tick < 7; ++tick)
        stage.Tick();
    random.Rewind();
    stage.session.Restart();
    StandInSession fresh(freshRandom, W, H);

    const Figures& f = stage.figures();
    const Figures& expected = fresh.figures();
    EXPECT_EQ(f.TrioX, expected.TrioX);
    EXPECT_EQ(f.TrioY, expected.TrioY);
    EXPECT_EQ(f.WalkerX, expected.WalkerX);
    EXPECT_EQ(f.WalkerY, expected.WalkerY);
    EXPECT_EQ(f.GhostX, expected.GhostX);
    EXPECT_EQ(f.GhostY, expected.GhostY);
    EXPECT_EQ(f.AcrobatX, 160);
    EXPECT_EQ(f.AcrobatY, 250);
    EXPECT_DOUBLE_EQ(f.RunnerX, 640.0 / 3);
    EXPECT_EQ(f.AcrobatFrame, 0);
    EXPECT_EQ(f.RunnerFrame, 0);
    EXPECT_EQ(f.WalkStep, 0);
    EXPECT_EQ(f.WalkCycle, expected.WalkCycle);

    // and the next tick shows them there, nothing left where they were
    stage.Tick();
    fresh.Tick();
    EXPECT_TRUE(stage.image.bits == fresh.image.bits);
}

struct Track {
    const char* name;
    std::vector<Placement> perTick; // cell and drawn corner on ticks 1, 2, 3, ...
};

// Failures name the case rather than dump its bytes.
template <typename Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FirstDraws : public ::testing::TestWithParam<Track> { };

TEST_P(FirstDraws, StartFromTheStartPositions)
{
    ScriptedRandom random { 0.0 }; // everything else starts in the top-left corner
    StandInSession stage(random, W, H);
    for (const Placement& expected : GetParam().perTick) {
        stage.Tick();
        EXPECT_TRUE(Shows(stage.image, expected)) << Describe(FindFigures(stage.image));
    }
}

INSTANTIATE_TEST_SUITE_P(OnA640By480Screen, FirstDraws,
    ::testing::Values(Track { "acrobat", { { 1, 1, 161, 250 }, { 1, 0, 162, 250 }, { 1, 1, 163, 250 } } },
        Track { "runner", { { 1, 3, 228, 240 }, { 1, 2, 243, 240 }, { 1, 3, 258, 240 } } }),
    [](const auto& info) { return std::string(info.param.name); });

// The runner's start has a fraction, which it keeps until its first wrap puts
// it at exactly 0; from then on it stands on multiples of 15.
TEST(Runner, IsDrawnOnMultiplesOf15AfterItsFirstWrap)
{
    ScriptedRandom random { 0.5 };
    StandInSession stage(random, W, H);
    const Figures& f = stage.figures();
    for (int tick = 1; tick <= 40; ++tick) {
        stage.Tick();
        const bool wrapped = tick >= 29; // 213.33 + 15 * 29 >= 640
        const int x = wrapped ? 15 * (tick - 29) : 213 + 15 * tick;
        if (tick == 29) {
            EXPECT_EQ(f.RunnerX, 0.0);
            EXPECT_EQ(f.RunnerY, 240);
        }
        const Placement expected { 1, tick % 2 == 1 ? 3 : 2, x, 240 };
        ASSERT_TRUE(Shows(stage.image, expected)) << "tick " << tick << ": " << Describe(FindFigures(stage.image));
    }
}

struct WalkerWrap {
    const char* name;
    int walker;
    double startX;
    double x1, y1; // after tick 1
    double x2, y2; // after tick 2
};

class WalkerWraps : public ::testing::TestWithParam<WalkerWrap> { };

TEST_P(WalkerWraps, AtTheRightEdgeToTheLeftEdgeAtANewHeight)
{
    const WalkerWrap& c = GetParam();
    ScriptedRandom random { 0.25 }; // a new height is Int(0.25 * 480) = 120
    StandInSession stage(random, W, H);
    Figures& f = stage.figures();
    f.WalkerX[c.walker] = c.startX;
    f.WalkerY[c.walker] = 300;

    stage.Tick();
    EXPECT_EQ(f.WalkerX[c.walker], c.x1);
    EXPECT_EQ(f.WalkerY[c.walker], c.y1);
    stage.Tick();
    EXPECT_EQ(f.WalkerX[c.walker], c.x2);
    EXPECT_EQ(f.WalkerY[c.walker], c.y2);
}

INSTANTIATE_TEST_SUITE_P(OnA640By480Screen, WalkerWraps,
    ::testing::Values(WalkerWrap { "Stepping5From637WrapsAtOnce", 6, 637, 0, 120, 5, 120 },
        WalkerWrap { "Stepping2From637Reaches639ThenWraps", 0, 637, 639, 300, 0, 120 },
        WalkerWrap { "Stepping2OntoExactlyWWraps", 5, 638, 0, 120, 2, 120 },
        WalkerWrap { "Stepping5OntoExactlyWWraps", 12, 635, 0, 120, 5, 120 },
        WalkerWrap { "Stepping5To639DoesNotWrap", 7, 634, 639, 300, 0, 120 }),
    [](const auto& info) { return std::string(info.param.name); });

// Where each figure must stand before a tick (all random numbers 0) to be
// drawn at `x`, `y`, and the cell it shows on the first tick.
struct Expected {
    double* x;
    double* y;
    double stepX;
    double stepY;
    PoseCell cell;
};

std::vector<Expected> DrawingOrder(Figures& f, bool ghostMode)
{
    std::vector<Expected> order;
    if (!ghostMode) {
        order.push_back({ &f.AcrobatX, &f.AcrobatY, 1, 0, { 1, 1 } });
        constexpr int firstTickPoses[13] = { 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1 };
        for (int i = 0; i < 13; ++i)
            order.push_back({ &f.WalkerX[i], &f.WalkerY[i], i >= 6 ? 5.0 : 2.0, 0, { 0, firstTickPoses[i] } });
    } else {
        for (int i = 0; i < 13; ++i)
            order.push_back({ &f.GhostX[i], &f.GhostY[i], i >= 6 ? 2.0 : 1.0, -2, { 0, 3 } });
    }
    for (int k = 0; k < 3; ++k)
        order.push_back({ &f.TrioX[k], &f.TrioY[k], k == 0 ? 2.0 : 4.0, -2, { 0, 3 } });
    order.push_back({ &f.RunnerX, &f.RunnerY, 15, 0, { 1, 3 } });
    return order;
}

class DrawingOrderTest : public ::testing::TestWithParam<bool> { };

// Figures land on a staircase running up and left in the order they must be
// drawn: each one's bottom-right corner stays visible only if everything drawn
// before it lies below it, and it is covered by nothing drawn after it.
TEST_P(DrawingOrderTest, LaterFiguresLieOnTop)
{
    const bool ghostMode = GetParam();
    ScriptedRandom random { 0.0 };
    StandInSession stage(random, W, H, ghostMode);
    const std::vector<Expected> order = DrawingOrder(stage.figures(), ghostMode);
    for (std::size_t j = 0; j < order.size(); ++j) {
        *order[j].x = 120 - 2.0 * j - order[j].stepX;
        *order[j].y = 150 - 2.0 * j - order[j].stepY;
    }

    stage.Tick();
    for (std::size_t j = 0; j < order.size(); ++j) {
        const int x = 120 - 2 * static_cast<int>(j) + test::FigureRight;
        const int y = 150 - 2 * static_cast<int>(j) + test::FigureBottom;
        const auto pixel = test::Decode(stage.image.at(x, y));
        ASSERT_TRUE(pixel) << "figure " << j;
        EXPECT_EQ(pixel->dx, test::FigureRight) << "figure " << j << " is covered";
        EXPECT_EQ(pixel->dy, test::FigureBottom) << "figure " << j << " is covered";
        EXPECT_EQ(pixel->cell.column, order[j].cell.column) << "figure " << j;
        EXPECT_EQ(pixel->cell.row, order[j].cell.row) << "figure " << j;
    }
    EXPECT_EQ(FindFigures(stage.image).size(), order.size());
}

INSTANTIATE_TEST_SUITE_P(BothModes, DrawingOrderTest, ::testing::Values(false, true),
    [](const auto& info) { return std::string(info.param ? "Ghost" : "Normal"); });

// One walking counter for all walkers, advanced per walker drawn, so it runs on
// across ticks (13 steps a tick, modulo 16).
TEST(WalkStep, RunsOnAcrossTicks)
{
    constexpr int poses[3][13] = {
        { 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1 },
        { 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2 },
        { 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1 },
    };
    constexpr int stepAfter[3] = { 13, 10, 7 };
    ScriptedRandom random { 0.0 };
    StandInSession stage(random, W, H);
    Figures& f = stage.figures();
    f.AcrobatY = f.RunnerY = -1000;
    for (int k = 0; k < 3; ++k)
        f.TrioY[k] = -1000;
    for (int i = 0; i < 13; ++i) { // apart, so no walker covers another
        f.WalkerX[i] = 90 * (i % 7);
        f.WalkerY[i] = 100 * (i / 7);
    }

    for (int tick = 0; tick < 3; ++tick) {
        stage.Tick();
        EXPECT_EQ(f.WalkStep, stepAfter[tick]);
        for (int i = 0; i < 13; ++i) {
            const Placement expected { 0, poses[tick][i], static_cast<int>(f.WalkerX[i]),
                static_cast<int>(f.WalkerY[i]) };
            EXPECT_TRUE(Shows(stage.image, expected)) << "tick " << tick + 1 << ", walker " << i;
        }
    }
}

TEST(GhostMode, NeverMovesNorDrawsTheAcrobatOrTheWalkers)
{
    UniformRandom random(7);
    StandInSession stage(random, W, H, true);
    const Figures before = stage.figures();
    for (int tick = 0; tick < 100; ++tick) {
        stage.Tick();
        for (const Placement& p : FindFigures(stage.image))
            ASSERT_TRUE((p.column == 0 && p.row == 3) || (p.column == 1 && p.row >= 2))
                << "tick " << tick << ": " << Describe({ p });
    }
    const Figures& after = stage.figures();
    EXPECT_EQ(after.AcrobatX, before.AcrobatX);
    EXPECT_EQ(after.AcrobatY, before.AcrobatY);
    EXPECT_EQ(after.AcrobatFrame, before.AcrobatFrame);
    EXPECT_EQ(after.WalkerX, before.WalkerX);
    EXPECT_EQ(after.WalkerY, before.WalkerY);
    EXPECT_EQ(after.WalkStep, before.WalkStep);
}

struct JitterCase {
    const char* name;
    bool ghostMode;
    std::function<double&(Figures&)> x;
    std::function<double&(Figures&)> y;
    int firstDraw;       // index of this figure's horizontal random number in the tick
    double across, down; // the two random numbers
    double stepX, stepY;
};

class Jitter : public ::testing::TestWithParam<JitterCase> { };

// The horizontal random number comes before the vertical one; the scripts
// below would give other steps the other way round.
TEST_P(Jitter, StepsByTheHorizontalThenTheVerticalRandomNumber)
{
    const JitterCase& c = GetParam();
    std::vector<double> script(40, 0.0);
    script[c.firstDraw] = c.across;
    script[c.firstDraw + 1] = c.down;
    ScriptedRandom random(script);
    StandInSession stage(random, W, H, c.ghostMode);
    random.Rewind(); // the script is for the tick, not the start
    Figures& f = stage.figures();
    c.x(f) = 100;
    c.y(f) = 100;

    stage.Tick();
    EXPECT_EQ(c.x(f), 100 + c.stepX);
    EXPECT_EQ(c.y(f), 100 + c.stepY);
}

auto Ghost(int i)
{
    return std::pair { std::function<double&(Figures&)>([i](Figures& f) -> double& { return f.GhostX[i]; }),
        std::function<double&(Figures&)>([i](Figures& f) -> double& { return f.GhostY[i]; }) };
}

auto Trio(int k)
{
    return std::pair { std::function<double&(Figures&)>([k](Figures& f) -> double& { return f.TrioX[k]; }),
        std::function<double&(Figures&)>([k](Figures& f) -> double& { return f.TrioY[k]; }) };
}

INSTANTIATE_TEST_SUITE_P(GhostsAndTrio, Jitter,
    ::testing::Values(JitterCase { "SlowGhostFastest", true, Ghost(0).first, Ghost(0).second, 0, 0.999, 0.0, 3, -2 },
        JitterCase { "SlowGhostSlowest", true, Ghost(5).first, Ghost(5).second, 10, 0.0, 0.999, 1, 2 },
        JitterCase { "FastGhostFastest", true, Ghost(6).first, Ghost(6).second, 12, 0.999, 0.5, 10, 0 },
        JitterCase { "FastGhostSlowest", true, Ghost(12).first, Ghost(12).second, 24, 0.0, 0.999, 2, 2 },
        JitterCase { "LeadingTrioFastest", false, Trio(0).first, Trio(0).second, 0, 0.999, 0.0, 4, -2 },
        JitterCase { "TrioSlowest", false, Trio(1).first, Trio(1).second, 2, 0.0, 0.999, 4, 2 },
        JitterCase { "TrioAfterTheGhosts", true, Trio(2).first, Trio(2).second, 30, 0.999, 0.2, 12, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

struct DriftCase {
    const char* name;
    bool ghostMode;
    std::function<double&(Figures&)> x;
    std::function<double&(Figures&)> y;
    double random; // every draw: sets the direction of the drift and the height after the wrap
    double startY;
    double stepY;
    int ticks; // until it has been off the screen for a while
};

class Drift : public ::testing::TestWithParam<DriftCase> { };

// Nothing holds a drifting figure on the screen: it leaves across the top or
// the bottom and comes back only when it wraps at the right edge.
TEST_P(Drift, CarriesFiguresOffTheScreenUntilTheyWrap)
{
    const DriftCase& c = GetParam();
    ScriptedRandom random { c.random };
    StandInSession stage(random, W, H, c.ghostMode);
    Figures& f = stage.figures();
    const auto walkCycle = f.WalkCycle;
    f = Figures {}; // everyone at the left edge, far from wrapping
    f.WalkCycle = walkCycle;
    for (double* y : { &f.AcrobatY, &f.RunnerY })
        *y = -30000;
    for (auto* ys : { f.WalkerY.data(), f.GhostY.data() })
        std::fill_n(ys, 13, -30000);
    std::fill(f.TrioY.begin(), f.TrioY.end(), -30000);
    c.x(f) = 0;
    c.y(f) = c.startY;

    for (int tick = 1; tick <= c.ticks; ++tick) {
        stage.Tick();
        const double y = c.startY + tick * c.stepY;
        ASSERT_EQ(c.y(f), y) << "tick " << tick;
        const bool offScreen = y <= -test::FigureBottom - 1 || y >= H - test::FigureTop;
        const auto found = FindFigures(stage.image);
        if (offScreen) {
            ASSERT_TRUE(found.empty()) << "tick " << tick << ": " << Describe(found);
        } else if (y >= 0 && y + 63 <= H) {
            ASSERT_EQ(found, (std::vector<Placement> { { 0, 3, static_cast<int>(c.x(f)), static_cast<int>(y) } }))
                << "tick " << tick;
        }
    }
    ASSERT_TRUE(FindFigures(stage.image).empty());

    c.x(f) = W - 1;
    stage.Tick();
    const double newY = std::floor(c.random * H);
    EXPECT_EQ(c.x(f), 0);
    EXPECT_EQ(c.y(f), newY);
    EXPECT_EQ(FindFigures(stage.image), (std::vector<Placement> { { 0, 3, 0, static_cast<int>(newY) } }));
}

INSTANTIATE_TEST_SUITE_P(GhostsAndTrio, Drift,
    ::testing::Values(DriftCase { "GhostUpwards", true, Ghost(2).first, Ghost(2).second, 0.1, 0, -2, 36 },
        DriftCase { "GhostDownwards", true, Ghost(9).first, Ghost(9).second, 0.8, 420, 2, 32 },
        DriftCase { "TrioUpwards", false, Trio(0).first, Trio(0).second, 0.1, 0, -2, 36 },
        DriftCase { "TrioDownwards", false, Trio(2).first, Trio(2).second, 0.8, 420, 2, 32 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zomka
