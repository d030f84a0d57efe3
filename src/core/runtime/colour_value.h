#pragma once
// Colour values as the program stores and passes them: red in the low byte,
// then green, then blue (red + 256*green + 65536*blue). Every front end
// includes this; the original's names for the same (RGB, GetRValue …), which
// <windows.h> takes as macros, are in colour.h for the procedures.
#include <cstdint>

namespace zomka {

using COLORREF = std::uint32_t;

constexpr COLORREF ColourValue(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8
        | static_cast<COLORREF>(blue & 0xFF) << 16;
}

constexpr int RedOf(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The opaque 0xAARRGGBB pixel our 32-bit surfaces (and QImage::Format_RGB32) hold.
constexpr std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | static_cast<std::uint32_t>(RedOf(c)) << 16 | static_cast<std::uint32_t>(GreenOf(c)) << 8
        | static_cast<std::uint32_t>(BlueOf(c));
}

constexpr COLORREF FromPixel(std::uint32_t pixel)
{
    return ColourValue(
        static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
}

} // namespace zomka
