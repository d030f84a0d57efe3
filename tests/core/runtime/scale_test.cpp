/*
 * Checks the steps that lead from a display's settings to the screen the forms see. ScreenFactor
 * reads a display's factor from a list, IntegerScale turns a ratio into a whole scale that the
 * frame size may lower, and ScaleScreen uses such a scale to give metrics in twips and a frame in
 * device pixels. The tests call each function on its own with fixed tables, so no display is
 * needed.
 */
#include "core/runtime/scale.h"
#include "core/runtime/scaled_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace zomka {
namespace {

TEST(IntegerScale, IsTheNearestWholeRatioHalvesDown)
{
    // Exactly 2.5 stays at 2 and 2.51 becomes 3. Ratios that would round to less than 1, zero and
    // negative ones included, give 1.
    const std::pair<double, int> cases[] = {
        { 1.0, 1 },
        { 1.25, 1 },
        { 1.5, 1 },
        { 1.75, 2 },
        { 2.0, 2 },
        { 2.5, 2 },
        { 2.51, 3 },
        { 3.0, 3 },
        { 0.5, 1 },
        { 0.0, 1 },
        { -2.0, 1 },
    };
    // A frame this large allows scales up to 4320 / 480 = 9, so the size never limits the result
    // here.
    for (auto [ratio, scale] : cases)
        EXPECT_EQ(IntegerScale(ratio, 7680, 4320), scale) << ratio;
}

// No frame smaller than the original's 640 x 480 screen: small host windows
// (a preview pane) and screens just under a multiple stay at a lower scale.
TEST(IntegerScale, NeverShrinksTheFrameBelow640By480)
{
    struct Case {
        double ratio;
        int width, height;
        int scale;
    };
    // The size caps the scale on both axes: 3840 x 2160 holds 640 x 480 six times across but only
    // four times down, so a ratio of 8 gives 4. One pixel short of 1280 or 960 already drops 2 to
    // 1, and even an empty frame keeps 1.
    const Case cases[] = {
        { 2, 3840, 2160, 2 },
        { 3, 3840, 2160, 3 },
        { 4, 3840, 2160, 4 },
        { 8, 3840, 2160, 4 },
        { 2, 1280, 960, 2 },
        { 2, 1279, 960, 1 },
        { 2, 1280, 959, 1 },
        { 2, 320, 240, 1 },
        { 3, 1, 1, 1 },
        { 2, 0, 0, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegerScale(c.ratio, c.width, c.height), c.scale) << c.ratio << " on " << c.width << "x" << c.height;
}

TEST(ScreenFactor, ReadsQtsListByNameOrPosition)
{
    struct Case {
        const char* factors;
        const char* name;
        int index;
        std::optional<double> factor;
    };
    // Entries with names are matched by name and the index is ignored; bare numbers are taken by
    // position. A missing entry, text that is no number, zero or a negative factor gives no value.
    const Case cases[] = {
        { "2;1", "any", 0, 2 },
        { "2;1", "any", 1, 1 },
        { "2;1", "any", 2, std::nullopt },
        { "DP-1=2;HDMI-1=1.5", "HDMI-1", 0, 1.5 },
        { "DP-1=2;HDMI-1=1.5", "VGA", 0, std::nullopt },
        { "1.5", "", 0, 1.5 },
        { "", "", 0, std::nullopt },
        { "two", "", 0, std::nullopt },
        { "0", "", 0, std::nullopt },
        { "-1", "", 0, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenFactor(c.factors, c.name, c.index), c.factor) << '"' << c.factors << "\" " << c.name;
}

// The forms see a screen of the frame's own pixels in twips, the same at
// every DPI; the strip narrower than a pixel of its own is left over.
TEST(ScaleScreen, IsAScreenOfItsOwnPixelsInTwips)
{
    struct Case {
        int width, height;
        double dpi;
        int scale;
        double twipsPerPixel;
        PixelRect frame;
    };
    // Twips per pixel are 1440 * scale / DPI: 144 DPI at scale 1 gives 10, and 288 at scale 3
    // gives 15. For 1922 pixels at scale 3, 640 whole pixels fit, so the frame is 1920 wide and 2
    // are left over.
    const Case cases[] = {
        { 640, 480, 96, 1, 15, { 0, 0, 640, 480 } },
        { 960, 720, 144, 1, 10, { 0, 0, 960, 720 } },
        { 1280, 960, 192, 1, 7.5, { 0, 0, 1280, 960 } },
        { 1280, 960, 192, 2, 15, { 0, 0, 1280, 960 } },
        { 1281, 961, 192, 2, 15, { 0, 0, 1280, 960 } },
        { 1922, 1442, 288, 3, 15, { 0, 0, 1920, 1440 } },
    };
    for (const Case& c : cases) {
        const ScaledScreen screen = ScaleScreen(c.width, c.height, c.dpi, c.dpi, c.scale);
        const std::string where
            = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale);
        EXPECT_DOUBLE_EQ(screen.metrics.TwipsPerPixelX, c.twipsPerPixel) << where;
        EXPECT_DOUBLE_EQ(screen.metrics.TwipsPerPixelY, c.twipsPerPixel) << where;
        // The metrics count the parade's own pixels, the frame counts device pixels. The whole
        // division is exact because every frame in the table is a multiple of its scale.
        EXPECT_DOUBLE_EQ(screen.metrics.WidthPixels(), c.frame.width / c.scale) << where;
        EXPECT_DOUBLE_EQ(screen.metrics.HeightPixels(), c.frame.height / c.scale) << where;
        EXPECT_EQ(screen.Frame(), c.frame) << where;
    }
    EXPECT_DOUBLE_EQ(ScaleScreen(960, 720, 144, 144, 1).metrics.Width, 9600); // the twips of 640 x 480 at 96
}

} // namespace
} // namespace zomka
