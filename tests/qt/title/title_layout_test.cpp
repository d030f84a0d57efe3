// The Windows title card stands where the Qt one does: the same centring in
// twips and the same frames, on screens of many sizes, DPIs and scales.
#include "core/runtime/scale.h"
#include "core/runtime/twips.h"
#include "qt/resources/pixel_rect.h"
#include "core/resources/title2_design.h"
#include "qt/title/title2_window.h"
#include "core/title/title_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace zomka;

// The frame start-up makes for a screen of that size and DPI.
ScaledFrame FrameOf(int width, int height, int dpi)
{
    ScaledFrame frame;
    frame.device = QRect(0, 0, width, height);
    frame.scale = IntegerScale(dpi / 96.0, width, height);
    // The scale takes up part of the DPI and the twips cover the rest: 192 DPI drawn at scale 2
    // leaves 96 DPI, and 1440 twips to the inch make that 15 a pixel.
    frame.screen.TwipsPerPixelX = frame.screen.TwipsPerPixelY = TwipsPerPixelAt(double(dpi) / frame.scale);
    frame.screen.Width = PixelsToTwips(width / frame.scale, frame.screen.TwipsPerPixelX);
    frame.screen.Height = PixelsToTwips(height / frame.scale, frame.screen.TwipsPerPixelY);
    return frame;
}

// Turns the layout's plain rectangle into Qt's, so that the two can be compared and printed on
// failure.
QRect Q(const FrameRect& r)
{
    return { r.x, r.y, r.width, r.height };
}

TEST(TitleLayout, StandsWhereTheQtTitleStands)
{
    struct Case {
        int width, height, dpi;
    };
    // 152 x 112 is smaller than the title, so the centring goes below zero, to -51.5 and -6.5, and
    // both sides must round such halves alike. 641 x 481 leaves no halves: 193 and 178 exactly.
    const Case cases[] = {
        { 640, 480, 96 },
        { 1920, 1080, 96 },
        { 1366, 768, 96 },
        { 1280, 960, 192 },
        { 2560, 1440, 144 },
        { 3840, 2160, 192 },
        { 1000, 700, 120 },
        { 320, 240, 96 },
        { 152, 112, 96 },
        { 641, 481, 96 },
    };
    for (const Case& c : cases) {
        const ScaledFrame frame = FrameOf(c.width, c.height, c.dpi);
        const TitleLayout layout
            = TitleLayoutOn(c.width, c.height, c.dpi, frame.scale, TitleSize.width(), TitleSize.height());
        // Goes to whole pixels first and is multiplied by the scale after; the other order could
        // round differently.
        const QRect frames = ScaledRect(
            ToPixels(TitleFrameRect, frame.screen.TwipsPerPixelX, frame.screen.TwipsPerPixelY), frame.scale);
        EXPECT_EQ(Q(layout.window), TitleRect(frame)) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(Q(layout.frames), frames) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(TitleLayout, ShowsTheFirstFrameAndStartsAtTheDesignsInterval)
{
    // 255 and 125 are the title picture's size in pixels, given here at scale 1 and 96 DPI.
    const TitleLayout layout = TitleLayoutOn(640, 480, 96, 1, 255, 125);
    EXPECT_EQ(layout.shown, (std::array<bool, TitleFrameCount> { true, false, false, false, false }));
    EXPECT_EQ(layout.firstInterval, FindControl(Title2Controls, "Timer1")->interval);
}

} // namespace
