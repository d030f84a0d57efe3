/*
 * Builds the title card in memory, in device pixels. The constructor enlarges the picture and the
 * frames once, so that Paint only has to copy pixels and can run again whenever the session
 * changes. Each copy is first cut to the part that lies on the card.
 */
#include "title_card.h"

#include "core/runtime/bitblt.h"

#include <algorithm>

namespace zomka {
namespace {

PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give 0, never a negative size: x spans 0..10 and 20..30 give 10
    // - 20 = -10, hence width 0.
    return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
}

// `picture` with its top-left corner at `at` of the card, within `clip`.
void Show(const Surface& card, const Surface& picture, int atX, int atY, const PixelRect& clip)
{
    const PixelRect shown = Intersection({ atX, atY, picture.width, picture.height }, clip);
    // What the clip cuts off at the left or top is skipped in the picture too: at atX = -3 the
    // copy starts from its column 3.
    BitBlt(card, shown.x, shown.y, shown.width, shown.height, picture, shown.x - atX, shown.y - atY, SRCCOPY);
}

} // namespace

TitleCard::Scaled TitleCard::ScaledUp(const Surface& picture, int scale)
{
    Scaled scaled;
    scaled.bits.resize(static_cast<std::size_t>(picture.width) * picture.height * scale * scale);
    // Points into bits, so the resize must come first.
    scaled.surface = { scaled.bits.data(), picture.width * scale, picture.height * scale, picture.width * scale };
    ScaleUp(scaled.surface, picture, scale);
    return scaled;
}

// card_ points into bits_, which must stay declared before it.
TitleCard::TitleCard(const TitlePictures& pictures, const TitleLayout& layout, int scale)
    : layout_(layout)
    , picture_(ScaledUp(pictures.picture, scale))
    , bits_(static_cast<std::size_t>(layout.window.width) * layout.window.height, 0xFF000000u)
    , card_ { bits_.data(), layout.window.width, layout.window.height, layout.window.width }
{
    for (int k = 0; k < TitleFrameCount; ++k)
        frames_[k] = ScaledUp(pictures.frames[k], scale);
}

void TitleCard::Paint(const TitleSession& session)
{
    const PixelRect whole { 0, 0, card_.width, card_.height };
    Show(card_, picture_.surface, 0, 0, whole);
    // An image shows its picture at its own size from its corner, within its
    // own rectangle and the form's.
    const PixelRect& frames = layout_.frames;
    for (int k = 0; k < TitleFrameCount; ++k) {
        if (session.Shown(k))
            Show(card_, frames_[k].surface, frames.x, frames.y, Intersection(frames, whole));
    }
}

} // namespace zomka
