// The window keeps no image of the parade: a tick repaints only the places it
// reports as changed, and any other part is painted when asked. Both must give
// exactly the frame a whole repaint gives.
#include "stand_in_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace zomka {
namespace {

using test::Pixels;
using test::StandInSession;

struct ParadeRun {
    int width; // the parade's own pixels
    int height;
    int scale;
    std::uint64_t seed;
    bool ghostMode;
};

std::string Name(const ParadeRun& run)
{
    return std::to_string(run.width) + "x" + std::to_string(run.height) + "At" + std::to_string(run.scale) + "Seed"
        + std::to_string(run.seed) + (run.ghostMode ? "Ghost" : "Normal");
}

void PrintTo(const ParadeRun& run, std::ostream* os)
{
    *os << Name(run);
}

class PaintRegions : public ::testing::TestWithParam<ParadeRun> { };

TEST_P(PaintRegions, GiveTheWholeFrameThereEveryTick)
{
    const ParadeRun& run = GetParam();
    UniformRandom random(run.seed);
    StandInSession stage(random, run.width, run.height, run.ghostMode, run.scale);
    // start some drifting figures wholly and partly beyond the top and the bottom
    stage.figures().TrioY[0] = -70;
    stage.figures().TrioY[1] = run.height + 3;
    stage.figures().GhostY[3] = -30;
    stage.figures().GhostY[8] = run.height - 10;
    const int width = stage.image.width, height = stage.image.height;
    std::mt19937 regions(static_cast<unsigned>(run.seed));

    bool wrapped = false;
    for (int tick = 1; tick <= 400; ++tick) {
        const double runnerBefore = stage.figures().RunnerX;
        for (const PixelRect& r : stage.Tick()) {
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width
                && r.y + r.height <= height)
                << "tick " << tick;
        }
        const Pixels whole = stage.Whole();
        ASSERT_TRUE(stage.image.bits == whole.bits) << "tick " << tick << ": the repainted places miss a change";

        // Any rectangle, as an expose would ask for it.
        const int x = std::uniform_int_distribution(0, width - 1)(regions);
        const int y = std::uniform_int_distribution(0, height - 1)(regions);
        const PixelRect part { x, y, std::uniform_int_distribution(1, width - x)(regions),
            std::uniform_int_distribution(1, height - y)(regions) };
        Pixels painted(part.width, part.height, 0);
        stage.session.Paint(painted.surface(), part);
        for (int row = 0; row < part.height; ++row)
            for (int column = 0; column < part.width; ++column)
                ASSERT_EQ(painted.at(column, row), whole.at(part.x + column, part.y + row))
                    << "tick " << tick << " at " << part.x + column << "," << part.y + row;

        wrapped = wrapped || stage.figures().RunnerX < runnerBefore;
    }
    EXPECT_TRUE(wrapped);
}

std::vector<ParadeRun> Runs()
{
    constexpr struct {
        int width, height, scale;
    } screens[] = { { 640, 480, 1 }, { 1, 1, 1 }, { 37, 20, 1 }, { 50, 63, 1 }, { 2000, 40, 1 }, { 120, 700, 1 },
        { 320, 240, 2 }, { 61, 47, 2 } };
    std::vector<ParadeRun> runs;
    for (const auto& screen : screens)
        for (std::uint64_t seed : { 1, 2, 3 })
            for (bool ghostMode : { false, true })
                runs.push_back({ screen.width, screen.height, screen.scale, seed, ghostMode });
    return runs;
}

INSTANTIATE_TEST_SUITE_P(ScreensSeedsModesAndScales, PaintRegions, ::testing::ValuesIn(Runs()),
    [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace zomka
