/*
 * Ties a canvas and a parade to one image, scaling the marcher sheet once at construction. Each
 * tick moves and draws the figures through the canvas, which then reports the rectangles to
 * repaint.
 */
#include "parade_stage.h"

namespace zomka {
namespace {

Surface ScaledSheet(const Surface& sheet, int scale, std::vector<std::uint32_t>& bits)
{
    // At scale 1 `bits` stays empty and the caller's sheet is borrowed; otherwise the result
    // points into `bits`, which must outlive it.
    if (scale == 1)
        return sheet;
    const Surface scaled { nullptr, sheet.width * scale, sheet.height * scale, sheet.width * scale };
    bits.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    Surface out = scaled;
    out.bits = bits.data();
    ScaleUp(out, sheet, scale);
    return out;
}

} // namespace

ParadeStage::ParadeStage(const Surface& image, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
    ParadeArea area, bool ghostMode, int scale)
    : scale_(scale)
    , sheet_(ScaledSheet(sheet, scale, sheetBits_))
    , backdrop_(backdrop)
    , canvas_(CanvasOn(image))
    , parade_(canvas_, random, area, ghostMode)
{
    // Fill also reaches the leftover edges outside the canvas; Clear then gives Changed() a result
    // before the first tick.
    Fill(image, backdrop_);
    canvas_.Clear();
}

// The canvas covers the whole scaled pixels only.
SpriteCanvas ParadeStage::CanvasOn(const Surface& image) const
{
    Surface frame = image;
    // At scale 3, a width of 1000 gives 333 * 3 = 999.
    frame.width = image.width / scale_ * scale_;
    frame.height = image.height / scale_ * scale_;
    return SpriteCanvas(frame, sheet_, backdrop_, scale_);
}

void ParadeStage::Reshape(const Surface& image, ParadeArea area)
{
    Fill(image, backdrop_);
    // Replaced in place, since the parade draws through this same object.
    canvas_ = CanvasOn(image);
    canvas_.Clear();
    parade_.Reshape(area);
}

std::span<const PixelRect> ParadeStage::Tick()
{
    parade_.Timer1_Timer();
    return canvas_.Changed();
}

bool RunTicks(ParadeStage& stage, int ticks, const std::function<bool(int)>& afterTick)
{
    for (int tick = 1; tick <= ticks; ++tick) {
        stage.Tick();
        if (afterTick && !afterTick(tick))
            return false;
    }
    return true;
}

} // namespace zomka
