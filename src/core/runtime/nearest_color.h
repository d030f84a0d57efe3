#pragma once
#include "colour.h"

namespace zomka {

// The solid colour nearest to `color` that a display of `depth` bits per pixel shows:
//  - 4 bits or fewer: the nearest of the 16 standard colours;
//  - 8 bits: the nearest colour of the standard 256-colour palette below;
//  - 15 or 16 bits: the colour with each component cut to what 5-6-5 (or 5-5-5) keeps;
//  - 24 bits or more: the colour itself.
// The 256-colour palette is the 16 standard colours, the 6x6x6 cube with levels
// 0, 51, 102, 153, 204, 255, and a grey ramp 8, 18, ..., 238 (24 steps).
COLORREF NearestColorAtDepth(int depth, COLORREF color);

} // namespace zomka
