/*
 * Centres the title by converting its pixel size to twips, halving the space left over on each
 * axis and converting back. The frames' rectangle is relative to the window, so it takes no offset
 * from the centring.
 */
#include "title_place.h"

#include "core/runtime/twips.h"
#include "core/resources/pixel_rect.h"
#include "core/resources/title2_design.h"

namespace zomka {
namespace {

PixelRect Scaled(const PixelRect& rect, int scale)
{
    return { rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale };
}

} // namespace

TitleLayout TitleLayoutOn(const ScaledScreen& screen)
{
    const ScreenMetrics& metrics = screen.metrics;
    const double width = PixelsToTwips(TitleWidth, metrics.TwipsPerPixelX);
    const double height = PixelsToTwips(TitleHeight, metrics.TwipsPerPixelY);
    const double top = (metrics.Height - height) / 2;
    const double left = (metrics.Width - width) / 2;
    const PixelRect place { TwipsToPixels(left, metrics.TwipsPerPixelX), TwipsToPixels(top, metrics.TwipsPerPixelY),
        TwipsToPixels(width, metrics.TwipsPerPixelX), TwipsToPixels(height, metrics.TwipsPerPixelY) };
    // Scaling comes last: at scale 2 a place at 100, 50 moves to 200, 100.
    return { Scaled(place, screen.scale),
        Scaled(ToPixels(TitleFrameRect, metrics.TwipsPerPixelX, metrics.TwipsPerPixelY), screen.scale) };
}

} // namespace zomka
