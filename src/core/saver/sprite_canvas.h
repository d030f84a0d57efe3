#pragma once
// The parade's drawing surface: each frame is the backdrop with masked figures
// from the marcher sheet on it, kept as the list of figures drawn, in order.
// Any part of the frame can be painted from that list, so no image of the
// whole frame needs keeping, and the places that changed from one frame to
// the next are known.
#include "core/runtime/scaled_screen.h"
#include "core/runtime/surface.h"
#include "core/resources/sheet_geometry.h"

#include <array>
#include <cstdint>
#include <span>

namespace zomka {

class SpriteCanvas {
public:
    // The most figures one frame draws (normal mode: acrobat, 13 walkers, trio, runner).
    static constexpr int MaxSprites = 18;

    // A frame for an image of width x height pixels. At `scale`, positions and
    // the cells of `sheet` (borrowed, already scaled up) are `scale` times
    // larger on the image, and figures keep to the whole scaled pixels: the
    // strip left over at the right and the bottom stays backdrop.
    SpriteCanvas(int width, int height, const Surface& sheet, std::uint32_t backdrop, int scale);

    // The image has a new size, and perhaps a new scale with `sheet` scaled
    // to it; the frame keeps its figures, and the next Changed() is the whole
    // image.
    void Resize(int width, int height, const Surface& sheet, int scale);

    // Starts a new frame: the backdrop alone.
    void Clear();

    // Adds the figure of `cell` with its top-left corner at (x, y), each turned
    // into the nearest 16-bit integer. It covers what was drawn before it.
    void Draw(double x, double y, PoseCell cell);

    // Where this frame differs from the last: each figure's old and new place,
    // merged where they overlap, clipped to the image. The whole image after
    // the start or ForgetDrawn.
    std::span<const PixelRect> Changed();

    // The next Changed() is the whole image.
    void ForgetDrawn() { wholeChanged_ = true; }

    // The frame's pixels in `rect` onto `target`, whose top-left pixel stands
    // for the image's pixel (rect.x, rect.y): the backdrop, then every figure
    // that meets it, the mask with SRCAND and the pose with SRCPAINT, in the
    // order they were drawn.
    void Paint(const Surface& target, const PixelRect& rect) const;

private:
    struct Sprite {
        PixelRect rect; // on the image, unclipped
        Corner mask;    // on the scaled sheet
        Corner pose;
    };
    using Sprites = std::array<Sprite, MaxSprites>;

    PixelRect Whole() const { return { 0, 0, width_, height_ }; }
    PixelRect Frame() const { return WholeBlocks(width_, height_, scale_); }

    int width_;
    int height_;
    Surface sheet_;
    std::uint32_t backdrop_;
    int scale_;
    Sprites current_ {};
    int currentCount_ = 0;
    Sprites previous_ {};
    int previousCount_ = 0;
    bool wholeChanged_ = true;
    std::array<PixelRect, 2 * MaxSprites> changed_ {};
};

} // namespace zomka
