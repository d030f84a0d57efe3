#pragma once
// The persistent image as the parade draws on it: masked figures from the
// marcher sheet over a backdrop, with a record of where they went.
#include "platform/bitblt.h"
#include "resources/sheet_geometry.h"

#include <array>
#include <cstdint>
#include <span>

namespace zomka {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Remembers the rectangles the last frame drew, so the next frame's clear fills
// only those: the image comes out as if wholly cleared and redrawn, at a cost
// that does not grow with the screen.
class SpriteCanvas {
public:
    // The most figures one frame draws (normal mode: acrobat, 13 walkers, trio, runner).
    static constexpr int MaxSprites = 18;

    // Both surfaces are borrowed and must outlive the canvas; nothing else may
    // draw on `image` between frames. At `scale`, positions and the cells of
    // `sheet` (already scaled up) are `scale` times larger on the image.
    SpriteCanvas(const Surface& image, const Surface& sheet, std::uint32_t backdrop, int scale);

    // Starts a frame: the whole image becomes the backdrop again.
    void Clear();

    // Draws the figure of `cell` with its top-left corner at (x, y), each turned
    // into the nearest 16-bit integer: the mask with SRCAND, then the pose with
    // SRCPAINT. Rectangles are in the image's pixels.
    void Draw(double x, double y, PoseCell cell);

    // The next Clear fills the whole image, as the first one does.
    void ForgetDrawn();

    // Everything this frame has changed so far, clipped to the image: what the
    // clear filled and what has been drawn since.
    std::span<const PixelRect> Changed() const { return { changed_.data(), static_cast<std::size_t>(count_) }; }

private:
    PixelRect Whole() const { return { 0, 0, image_.width, image_.height }; }
    void Fill(const PixelRect& rect);

    Surface image_;
    Surface sheet_;
    std::uint32_t backdrop_;
    int scale_;
    bool drawnKnown_ = false;
    // [0, cleared_) were cleared at the start of this frame, [cleared_, count_) drawn since.
    std::array<PixelRect, 2 * MaxSprites> changed_ {};
    int cleared_ = 0;
    int count_ = 0;
};

} // namespace zomka
