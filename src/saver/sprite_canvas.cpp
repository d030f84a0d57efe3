/*
 * Draws masked figures on a borrowed image and lists the rectangles touched, so that a frame
 * repairs only what the one before it drew. A frame is one Clear and then its Draws. The list
 * holds cleared rectangles first and drawn ones after them, so a repaint covers both the old and
 * new places of a figure.
 */
#include "sprite_canvas.h"

#include "platform/rounding.h"

#include <algorithm>

namespace zomka {
namespace {

PixelRect Intersect(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch count as empty, and come back with width 0.
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

} // namespace

SpriteCanvas::SpriteCanvas(const Surface& image, const Surface& sheet, std::uint32_t backdrop, int scale)
    : image_(image)
    , sheet_(sheet)
    , backdrop_(backdrop)
    , scale_(scale)
{
}

void SpriteCanvas::Clear()
{
    if (!drawnKnown_) {
        Fill(Whole());
        changed_[0] = Whole();
        cleared_ = count_ = 1;
        drawnKnown_ = true;
        return;
    }
    // Last frame's drawings become this frame's cleared rectangles.
    int kept = 0;
    // With cleared_ 18 and count_ 36, entries 18 to 35 move down to 0 to 17; `kept` never passes
    // `i`, so no unread entry is overwritten.
    for (int i = cleared_; i < count_; ++i) {
        Fill(changed_[i]);
        changed_[kept++] = changed_[i];
    }
    cleared_ = count_ = kept;
}

void SpriteCanvas::Draw(double x, double y, PoseCell cell)
{
    // Halves go to the even neighbour, as the forms run time converts: 160.5 is
    // drawn at 160, 161.5 at 162.
    const int s = scale_;
    const int left = NearestInt16(x) * s;
    const int top = NearestInt16(y) * s;
    const int width = MarcherSheet.cellWidth * s;
    const int height = MarcherSheet.cellHeight * s;
    const Corner mask = MaskCorner(cell);
    const Corner pose = PoseCorner(cell);
    // The mask must go first: it blackens the figure's shape, so that the OR adds the pose's
    // colours unmixed.
    BitBlt(image_, left, top, width, height, sheet_, mask.x * s, mask.y * s, SRCAND);
    BitBlt(image_, left, top, width, height, sheet_, pose.x * s, pose.y * s, SRCPAINT);

    const PixelRect drawn = Intersect({ left, top, width, height }, Whole());
    // A figure wholly off the image takes no slot.
    if (drawn.width == 0)
        return;
    if (count_ == static_cast<int>(changed_.size())) {
        // More figures than a frame holds: fall back to clearing everything next time.
        drawnKnown_ = false;
        // The single whole-image entry keeps Changed() complete for this frame too; later draws
        // append after it.
        changed_[0] = Whole();
        cleared_ = count_ = 1;
        return;
    }
    changed_[count_++] = drawn;
}

void SpriteCanvas::ForgetDrawn()
{
    drawnKnown_ = false;
}

void SpriteCanvas::Fill(const PixelRect& rect)
{
    for (int row = rect.y; row < rect.y + rect.height; ++row)
        std::fill_n(image_.row(row) + rect.x, rect.width, backdrop_);
}

} // namespace zomka
