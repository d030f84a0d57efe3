#pragma once
// Pixels and rectangles as the drawing code and every front end share them.
// Nothing here is named as <windows.h> or X11 name their macros, so any
// front end includes it.
#include <cstddef>
#include <cstdint>

namespace zomka {

// A borrowed view of 32-bit pixels, 0xFFRRGGBB, rows top-down; `stride` is in pixels.
struct Surface {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint32_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The part of `surface` under `rect`, as a surface whose top-left pixel is the rectangle's.
inline Surface Part(const Surface& surface, const PixelRect& rect)
{
    return { surface.row(rect.y) + rect.x, rect.width, rect.height, surface.stride };
}

} // namespace zomka
