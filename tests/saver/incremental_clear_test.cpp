/*
 * Runs two parades with equal seeds in step, one clearing only what it drew before and the other
 * made to clear its whole image, and compares their pixels after every tick. Each frame is also
 * compared with the one before, to find pixels that changed outside the rectangles Tick returned.
 * The stages share nothing but equal random sequences, so both must tick once in each round. The
 * runs combine several screen sizes, seeds and both modes.
 */
#include "parade_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace zomka {
namespace {

using test::StandInStage;

struct ParadeRun {
    int width;
    int height;
    std::uint64_t seed;
    bool ghostMode;
};

std::string Name(const ParadeRun& run)
{
    // Gives for example 640x480Seed1Ghost. Only letters and digits are used, since googletest
    // rejects most other characters in a test name.
    return std::to_string(run.width) + "x" + std::to_string(run.height) + "Seed" + std::to_string(run.seed)
        + (run.ghostMode ? "Ghost" : "Normal");
}

// googletest finds this by its name and prints the run with it in failure messages, instead of raw
// bytes.
void PrintTo(const ParadeRun& run, std::ostream* os)
{
    *os << Name(run);
}

class IncrementalClear : public ::testing::TestWithParam<ParadeRun> { };

bool Inside(const PixelRect& r, int x, int y)
{
    // The right and bottom edges are exclusive: x 10 with width 50 covers columns 10 to 59.
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Clearing only what the last tick drew must leave every frame exactly as a
// whole clear and redraw would, and every pixel that changed must lie in the
// reported rectangles.
TEST_P(IncrementalClear, GivesTheSameImageAsAWholeClearEveryTick)
{
    const ParadeRun& run = GetParam();
    UniformRandom fastRandom(run.seed), referenceRandom(run.seed);
    StandInStage fast(fastRandom, run.width, run.height, run.ghostMode);
    StandInStage reference(referenceRandom, run.width, run.height, run.ghostMode);
    for (StandInStage* stage : { &fast, &reference }) {
        // start some drifting figures wholly and partly beyond the top and the bottom
        stage->figures().TrioY[0] = -70;
        stage->figures().TrioY[1] = run.height + 3;
        stage->figures().GhostY[3] = -30;
        stage->figures().GhostY[8] = run.height - 10;
    }

    std::vector<std::uint32_t> previous = fast.image.bits; // the backdrop, from the start
    bool wrapped = false;
    for (int tick = 1; tick <= 400; ++tick) {
        const double runnerBefore = fast.figures().RunnerX;
        const auto changed = fast.Tick();
        // Has to come before the reference's Tick, whose clear it turns into a whole one.
        reference.stage.ForgetDrawn();
        reference.Tick();

        ASSERT_TRUE(fast.image.bits == reference.image.bits) << "tick " << tick;
        for (const PixelRect& r : changed) {
            // Rectangles must arrive already clipped to the image, and empty ones must not be
            // reported at all.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= run.width
                && r.y + r.height <= run.height)
                << "tick " << tick;
        }
        for (int y = 0; y < run.height; ++y) {
            for (int x = 0; x < run.width; ++x) {
                if (fast.image.at(x, y) == previous[static_cast<std::size_t>(y) * run.width + x])
                    continue;
                ASSERT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const PixelRect& r) { return Inside(r, x, y); }))
                    << "tick " << tick << ": " << x << "," << y << " changed unreported";
            }
        }
        previous = fast.image.bits;

        wrapped = wrapped || fast.figures().RunnerX < runnerBefore;
    }
    // The runner's x falls when it starts over. Without this check the test could pass without
    // ever covering that jump.
    EXPECT_TRUE(wrapped);
}

std::vector<ParadeRun> Runs()
{
    // Some of these are smaller than a figure of 50 x 63 in one or both directions, and one is
    // exactly that size. With three seeds and two modes the six screens make 36 runs.
    constexpr struct {
        int width, height;
    } screens[] = { { 640, 480 }, { 1, 1 }, { 37, 20 }, { 50, 63 }, { 2000, 40 }, { 120, 700 } };
    std::vector<ParadeRun> runs;
    for (const auto& screen : screens)
        for (std::uint64_t seed : { 1, 2, 3 })
            for (bool ghostMode : { false, true })
                runs.push_back({ screen.width, screen.height, seed, ghostMode });
    return runs;
}

INSTANTIATE_TEST_SUITE_P(ScreensSeedsAndModes, IncrementalClear, ::testing::ValuesIn(Runs()),
    [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace zomka
