#pragma once
// A parade on an image of its own, drawn from the stand-in sheet, with no window.
#include "saver/parade.h"
#include "sheet_fixture.h"

namespace zomka::test {

inline constexpr std::uint32_t Backdrop = 0xFFC8C8FA; // 200, 200, 250

struct ParadeStage {
    ParadeStage(RandomSource& random, int width, int height)
        : image(width, height)
        , canvas(image.surface(), sheet.surface(), Backdrop)
        , parade(canvas, random, width, height)
    {
        parade.FillWalkCycle();
    }

    Figures& figures() { return parade.figures; }

    Pixels sheet = MakeSheet();
    Pixels image;
    SpriteCanvas canvas;
    Parade parade;
};

} // namespace zomka::test
