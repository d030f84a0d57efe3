#pragma once
// A parade on an image of its own, drawn from the stand-in sheet, with no
// window: each tick paints only what it changed, as the saver window does.
#include "core/saver/parade_stage.h"
#include "sheet_fixture.h"

namespace zomka::test {

inline constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250

// The part of `image` under `rect`, as a surface whose top-left is the rectangle's.
inline Surface PartOf(Pixels& image, const PixelRect& rect)
{
    return { image.bits.data() + static_cast<std::size_t>(rect.y) * image.width + rect.x, rect.width, rect.height,
        image.width };
}

struct StandInStage {
    // The form and the screen are one size: W = W0 = width, H = height, in
    // pixels of the parade; the image is `scale` times as large.
    StandInStage(RandomSource& random, int width, int height, bool ghostMode = false, int scale = 1)
        : StandInStage(
            random, width * scale, height * scale, { double(width), double(width), double(height) }, ghostMode, scale)
    {
    }

    // An image of imageWidth x imageHeight device pixels, which need not be
    // whole multiples of the scale.
    StandInStage(RandomSource& random, int imageWidth, int imageHeight, ParadeArea area, bool ghostMode, int scale)
        : image(imageWidth, imageHeight, 0)
        , stage(imageWidth, imageHeight, sheet.surface(), Backdrop, random, area, ghostMode, scale)
    {
        PaintWhole(stage, image.surface());
    }

    Figures& figures() { return stage.figures(); }

    // One tick, painted where it changed the image.
    std::span<const PixelRect> Tick()
    {
        const auto changed = stage.Tick();
        for (const PixelRect& r : changed)
            stage.Paint(PartOf(image, r), r);
        return changed;
    }

    // The whole current frame, painted from scratch.
    Pixels Whole()
    {
        Pixels whole(image.width, image.height, 0);
        PaintWhole(stage, whole.surface());
        return whole;
    }

    Pixels sheet = MakeSheet();
    Pixels image;
    ParadeStage stage;
};

} // namespace zomka::test
