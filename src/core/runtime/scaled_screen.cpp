/*
 * Derives a screen's block-aligned frame and its size in twips from device pixels, DPI and scale.
 */
#include "scaled_screen.h"

#include "twips.h"

namespace zomka {

PixelRect ScaledScreen::Frame() const
{
    return WholeBlocks(width, height, scale);
}

ScaledScreen ScaleScreen(int width, int height, double dpiX, double dpiY, int scale)
{
    ScaledScreen screen { width, height, scale, {} };
    // A larger scale means fewer own pixels per inch: 192 DPI at scale 2 gives 1440 / 96 = 15.
    screen.metrics.TwipsPerPixelX = TwipsPerPixelAt(dpiX / scale);
    screen.metrics.TwipsPerPixelY = TwipsPerPixelAt(dpiY / scale);
    screen.metrics.Width = PixelsToTwips(width / scale, screen.metrics.TwipsPerPixelX);
    screen.metrics.Height = PixelsToTwips(height / scale, screen.metrics.TwipsPerPixelY);
    return screen;
}

} // namespace zomka
