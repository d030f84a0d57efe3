// What ends the saver: keys and buttons always; a move only when the pointer
// lies more than two of the saver's own pixels from a place it held within the
// last tenth of a second, the first move only recording.
#include "core/saver/saver_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Move {
    double x, y; // device pixels
    std::int64_t ms;
};

// `count` moves `everyMs` apart, starting at `x`, `y` at `fromMs` and going
// `dx` further each time.
std::vector<Move> Steps(double x, double y, double dx, int count, std::int64_t fromMs, std::int64_t everyMs)
{
    std::vector<Move> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back({ x + dx * i, y, fromMs + everyMs * i });
    return moves;
}

// A resting mouse at `x`, `y` reporting every millisecond for a second, a
// device pixel (times `by`) either way in both axes.
std::vector<Move> Jitter(double x, double y, double by)
{
    const double offsets[] = { 0, 1, -1, 1, 0, -1 };
    std::vector<Move> moves;
    for (int i = 0; i < 1000; ++i)
        moves.push_back({ x + offsets[i % 6] * by, y + offsets[(i + 2) % 6] * by, i });
    return moves;
}

std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move>& more)
{
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

TEST(SaverInput, MovementBeyondTwoPixelsInATenthOfASecondEnds)
{
    struct Case {
        const char* what;
        int scale;
        std::vector<Move> moves;
        std::size_t endsAtMove; // 0: never
    };
    const Case cases[] = {
        { "the first move only records", 1, { { 300, 300, 0 } }, 0 },
        { "a far first move only records", 1, { { 0, 0, 0 } }, 0 },
        { "exactly two pixels", 1, { { 300, 300, 0 }, { 302, 298, 10 } }, 0 },
        { "three pixels up", 1, { { 300, 300, 0 }, { 300, 297, 10 } }, 2 },
        { "one jump after a long rest", 1, { { 300, 300, 0 }, { 310, 300, 60'000 } }, 2 },
        { "fast: a pixel every millisecond", 1, Steps(300, 300, 1, 10, 0, 1), 4 },
        { "slow: a pixel every 30 ms", 1, Steps(300, 300, 1, 10, 0, 30), 4 },
        { "slower: two pixels every 100 ms", 1, Steps(300, 300, 2, 10, 0, 100), 0 },
        { "at the window's edge: a pixel every 50 ms", 1, Steps(300, 300, 1, 40, 0, 50), 0 },
        { "just inside it: a pixel every 49 ms", 1, Steps(300, 300, 1, 40, 0, 49), 4 },
        { "a creep of a pixel a second", 1, Steps(300, 300, 1, 20, 0, 1000), 0 },
        { "from rest, the place held as the tenth began counts", 1,
            { { 300, 300, 0 }, { 302, 300, 5000 }, { 303, 300, 5050 } }, 3 },
        { "jitter", 1, Jitter(300, 300, 1), 0 },
        { "jitter, then a jump", 1, Then(Jitter(300, 300, 1), { { 300, 304, 1000 } }), 1001 },
        // At scale 2 a device pixel is half of one of the saver's.
        { "scale 2: fast", 2, Steps(600, 600, 1, 10, 0, 1), 6 },
        { "scale 2: slow", 2, Steps(600, 600, 1, 10, 0, 16), 6 },
        { "scale 2: jitter of two device pixels", 2, Jitter(600, 600, 2), 0 },
        { "scale 1: jitter of two pixels ends", 1, Jitter(600, 600, 2), 2 },
        { "scale 2: one jump", 2, { { 600, 600, 0 }, { 606, 600, 60'000 } }, 2 },
        { "scale 2: a jump of four device pixels", 2, { { 600, 600, 0 }, { 604, 600, 60'000 } }, 0 },
        // The place is kept as a whole number, the move compared unrounded.
        { "a half pixel rounds to even", 1, { { 301.5, 300, 0 }, { 304, 300, 10 } }, 0 },
        { "half a pixel beyond", 1, { { 300.5, 300, 0 }, { 302.5, 300, 10 } }, 2 },
        { "far beyond the 16-bit range", 1, { { 40000, 0, 0 }, { 32769, 0, 10 } }, 0 },
        { "back from the saturated place", 1, { { 40000, 0, 0 }, { 32764, 0, 10 } }, 2 },
    };
    for (const Case& c : cases) {
        zomka::SaverInput input(c.scale);
        std::size_t endedAt = 0;
        for (std::size_t i = 0; i < c.moves.size() && endedAt == 0; ++i) {
            const Move& m = c.moves[i];
            if (input.Form_MouseMove(m.x, m.y, m.ms * 1'000'000))
                endedAt = i + 1;
        }
        EXPECT_EQ(endedAt, c.endsAtMove) << c.what;
    }
}

} // namespace
