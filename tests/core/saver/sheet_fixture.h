#pragma once
// A stand-in marcher sheet whose every pose pixel says which cell it came from
// and where in that cell it lies, so a test reads off the image which figure
// was drawn where, and which one lies on top.
#include "core/runtime/surface.h"
#include "core/resources/sheet_geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zomka::test {

// The figure fills this part of every cell, with a black outline across it.
inline constexpr int FigureLeft = 5;
inline constexpr int FigureRight = 44; // inclusive
inline constexpr int FigureTop = 5;
inline constexpr int FigureBottom = 57; // inclusive
inline constexpr int OutlineRow = 30;

inline constexpr std::uint32_t Black = 0xFF000000;
inline constexpr std::uint32_t White = 0xFFFFFFFF;

// An owned block of 32-bit pixels.
struct Pixels {
    Pixels(int width, int height, std::uint32_t fill = Black)
        : width(width)
        , height(height)
        , bits(static_cast<std::size_t>(width) * height, fill)
    {
    }

    Surface surface() { return { bits.data(), width, height, width }; }
    std::uint32_t at(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return bits[static_cast<std::size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<std::uint32_t> bits;
};

// What a pose pixel of the stand-in sheet encodes.
struct SheetPixel {
    PoseCell cell;
    int dx; // place inside the cell
    int dy;
};

// Poses: red 0x80 | column << 2 | row, green dx, blue dy; never black inside
// the figure except along the outline. Masks: black under the figure, white
// elsewhere. Gutters are blue.
Pixels MakeSheet();

// The pose pixel of a drawn figure, or nothing for backdrop and black.
std::optional<SheetPixel> Decode(std::uint32_t pixel);

struct Placement {
    int column; // the pose cell
    int row;
    int x; // the drawn top-left corner
    int y;

    bool operator==(const Placement&) const = default;
};

// Every figure visible in `image`, by cell and drawn top-left corner, each once.
std::vector<Placement> FindFigures(const Pixels& image);

} // namespace zomka::test
