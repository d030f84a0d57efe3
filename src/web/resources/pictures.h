#pragma once
// The pictures of the design, decoded from the 16-colour bitmaps the build
// embeds, in the canvas's order: the bytes R, G, B, A in memory. The raster
// copies work bit by bit, so any order of the channels gives the same
// picture, and the frames need no conversion on their way to the canvas.
#include "core/resources/design.h"
#include "core/runtime/colour.h"
#include "core/runtime/surface.h"

#include <cstdint>
#include <vector>

namespace zomka {

struct PagePicture {
    std::vector<std::uint32_t> bits;
    int width = 0;
    int height = 0;

    // Read-only for the copies that take it as a source.
    Surface surface() const { return { const_cast<std::uint32_t*>(bits.data()), width, height, width }; }
};

// Decoded once; empty for a picture the page does not embed.
const PagePicture& PictureOf(Picture picture);

// A colour value (red in the low byte) as a pixel of the canvas.
constexpr std::uint32_t CanvasPixel(COLORREF colour)
{
    return 0xFF000000u | colour;
}

} // namespace zomka
