#pragma once
// Colour values as the program stores and passes them: red in the low byte,
// then green, then blue (red + 256*green + 65536*blue).
#include "colour_value.h"

#include <cstdint>

namespace zomka {

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | static_cast<COLORREF>(green & 0xFF) << 8
        | static_cast<COLORREF>(blue & 0xFF) << 16;
}

constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// The opaque 0xAARRGGBB pixel our 32-bit surfaces (and QImage::Format_RGB32) hold.
constexpr std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8
        | static_cast<std::uint32_t>(GetBValue(c));
}

constexpr COLORREF FromPixel(std::uint32_t pixel)
{
    return RGB(
        static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
}

} // namespace zomka
