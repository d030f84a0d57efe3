/*
 * Drives one run of the parade from times handed in by the caller. Tick asks the clock how many
 * ticks are due, runs the stage that often, gathers the changed rectangles and, when there is a
 * frame, paints them once at the end. Pausing stops this at the top of Tick, and Resume replaces
 * the clock.
 */
#include "saver_session.h"

namespace zomka {

SaverShape ShapeOn(const ScaledScreen& screen, std::optional<double> wrapWidth)
{
    const ScreenMetrics& metrics = screen.metrics;
    return { screen.width, screen.height, screen.scale,
        { wrapWidth.value_or(metrics.WidthPixels()), metrics.WidthPixels(), metrics.HeightPixels() } };
}

SaverSession::SaverSession(const SaverLook& look, RandomSource& random, const SaverShape& shape, std::int64_t nowNs,
    std::optional<Surface> frame)
    : intervalMs_(look.intervalMs)
    , shape_(shape)
    , frame_(frame)
    , stage_(shape.width, shape.height, look.sheet, look.backdrop, random, shape.area, look.ghostMode, shape.scale)
    , clock_(nowNs, intervalMs_)
    , input_(shape.scale)
{
    // Each tick can report an old and a new place for every sprite: at a 1 ms interval, 20 ticks
    // of 2 * 18 rectangles make 720.
    changed_.reserve(static_cast<std::size_t>(clock_.MostDueAtOnce()) * 2 * SpriteCanvas::MaxSprites);
    PaintWhole();
}

SaverSession::Ticked SaverSession::Tick(std::int64_t nowNs)
{
    // Cleared even while paused, so rectangles from an earlier call are never reported again.
    changed_.clear();
    if (paused_)
        return {};
    const auto ticks = static_cast<int>(clock_.TakeDue(nowNs));
    for (int tick = 0; tick < ticks; ++tick) {
        const std::span<const PixelRect> changed = stage_.Tick();
        changed_.insert(changed_.end(), changed.begin(), changed.end());
    }
    // Only the last frame shows: each place any of the ticks changed gets it.
    if (frame_) {
        for (const PixelRect& r : changed_)
            stage_.Paint(Part(*frame_, r), r);
    }
    return { ticks, changed_ };
}

std::optional<std::int64_t> SaverSession::NextDueNs() const
{
    if (paused_)
        return std::nullopt;
    return clock_.NextDueNs();
}

void SaverSession::Resume(std::int64_t nowNs)
{
    // A session that is already running keeps its clock; a new one would shift the beat.
    if (!paused_)
        return;
    paused_ = false;
    // The new clock has handled nothing, so the next tick falls due one full interval after
    // `nowNs`.
    clock_ = TickClock(nowNs, intervalMs_);
}

void SaverSession::Reshape(const SaverShape& shape, std::optional<Surface> frame)
{
    if (shape.scale != shape_.scale)
        input_ = SaverInput(shape.scale); // the places it recorded were pixels of the old scale
    shape_ = shape;
    // Without a new frame the old one stays in use.
    if (frame)
        frame_ = frame;
    // The stage takes the new shape before PaintWhole, which would otherwise paint the old layout.
    stage_.Reshape(shape.width, shape.height, shape.area, shape.scale);
    PaintWhole();
}

bool SaverSession::Move(double x, double y, std::int64_t nowNs)
{
    return input_.Form_MouseMove(x, y, nowNs);
}

void SaverSession::PaintWhole()
{
    if (frame_)
        stage_.Paint(*frame_, { 0, 0, frame_->width, frame_->height });
}

} // namespace zomka
