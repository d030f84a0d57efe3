#include "sprite_canvas.h"

#include "core/runtime/bitblt.h"
#include "core/runtime/rounding.h"

#include <algorithm>

namespace zomka {
namespace {

PixelRect Intersect(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

bool Empty(const PixelRect& r)
{
    return r.width <= 0 || r.height <= 0;
}

PixelRect Bounding(const PixelRect& a, const PixelRect& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return { left, top, right - left, bottom - top };
}

} // namespace

SpriteCanvas::SpriteCanvas(int width, int height, const Surface& sheet, std::uint32_t backdrop, int scale)
    : width_(width)
    , height_(height)
    , sheet_(sheet)
    , backdrop_(backdrop)
    , scale_(scale)
{
}

void SpriteCanvas::Resize(int width, int height, const Surface& sheet, int scale)
{
    // The frame's figures at the new scale: every place and corner is a
    // whole multiple of the old one.
    auto rescale = [this, scale](int n) { return n / scale_ * scale; };
    for (int n = 0; n < currentCount_; ++n) {
        Sprite& sprite = current_[n];
        sprite.rect = { rescale(sprite.rect.x), rescale(sprite.rect.y), rescale(sprite.rect.width),
            rescale(sprite.rect.height) };
        sprite.mask = { rescale(sprite.mask.x), rescale(sprite.mask.y) };
        sprite.pose = { rescale(sprite.pose.x), rescale(sprite.pose.y) };
    }
    width_ = width;
    height_ = height;
    sheet_ = sheet;
    scale_ = scale;
    wholeChanged_ = true;
}

void SpriteCanvas::Clear()
{
    previous_ = current_;
    previousCount_ = currentCount_;
    currentCount_ = 0;
}

void SpriteCanvas::Draw(double x, double y, PoseCell cell)
{
    if (currentCount_ == MaxSprites)
        return; // a frame never draws more: the parade has that many figures at most
    // Halves go to the even neighbour, as the forms run time converts: 160.5 is
    // drawn at 160, 161.5 at 162.
    const int s = scale_;
    const Corner mask = MaskCorner(cell);
    const Corner pose = PoseCorner(cell);
    current_[currentCount_++]
        = { { NearestInt16(x) * s, NearestInt16(y) * s, MarcherSheet.cellWidth * s, MarcherSheet.cellHeight * s },
              { mask.x * s, mask.y * s }, { pose.x * s, pose.y * s } };
}

std::span<const PixelRect> SpriteCanvas::Changed()
{
    if (wholeChanged_) {
        wholeChanged_ = false;
        changed_[0] = Whole();
        return { changed_.data(), 1 };
    }
    // The same figures are drawn in the same order every frame, so the n-th
    // sprite of this frame is the n-th of the last: a figure that moved a few
    // pixels is one rectangle, one that wrapped two.
    const PixelRect frame = Frame();
    std::size_t count = 0;
    auto add = [&](const PixelRect& r) {
        if (!Empty(r))
            changed_[count++] = r;
    };
    for (int n = 0; n < std::max(currentCount_, previousCount_); ++n) {
        const PixelRect now = n < currentCount_ ? Intersect(current_[n].rect, frame) : PixelRect {};
        const PixelRect before = n < previousCount_ ? Intersect(previous_[n].rect, frame) : PixelRect {};
        if (!Empty(now) && !Empty(before) && !Empty(Intersect(now, before))) {
            add(Bounding(now, before));
        } else {
            add(before);
            add(now);
        }
    }
    return { changed_.data(), count };
}

void SpriteCanvas::Paint(const Surface& target, const PixelRect& rect) const
{
    const PixelRect area = Intersect(rect, Whole());
    if (Empty(area))
        return;
    auto onTarget = [&rect](PixelRect r) {
        r.x -= rect.x;
        r.y -= rect.y;
        return r;
    };
    Fill(Part(target, onTarget(area)), backdrop_);
    const PixelRect clip = Intersect(area, Frame());
    if (Empty(clip))
        return;
    const Surface part = Part(target, onTarget(clip));
    for (int n = 0; n < currentCount_; ++n) {
        const Sprite& sprite = current_[n];
        if (Empty(Intersect(sprite.rect, clip)))
            continue;
        const int x = sprite.rect.x - clip.x;
        const int y = sprite.rect.y - clip.y;
        BitBlt(part, x, y, sprite.rect.width, sprite.rect.height, sheet_, sprite.mask.x, sprite.mask.y, SRCAND);
        BitBlt(part, x, y, sprite.rect.width, sprite.rect.height, sheet_, sprite.pose.x, sprite.pose.y, SRCPAINT);
    }
}

} // namespace zomka
