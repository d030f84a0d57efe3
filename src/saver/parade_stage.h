#pragma once
// A parade on an image: the canvas and the figures together, as the saver
// window, the renderer, the benchmarks and the tests run it.
#include "parade.h"
#include "sprite_canvas.h"

#include <cstdint>
#include <functional>
#include <span>

namespace zomka {

class ParadeStage {
public:
    // Shows the backdrop on the whole image and starts the parade on it.
    ParadeStage(const Surface& image, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
        ParadeArea area, bool ghostMode);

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
    Surface sheet_;
    std::uint32_t backdrop_;
    SpriteCanvas canvas_;
    Parade parade_;
};

// Runs `ticks` ticks; after each, `afterTick(tick)` (from 1) may look at the
// image, and stops the run by returning false. False when it was stopped.
bool RunTicks(ParadeStage& stage, int ticks, const std::function<bool(int)>& afterTick = {});

} // namespace zomka
