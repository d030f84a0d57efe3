#pragma once
// A picture as our 16-colour bitmaps hold it: one palette index per pixel,
// indices into the standard palette.
#include <cstdint>
#include <vector>

namespace zomka {

enum PaletteIndex : std::uint8_t {
    Black = 0,
    DarkGreen = 2,
    LightGrey = 7,
    DarkGrey = 8,
    Red = 9,
    Blue = 12,
    Magenta = 13,
    Cyan = 14,
    White = 15,
};

struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // row by row, top row first

    PaletteImage() = default;
    PaletteImage(int w, int h, std::uint8_t fill)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * h, fill)
    {
    }

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, std::uint8_t index) { pixels[static_cast<std::size_t>(y) * width + x] = index; }
};

} // namespace zomka
