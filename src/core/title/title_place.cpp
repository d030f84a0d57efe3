#include "title_place.h"

#include "core/runtime/twips.h"

namespace zomka {

TitlePlace CentredTitle(const ScreenMetrics& screen, int pictureWidth, int pictureHeight)
{
    const double width = PixelsToTwips(pictureWidth, screen.TwipsPerPixelX);
    const double height = PixelsToTwips(pictureHeight, screen.TwipsPerPixelY);
    const double top = (screen.Height - height) / 2;
    const double left = (screen.Width - width) / 2;
    return { TwipsToPixels(left, screen.TwipsPerPixelX), TwipsToPixels(top, screen.TwipsPerPixelY),
        TwipsToPixels(width, screen.TwipsPerPixelX), TwipsToPixels(height, screen.TwipsPerPixelY) };
}

} // namespace zomka
