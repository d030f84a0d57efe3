/*
 * Places the title picture in the middle of a screen or host window, and the somersault frames
 * inside the picture. Positions go through twips in pixels of the unscaled picture, and the scale
 * multiplies them only at the end, so each result is a whole multiple of it. The frames' first
 * visibility and the timer's first interval come from the form's design.
 */
#include "title_layout.h"

#include "platform/twips.h"
#include "resources/forms/title2_design.h"

namespace zomka {
namespace {

// Evaluated at compile time, so a design without this timer stops the build rather than yielding a
// null pointer at run time.
constexpr ControlDesign Timer1Design = *FindControl(Title2Controls, "Timer1");

FrameRect Scaled(FrameRect rect, int scale)
{
    return { rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale };
}

} // namespace

TitleLayout TitleLayoutOn(int width, int height, int dpi, int scale, int pictureWidth, int pictureHeight)
{
    // Dividing the DPI by the scale undoes the enlargement: 192 DPI at scale 2 counts as 96, which
    // is 15 twips per pixel.
    const double twipsX = TwipsPerPixelAt(static_cast<double>(dpi) / scale);
    const double twipsY = twipsX;
    // Whole division drops a strip narrower than one scaled pixel: 1281 / 2 gives 640.
    const double screenWidth = PixelsToTwips(width / scale, twipsX);
    const double screenHeight = PixelsToTwips(height / scale, twipsY);
    const double titleWidth = PixelsToTwips(pictureWidth, twipsX);
    const double titleHeight = PixelsToTwips(pictureHeight, twipsY);
    const FrameRect window { TwipsToPixels((screenWidth - titleWidth) / 2, twipsX),
        TwipsToPixels((screenHeight - titleHeight) / 2, twipsY), TwipsToPixels(titleWidth, twipsX),
        TwipsToPixels(titleHeight, twipsY) };

    TitleLayout layout;
    layout.window = Scaled(window, scale);
    layout.frames
        = Scaled({ TwipsToPixels(TitleFrameRect.left, twipsX), TwipsToPixels(TitleFrameRect.top, twipsY),
                     TwipsToPixels(TitleFrameRect.width, twipsX), TwipsToPixels(TitleFrameRect.height, twipsY) },
            scale);
    for (const ControlDesign& control : Title2Controls) {
        if (control.kind == ControlKind::Image && control.arrayIndex >= 0 && control.arrayIndex < TitleFrameCount)
            layout.shown[control.arrayIndex] = control.visible;
    }
    layout.firstInterval = Timer1Design.interval;
    return layout;
}

} // namespace zomka
