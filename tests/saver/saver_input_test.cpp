// What ends the saver: keys and buttons always; a move only beyond two of the
// form's pixels from the last recorded place, the first move only recording.
#include "saver/saver_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(SaverInput, AnyKeyOrButtonEnds)
{
    zomka::SaverInput input;
    EXPECT_TRUE(input.Form_KeyDown());
    EXPECT_TRUE(input.Form_MouseDown());
}

TEST(SaverInput, MovementBeyondTwoPixelsEnds)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> moves;
        std::size_t endsAtMove; // 0: never
    };
    const Case cases[] = {
        { "the first move only records", { { 300, 300 } }, 0 },
        { "a far first move only records", { { 0, 0 } }, 0 },
        { "same place", { { 300, 300 }, { 300, 300 } }, 0 },
        { "one pixel", { { 300, 300 }, { 301, 300 } }, 0 },
        { "exactly two pixels", { { 300, 300 }, { 302, 298 } }, 0 },
        { "three pixels", { { 300, 300 }, { 303, 300 } }, 2 },
        { "three pixels up", { { 300, 300 }, { 300, 297 } }, 2 },
        { "ten pixels", { { 300, 300 }, { 310, 300 } }, 2 },
        { "creeping follows the pointer", { { 300, 300 }, { 302, 300 }, { 304, 300 }, { 306, 302 } }, 0 },
        { "creep then jump", { { 300, 300 }, { 302, 300 }, { 305, 300 } }, 3 },
        // The place is kept as a whole number, the move compared unrounded.
        { "a half pixel rounds to even", { { 301.5, 300 }, { 304, 300 } }, 0 },
        { "half a pixel beyond", { { 300.5, 300 }, { 302.5, 300 } }, 2 },
        { "far beyond the 16-bit range", { { 40000, 0 }, { 32769, 0 } }, 0 },
        { "back from the saturated place", { { 40000, 0 }, { 32764, 0 } }, 2 },
    };
    for (const Case& c : cases) {
        zomka::SaverInput input;
        std::size_t endedAt = 0;
        for (std::size_t i = 0; i < c.moves.size() && endedAt == 0; ++i) {
            if (input.Form_MouseMove(c.moves[i].first, c.moves[i].second))
                endedAt = i + 1;
        }
        EXPECT_EQ(endedAt, c.endsAtMove) << c.what;
    }
}

} // namespace
