#include "parade_stage.h"

namespace zomka {
namespace {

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
    : scale_(scale)
    , sheet_(ScaledSheet(sheet, scale, sheetBits_))
    , backdrop_(backdrop)
    , canvas_(width, height, sheet_, backdrop_, scale_)
    , parade_(canvas_, random, area, ghostMode)
{
}

void ParadeStage::Reshape(int width, int height, ParadeArea area)
{
    canvas_.Resize(width, height);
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

void PaintWhole(const ParadeStage& stage, const Surface& target)
{
    stage.Paint(target, { 0, 0, target.width, target.height });
}

} // namespace zomka
