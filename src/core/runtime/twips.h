#pragma once
// Form geometry is kept in twips (1/1440 inch); drawing is in pixels. This is
// the one place that converts between them.
#include <cmath>

namespace zomka {

inline constexpr double TwipsPerInch = 1440.0;

// Twips per pixel for a screen of `logicalDpi` dots per inch (15 at 96 DPI).
constexpr double TwipsPerPixelAt(double logicalDpi)
{
    return TwipsPerInch / logicalDpi;
}

inline int TwipsToPixels(double twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline double PixelsToTwips(double pixels, double twipsPerPixel)
{
    return pixels * twipsPerPixel;
}

} // namespace zomka
