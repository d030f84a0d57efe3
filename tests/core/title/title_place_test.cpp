// Where the title card and its frames stand: its picture's size, centred in
// twips of the screen's own pixels, at the screen's scale. No toolkit; also
// run under Wine.
#include "core/title/title_place.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

TEST(TitlePlace, StandsCentredInTwipsAtTheScreensScale)
{
    struct Case {
        int width, height, scale;
        double dpi; // device pixels per inch
        PixelRect window, frames;
    };
    const Case cases[] = {
        // 15 twips per pixel: (640 - 255) / 2 = 192.5 rounds away from zero
        { 640, 480, 1, 96, { 193, 178, 255, 125 }, { 192, 56, 45, 50 } },
        { 1920, 1080, 1, 96, { 833, 478, 255, 125 }, { 192, 56, 45, 50 } },
        // 10 twips per pixel: 512.5, 449.5 and the frames' 67.5 round away from zero
        { 1280, 1024, 1, 144, { 513, 450, 255, 125 }, { 288, 84, 68, 75 } },
        // scale 2: a screen of 1920 x 1080 of its own pixels, each two wide
        { 3840, 2160, 2, 192, { 1666, 956, 510, 250 }, { 384, 112, 90, 100 } },
        // the strip left over: 641 / 2 = 320 pixels of its own
        { 641, 481, 2, 192, { 66, 116, 510, 250 }, { 384, 112, 90, 100 } },
    };
    for (const Case& c : cases) {
        const TitleLayout layout = TitleLayoutOn(ScaleScreen(c.width, c.height, c.dpi, c.dpi, c.scale));
        EXPECT_EQ(layout.window, c.window) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(layout.frames, c.frames) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

} // namespace
} // namespace zomka
