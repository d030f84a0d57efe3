#pragma once
// The original's names for packing and unpacking colour values, as its
// procedures call them. <windows.h> defines these as macros: only the
// procedures' own sources and Qt's include this.
#include "colour_value.h"

namespace zomka {

constexpr COLORREF RGB(int red, int green, int blue)
{
    return ColourValue(red, green, blue);
}

constexpr int GetRValue(COLORREF c)
{
    return RedOf(c);
}
constexpr int GetGValue(COLORREF c)
{
    return GreenOf(c);
}
constexpr int GetBValue(COLORREF c)
{
    return BlueOf(c);
}

} // namespace zomka
