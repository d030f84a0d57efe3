#pragma once
// A screen as the saver draws on it at a whole-pixel scale: each of its own
// pixels is a block of scale x scale device pixels, and the forms see a
// screen of those, in twips. Every front end measures its screens here.
#include "screen_metrics.h"
#include "surface.h"

namespace zomka {

struct ScaledScreen {
    int width = 0; // device pixels
    int height = 0;
    int scale = 1;
    ScreenMetrics metrics; // the screen of its own pixels, as the forms see it

    // The device pixels its own pixels cover, from the top-left corner; the
    // strip left over at the right and the bottom is narrower than a pixel of its own.
    PixelRect Frame() const;
};

// A screen of width x height device pixels at dpiX x dpiY device pixels per
// inch, drawn at `scale`.
ScaledScreen ScaleScreen(int width, int height, double dpiX, double dpiY, int scale);

// The same for a screen of width x height device pixels at 96 DPI per pixel
// of its own: a renderer's, a test's.
inline ScaledScreen ScaleScreen(int width, int height, int scale)
{
    return ScaleScreen(width, height, 96.0 * scale, 96.0 * scale, scale);
}

// Whole blocks of scale x scale in width x height pixels, from the top-left corner.
constexpr PixelRect WholeBlocks(int width, int height, int scale)
{
    return { 0, 0, width / scale * scale, height / scale * scale };
}

} // namespace zomka
