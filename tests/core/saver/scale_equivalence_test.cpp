// At scale s the saver draws exactly what it draws on a screen s times
// smaller, each pixel as an s x s block: the same figures in the same places,
// tick after tick, and the strip left over at the edges stays backdrop.
#include "stand_in_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace zomka {
namespace {

using test::StandInSession;

struct ScaledRun {
    int width; // device pixels, not always a multiple of the scale
    int height;
    int scale;
    std::uint64_t seed;
    bool ghostMode;
};

std::string Name(const ScaledRun& run)
{
    return std::to_string(run.width) + "x" + std::to_string(run.height) + "At" + std::to_string(run.scale) + "Seed"
        + std::to_string(run.seed) + (run.ghostMode ? "Ghost" : "Normal");
}

void PrintTo(const ScaledRun& run, std::ostream* os)
{
    *os << Name(run);
}

class ScaleEquivalence : public ::testing::TestWithParam<ScaledRun> { };

TEST_P(ScaleEquivalence, EveryTickIsTheSmallFrameMagnified)
{
    const ScaledRun& run = GetParam();
    const int s = run.scale;
    const int frameWidth = run.width / s, frameHeight = run.height / s;
    const ParadeArea area { double(frameWidth), double(frameWidth), double(frameHeight) };
    UniformRandom bigRandom(run.seed), smallRandom(run.seed);
    StandInSession big(bigRandom, { run.width, run.height, s, area }, run.ghostMode);
    StandInSession small(smallRandom, { frameWidth, frameHeight, 1, area }, run.ghostMode);

    // The first device row that differs, if any.
    std::vector<std::uint32_t> expected(run.width);
    auto mismatch = [&]() -> int {
        for (int y = 0; y < run.height; ++y) {
            for (int x = 0; x < run.width; ++x) {
                const bool inFrame = x < frameWidth * s && y < frameHeight * s;
                expected[x] = inFrame ? small.image.at(x / s, y / s) : test::Backdrop;
            }
            if (!std::equal(
                    expected.begin(), expected.end(), big.image.bits.begin() + std::ptrdiff_t { y } * run.width))
                return y;
        }
        return -1;
    };
    for (int tick = 1; tick <= 120; ++tick) { // long enough for the runner to wrap
        big.Tick();
        small.Tick();
        const int row = mismatch();
        ASSERT_EQ(row, -1) << "tick " << tick << " differs in row " << row;
    }
}

std::vector<ScaledRun> Runs()
{
    constexpr struct {
        int width, height, scale;
    } screens[] = { { 640, 480, 2 }, { 643, 485, 2 }, { 961, 722, 3 }, { 203, 131, 2 } };
    std::vector<ScaledRun> runs;
    for (const auto& screen : screens)
        for (std::uint64_t seed : { 1, 2 })
            for (bool ghostMode : { false, true })
                runs.push_back({ screen.width, screen.height, screen.scale, seed, ghostMode });
    return runs;
}

INSTANTIATE_TEST_SUITE_P(SizesSeedsAndModes, ScaleEquivalence, ::testing::ValuesIn(Runs()),
    [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace zomka
