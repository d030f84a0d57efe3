/*
 * Finds the nearest colour at the depth the browser reports, or at 24 bits if it reports none.
 */
#include "page_colour.h"

#include "core/runtime/nearest_color.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, ScreenColourDepth, (), { return screen.colorDepth || 24; });
// clang-format on

namespace zomka {

COLORREF ShownColour(COLORREF wanted)
{
    return NearestColorAtDepth(ScreenColourDepth(), wanted);
}

} // namespace zomka
