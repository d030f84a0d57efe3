#include "core/resources/pixel_rect.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

// Each value converts on its own, across and down by the screen's own ratios,
// rounding halves away from zero.
TEST(PixelRect, FollowsTheScreensTwipsPerPixel)
{
    const TwipsRect speedBar { 1080, 2400, 3015, 270 };
    const struct {
        double across, down;
        PixelRect rect;
    } cases[] = {
        { 15, 15, { 72, 160, 201, 18 } },
        { 12, 12, { 90, 200, 251, 23 } },
        { 15, 30, { 72, 80, 201, 9 } },
    };
    for (const auto& c : cases) {
        const PixelRect rect = ToPixels(speedBar, c.across, c.down);
        EXPECT_EQ(rect.x, c.rect.x);
        EXPECT_EQ(rect.y, c.rect.y);
        EXPECT_EQ(rect.width, c.rect.width);
        EXPECT_EQ(rect.height, c.rect.height);
    }
}

} // namespace
} // namespace zomka
