#pragma once
// A design rectangle on the screen at hand: each value converts on its own,
// as the forms run time converts each property. Every front end places its
// controls with this.
#include "core/resources/design.h"
#include "core/runtime/surface.h"
#include "core/runtime/twips.h"

namespace zomka {

inline PixelRect ToPixels(const TwipsRect& rect, double twipsPerPixelX, double twipsPerPixelY)
{
    return { TwipsToPixels(rect.left, twipsPerPixelX), TwipsToPixels(rect.top, twipsPerPixelY),
        TwipsToPixels(rect.width, twipsPerPixelX), TwipsToPixels(rect.height, twipsPerPixelY) };
}

} // namespace zomka
