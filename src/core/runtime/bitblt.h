#pragma once
// Raster copies between 32-bit pixel surfaces, the way the drawing code expects
// them: exact bitwise results, clipped to both surfaces. Its names are the
// original's, which <windows.h> takes as macros: only the drawing code's own
// sources include it.
#include "surface.h"

#include <cstdint>

namespace zomka {

inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086; // dest | source
inline constexpr std::uint32_t SRCAND = 0x008800C6;   // dest & source

// Copies `src` onto `dest` with each pixel as a block of scale x scale;
// `dest` must be at least `scale` times as large.
void ScaleUp(const Surface& dest, const Surface& src, int scale);

// Fills the whole surface with one pixel value.
void Fill(const Surface& dest, std::uint32_t pixel);

// Copies the w x h rectangle at (xSrc, ySrc) of `src` to (x, y) of `dest`, combined
// by `rop`. Only the part that lies inside both surfaces is touched, so any
// rectangle is safe. Returns false for an unknown raster operation.
bool BitBlt(const Surface& dest, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc, std::uint32_t rop);

} // namespace zomka
