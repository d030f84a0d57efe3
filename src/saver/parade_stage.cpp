#include "parade_stage.h"

namespace zomka {

ParadeStage::ParadeStage(const Surface& image, const Surface& sheet, std::uint32_t backdrop, RandomSource& random,
    ParadeArea area, bool ghostMode)
    : sheet_(sheet)
    , backdrop_(backdrop)
    , canvas_(image, sheet, backdrop)
    , parade_(canvas_, random, area, ghostMode)
{
    canvas_.Clear();
}

void ParadeStage::Reshape(const Surface& image, ParadeArea area)
{
    canvas_ = SpriteCanvas(image, sheet_, backdrop_);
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
