#pragma once
// A parade on an image: the canvas and the figures together, as the saver
// window, the renderer, the benchmarks and the tests run it.
#include "parade.h"
#include "sprite_canvas.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zomka {

class ParadeStage {
public:
    // Shows the backdrop on the whole image and starts the parade on it. At
    // `scale` every pixel of the parade (and of `area`) is a block of
    // scale x scale on the image; what is left over at the image's right and
    // bottom edges stays backdrop.
    ParadeStage(const Surface& image, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
        ParadeArea area, bool ghostMode, int scale);
    ParadeStage(const ParadeStage&) = delete; // the parade draws through its own canvas
    ParadeStage& operator=(const ParadeStage&) = delete;

    // The image has a new size: backdrop everywhere, and the figures march on
    // from where they are.
    void Reshape(const Surface& image, ParadeArea area);

    // One tick of the parade; what it changed on the image.
    std::span<const PixelRect> Tick();

    // What the last tick (or the start, or a reshape) changed on the image.
    std::span<const PixelRect> Changed() const { return canvas_.Changed(); }

    Figures& figures() { return parade_.figures; }
    const Figures& figures() const { return parade_.figures; }

    // The next tick clears the whole image, as a first tick would.
    void ForgetDrawn() { canvas_.ForgetDrawn(); }

private:
    SpriteCanvas CanvasOn(const Surface& image) const;

    int scale_;
    std::vector<std::uint32_t> sheetBits_; // the sheet at the stage's scale
    Surface sheet_;
    std::uint32_t backdrop_;
    SpriteCanvas canvas_;
    Parade parade_;
};

// Runs `ticks` ticks; after each, `afterTick(tick)` (from 1) may look at the
// image, and stops the run by returning false. False when it was stopped.
bool RunTicks(ParadeStage& stage, int ticks, const std::function<bool(int)>& afterTick = {});

} // namespace zomka
