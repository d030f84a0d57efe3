#include "qt/runtime/scaled_frame.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

// Repaints in the window's coordinates must cover every device pixel the parade changed.
TEST(WindowRect, TakesInEveryUnitItTouches)
{
    struct Case {
        QRect device;
        int ratio;
        QRect window;
    };
    const Case cases[] = {
        { { 3, 1, 2, 2 }, 1, { 3, 1, 2, 2 } },
        { { 0, 0, 4, 4 }, 2, { 0, 0, 2, 2 } },
        { { 3, 1, 2, 2 }, 2, { 1, 0, 2, 2 } },
        { { 1, 1, 1, 1 }, 2, { 0, 0, 1, 1 } },
        { { -3, 0, 2, 2 }, 2, { -2, 0, 2, 1 } },
        { { 2560, 0, 2560, 1440 }, 2, { 1280, 0, 1280, 720 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowRect(c.device, c.ratio), c.window) << c.ratio;
}

} // namespace
} // namespace zomka
