// --scale stands in for the desktop's ratio, and like it keeps every frame at
// 640 x 480 of its own pixels or more.
#include "qt/runtime/desktop_scale.h"
#include "qt/runtime/scaled_frame.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

TEST(ScaleOption, ChosenScaleWithinWhatTheWindowHolds)
{
    struct Case {
        std::optional<int> chosen;
        QSize window;
        int scale;
    };
    const Case cases[] = {
        { std::nullopt, { 1920, 1440 }, 1 }, // auto: the test screen's 96 DPI
        { 3, { 1920, 1440 }, 3 },
        { 2, { 1920, 1440 }, 2 },
        { 3, { 1920, 1080 }, 2 }, // 1080 holds 480 twice only
        { 2, { 400, 300 }, 1 },   // a preview pane: the frame stays whole
        { 8, { 7680, 4320 }, 8 },
    };
    for (const Case& c : cases) {
        TakeOverScaling(c.chosen);
        EXPECT_EQ(FrameInHost(c.window).screen.scale, c.scale) << c.chosen.value_or(0) << " in " << c.window.width();
    }
    TakeOverScaling(std::nullopt);
}

} // namespace
} // namespace zomka
