#pragma once
// The standard 16-colour palette in its usual order (index = 4-bit pixel value
// of our bitmaps, and the colours a 16-colour display can show).
#include "colour.h"

#include <array>

namespace zomka {

inline constexpr std::array<COLORREF, 16> StandardPalette16 = {
    RGB(0, 0, 0),       //  0 black
    RGB(128, 0, 0),     //  1 dark red
    RGB(0, 128, 0),     //  2 dark green
    RGB(128, 128, 0),   //  3 dark yellow
    RGB(0, 0, 128),     //  4 dark blue
    RGB(128, 0, 128),   //  5 dark magenta
    RGB(0, 128, 128),   //  6 dark cyan
    RGB(192, 192, 192), //  7 light grey
    RGB(128, 128, 128), //  8 dark grey
    RGB(255, 0, 0),     //  9 red
    RGB(0, 255, 0),     // 10 green
    RGB(255, 255, 0),   // 11 yellow
    RGB(0, 0, 255),     // 12 blue
    RGB(255, 0, 255),   // 13 magenta
    RGB(0, 255, 255),   // 14 cyan
    RGB(255, 255, 255), // 15 white
};

} // namespace zomka
