#pragma once
// A parade on an image of its own, drawn from the stand-in sheet, with no window.
#include "saver/parade_stage.h"
#include "sheet_fixture.h"

namespace zomka::test {

inline constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250

struct StandInStage {
    // The form and the screen are one size: W = W0 = width, H = height.
    StandInStage(RandomSource& random, int width, int height, bool ghostMode = false)
        : image(width, height)
        , stage(image.surface(), sheet.surface(), Backdrop, random, { double(width), double(width), double(height) },
              ghostMode)
    {
    }

    Figures& figures() { return stage.figures(); }
    std::span<const PixelRect> Tick() { return stage.Tick(); }

    Pixels sheet = MakeSheet();
    Pixels image;
    ParadeStage stage;
};

} // namespace zomka::test
