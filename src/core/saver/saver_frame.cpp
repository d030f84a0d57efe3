/*
 * Runs the parade on pixels lent by the caller, turning the front end's plain structs into the
 * surfaces and rectangles the stage works with. The constructor builds the random source, then the
 * stage that draws from it, and paints the whole frame. After that each Tick advances the stage,
 * repaints the places it reports and returns them.
 */
#include "saver_frame.h"

#include "core/runtime/colour.h"
#include "core/runtime/random_source.h"
#include "core/runtime/scale.h"
#include "parade_stage.h"

namespace zomka {
namespace {

Surface SurfaceOf(const FramePixels& pixels)
{
    return { pixels.bits, pixels.width, pixels.height, pixels.stride };
}

// The part of `frame` at `rect`, with its top-left pixel first.
Surface Part(const FramePixels& frame, const PixelRect& rect)
{
    return { frame.bits + static_cast<std::ptrdiff_t>(rect.y) * frame.stride + rect.x, rect.width, rect.height,
        frame.stride };
}

std::unique_ptr<UniformRandom> Random(std::optional<std::uint64_t> seed)
{
    // The seed of 0 is only a placeholder when none is given: Randomize then replaces it.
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
    return IntegerScale(dpi / 96.0, width, height);
}

SaverFrame::SaverFrame(const FramePixels& frame, const FramePixels& sheet, std::uint32_t backdropColour, bool ghostMode,
    int scale, std::optional<std::uint64_t> seed)
    : frame_(frame)
    , random_(Random(seed))
{
    // The figures wrap at the frame's width and start within it, in its own pixels.
    const double width = frame.width / scale;
    // Both divisions are between integers and drop the remainder: 1367 pixels at scale 2 give 683.
    const double height = frame.height / scale;
    stage_ = std::make_unique<ParadeStage>(frame.width, frame.height, SurfaceOf(sheet), ToPixel(backdropColour),
        *random_, ParadeArea { width, width, height }, ghostMode, scale);
    PaintWhole(*stage_, SurfaceOf(frame_));
}

// Defined here because the header only declares the two owned classes, and deleting them needs
// their full types.
SaverFrame::~SaverFrame() = default;

const std::vector<FrameRect>& SaverFrame::Tick()
{
    // The returned list is this same member, so a caller's reference shows new contents after the
    // next Tick.
    changed_.clear();
    for (const PixelRect& r : stage_->Tick()) {
        stage_->Paint(Part(frame_, r), r);
        changed_.push_back({ r.x, r.y, r.width, r.height });
    }
    return changed_;
}

} // namespace zomka
