#include "qt/resources/pixel_rect.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

// Each value converts on its own, across and down by the screen's own ratios,
// rounding halves away from zero.
TEST(PixelRect, FollowsTheScreensTwipsPerPixel)
{
    const TwipsRect speedBar { 1080, 2400, 3015, 270 };
    EXPECT_EQ(ToPixels(speedBar, 15, 15), QRect(72, 160, 201, 18));
    EXPECT_EQ(ToPixels(speedBar, 12, 12), QRect(90, 200, 251, 23));
    EXPECT_EQ(ToPixels(speedBar, 15, 30), QRect(72, 80, 201, 9));
}

} // namespace
} // namespace zomka
