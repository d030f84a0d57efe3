#pragma once
// A parade on a frame of the screen: the canvas and the figures together, as
// the saver window, the renderer, the benchmarks and the tests run it.
#include "parade.h"
#include "sprite_canvas.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zomka {

class ParadeStage {
public:
    // Starts the parade on an image of width x height pixels, all backdrop.
    // At `scale` every pixel of the parade (and of `area`) is a block of
    // scale x scale on the image; what is left over at the image's right and
    // bottom edges stays backdrop.
    ParadeStage(int width, int height, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
        ParadeArea area, bool ghostMode, int scale);
    ParadeStage(const ParadeStage&) = delete; // the parade draws through its own canvas
    ParadeStage& operator=(const ParadeStage&) = delete;

    // Every figure starts again from a start position of its own; the next
    // tick repaints where they were and where they are.
    void Restart() { parade_.Restart(); }

    // The image has a new size: the figures march on from where they are.
    void Reshape(int width, int height, ParadeArea area);

    // One tick of the parade; where the image now differs from the last
    // frame (the whole image after the start or a reshape).
    std::span<const PixelRect> Tick();

    // The current frame's pixels in `rect` onto `target`, whose top-left pixel
    // stands for the image's pixel (rect.x, rect.y).
    void Paint(const Surface& target, const PixelRect& rect) const { canvas_.Paint(target, rect); }

    Figures& figures() { return parade_.figures; }
    const Figures& figures() const { return parade_.figures; }

    // The next tick reports the whole image as changed.
    void ForgetDrawn() { canvas_.ForgetDrawn(); }

private:
    int scale_;
    std::vector<std::uint32_t> sheetBits_; // the sheet at the stage's scale
    Surface sheet_;
    std::uint32_t backdrop_;
    SpriteCanvas canvas_;
    Parade parade_;
};

// Runs `ticks` ticks; after each, `afterTick(tick)` (from 1) may paint and
// look at the frame, and stops the run by returning false. False when it was
// stopped.
bool RunTicks(ParadeStage& stage, int ticks, const std::function<bool(int)>& afterTick = {});

// The whole current frame onto `target`, a surface of the image's size.
void PaintWhole(const ParadeStage& stage, const Surface& target);

} // namespace zomka
