/*
 * Runs a saver session on pixels the caller supplies, with no window or real clock. Each tick
 * advances a counted time and returns the rectangles that changed, converted to the caller's type.
 */
#include "saver_frame.h"

#include "platform/colour.h"
#include "platform/random_source.h"
#include "platform/scale.h"
#include "saver/saver_session.h"

namespace zomka {
namespace {

Surface SurfaceOf(const FramePixels& pixels)
{
    return { pixels.bits, pixels.width, pixels.height, pixels.stride };
}

std::unique_ptr<UniformRandom> Random(std::optional<std::uint64_t> seed)
{
    // A given seed makes the run repeatable; without one, Randomize replaces the 0.
    auto random = std::make_unique<UniformRandom>(seed.value_or(0));
    if (!seed)
        random->Randomize();
    return random;
}

} // namespace

std::uint32_t FramePixelOf(std::uint32_t colour)
{
    return ToPixel(colour);
}

int FrameScale(int dpi, int width, int height)
{
    // The divisor 96.0 keeps the fraction: 120 DPI gives 1.25, not 1.
    return IntegerScale(dpi / 96.0, width, height);
}

SaverFrame::SaverFrame(const FramePixels& frame, const FramePixels& sheet, std::uint32_t backdropColour, bool ghostMode,
    int scale, std::optional<std::uint64_t> seed)
    : frame_(frame)
    , random_(Random(seed))
{
    // The figures wrap at the frame's width and start within it, in its own pixels.
    const double width = frame.width / scale;
    const double height = frame.height / scale;
    session_ = std::make_unique<SaverSession>(SaverLook { SurfaceOf(sheet), ToPixel(backdropColour), ghostMode, 1 },
        *random_, SaverShape { frame.width, frame.height, scale, { width, width, height } }, 0, SurfaceOf(frame_));
}

SaverFrame::~SaverFrame() = default;

const std::vector<FrameRect>& SaverFrame::Tick()
{
    // The same vector serves every call, so a returned list lasts only until the next tick.
    changed_.clear();
    // Time moves on by 1,000,000 ns a call, however long the caller really waits.
    for (const PixelRect& r : session_->Tick(++ticks_ * 1'000'000).changed)
        changed_.push_back({ r.x, r.y, r.width, r.height });
    return changed_;
}

} // namespace zomka
