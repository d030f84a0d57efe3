/*
 * Works out the title window, the rectangle of its frames, the frames shown at load and the first
 * timer interval for one monitor. Positions are computed in unscaled pixels, and only the finished
 * rectangles are multiplied by the scale.
 */
#include "title_layout.h"

#include "core/runtime/twips.h"
#include "core/resources/title2_design.h"
#include "title_place.h"

namespace zomka {
namespace {

constexpr ControlDesign Timer1Design = *FindControl(Title2Controls, "Timer1");

FrameRect Scaled(FrameRect rect, int scale)
{
    return { rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale };
}

} // namespace

TitleLayout TitleLayoutOn(int width, int height, int dpi, int scale, int pictureWidth, int pictureHeight)
{
    ScreenMetrics screen;
    // 192 dpi at scale 2 counts as 96 dpi; the cast keeps a fraction such as 125 / 2 = 62.5.
    screen.TwipsPerPixelX = screen.TwipsPerPixelY = TwipsPerPixelAt(static_cast<double>(dpi) / scale);
    // Whole-number division: 1367 device pixels at scale 2 count as 683.
    screen.Width = PixelsToTwips(width / scale, screen.TwipsPerPixelX);
    screen.Height = PixelsToTwips(height / scale, screen.TwipsPerPixelY);
    const TitlePlace title = CentredTitle(screen, pictureWidth, pictureHeight);
    const double twipsX = screen.TwipsPerPixelX, twipsY = screen.TwipsPerPixelY;
    const FrameRect window { title.left, title.top, title.width, title.height };

    TitleLayout layout;
    layout.window = Scaled(window, scale);
    layout.frames
        = Scaled({ TwipsToPixels(TitleFrameRect.left, twipsX), TwipsToPixels(TitleFrameRect.top, twipsY),
                     TwipsToPixels(TitleFrameRect.width, twipsX), TwipsToPixels(TitleFrameRect.height, twipsY) },
            scale);
    for (const ControlDesign& control : Title2Controls) {
        // The index test keeps other images out of the array; a frame the design lacks stays
        // hidden.
        if (control.kind == ControlKind::Image && control.arrayIndex >= 0 && control.arrayIndex < TitleFrameCount)
            layout.shown[control.arrayIndex] = control.visible;
    }
    layout.firstInterval = Timer1Design.interval;
    return layout;
}

} // namespace zomka
