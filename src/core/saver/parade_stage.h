#pragma once
// A parade on a frame of the screen: the canvas and the figures together, at
// a whole-pixel scale. The saver session runs it.
#include "parade.h"
#include "sprite_canvas.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zomka {

class ParadeStage {
public:
    // Starts the parade on an image of width x height pixels, all backdrop.
    // At `scale` every pixel of the parade (and of `area`) is a block of
    // scale x scale on the image; what is left over at the image's right and
    // bottom edges stays backdrop. `sheet` is borrowed, at its own size.
    ParadeStage(int width, int height, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
        ParadeArea area, bool ghostMode, int scale);
    ParadeStage(const ParadeStage&) = delete; // the parade draws through its own canvas
    ParadeStage& operator=(const ParadeStage&) = delete;

    // Every figure starts again from a start position of its own; the next
    // tick repaints where they were and where they are.
    void Restart() { parade_.Restart(); }

    // The image has a new size and perhaps a new scale: the figures march on
    // from where they are.
    void Reshape(int width, int height, ParadeArea area, int scale);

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
    Surface sheet_; // at its own size
    int scale_;
    std::vector<std::uint32_t> scaledBits_;
    Surface scaledSheet_; // at the stage's scale
    SpriteCanvas canvas_;
    Parade parade_;
};

} // namespace zomka
