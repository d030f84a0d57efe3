#pragma once
// A parade on an image of its own, drawn from the stand-in sheet, with no window.
#include "saver/parade_stage.h"
#include "sheet_fixture.h"

namespace zomka::test {

inline constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250

struct StandInStage {
    // The form and the screen are one size: W = W0 = width, H = height, in
    // pixels of the parade; the image is `scale` times as large.
    StandInStage(RandomSource& random, int width, int height, bool ghostMode = false, int scale = 1)
        : StandInStage(random, width * scale, height * scale, { double(width), double(width), double(height) },
              ghostMode, scale)
    {
    }

    // An image of imageWidth x imageHeight device pixels, which need not be
    // whole multiples of the scale.
    StandInStage(RandomSource& random, int imageWidth, int imageHeight, ParadeArea area, bool ghostMode, int scale)
        : image(imageWidth, imageHeight)
        , stage(image.surface(), sheet.surface(), Backdrop, random, area, ghostMode, scale)
    {
    }

    Figures& figures() { return stage.figures(); }
    std::span<const PixelRect> Tick() { return stage.Tick(); }

    Pixels sheet = MakeSheet();
    Pixels image;
    ParadeStage stage;
};

} // namespace zomka::test
