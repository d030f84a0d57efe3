/*
 * Joins the canvas and the parade at one scale: a tick advances the figures, then asks the canvas
 * what changed.
 */
#include "parade_stage.h"

#include "core/runtime/bitblt.h"

namespace zomka {
namespace {

// At scale 1 the sheet itself is returned; otherwise the result points into `bits`, which must
// outlive it and not be resized meanwhile.
Surface ScaledSheet(const Surface& sheet, int scale, std::vector<std::uint32_t>& bits)
{
    if (scale == 1)
        return sheet;
    Surface scaled { nullptr, sheet.width * scale, sheet.height * scale, sheet.width * scale };
    bits.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    scaled.bits = bits.data();
    ScaleUp(scaled, sheet, scale);
    return scaled;
}

} // namespace

ParadeStage::ParadeStage(int width, int height, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
    ParadeArea area, bool ghostMode, int scale)
    : sheet_(sheet)
    , scale_(scale)
    , scaledSheet_(ScaledSheet(sheet, scale, scaledBits_))
    , canvas_(width, height, scaledSheet_, backdrop, scale_)
    , parade_(canvas_, random, area, ghostMode)
{
}

void ParadeStage::Reshape(int width, int height, ParadeArea area, int scale)
{
    if (scale != scale_) {
        scale_ = scale;
        scaledSheet_ = ScaledSheet(sheet_, scale_, scaledBits_);
    }
    // Rescaling may have moved the sheet's pixels, so the canvas has to receive the new surface
    // before the next tick draws.
    canvas_.Resize(width, height, scaledSheet_, scale_);
    parade_.Reshape(area);
}

std::span<const PixelRect> ParadeStage::Tick()
{
    parade_.Timer1_Timer();
    return canvas_.Changed();
}

} // namespace zomka
