/*
 * Draws the title card into a frame in memory. PaintTitleCard paints the background, then the
 * card, then the visible frames, an order that matters because later copies cover earlier ones.
 * For each picture Show makes an enlarged copy and transfers only the part inside a clip
 * rectangle.
 */
#include "title_card.h"

#include "core/resources/title2_design.h"
#include "core/runtime/bitblt.h"
#include "web/resources/page_pictures.h"

#include <algorithm>
#include <vector>

namespace zomka {
namespace {

constexpr Picture FramePictures[TitleFrameCount]
    = { Picture::TitleFrame0, Picture::TitleFrame1, Picture::TitleFrame2, Picture::TitleFrame3, Picture::TitleFrame4 };

PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get size 0, not a negative one: 0 to 10 and 20 to 30 give left
    // 20, right 10, width 0.
    return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
}

// The picture at `scale`, copied to `at` on the frame, within `clip`.
void Show(const Surface& frame, Picture picture, int scale, const PixelRect& at, const PixelRect& clip)
{
    const PagePicture& source = PictureOf(picture);
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(source.width) * source.height * scale * scale);
    const Surface scaled { bits.data(), source.width * scale, source.height * scale, source.width * scale };
    ScaleUp(scaled, source.surface(), scale);
    const PixelRect shown = Intersection({ at.x, at.y, scaled.width, scaled.height }, clip);
    // The source corner moves with the clipping: a clip starting 3 pixels right of `at` copies
    // from the picture's column 3.
    BitBlt(frame, shown.x, shown.y, shown.width, shown.height, scaled, shown.x - at.x, shown.y - at.y, SRCCOPY);
}

} // namespace

void PaintTitleCard(const Surface& frame, const TitleLayout& layout, const TitleSession& title, int scale)
{
    // Clearing first removes frames drawn earlier that the session no longer shows.
    Fill(frame, 0xFF000000u);
    const PixelRect& card = layout.window;
    Show(frame, Title2Form.picture, scale, card, card);
    // An image shows its picture at its own size from its corner, within
    // its own rectangle and the form's.
    const PixelRect frames { card.x + layout.frames.x, card.y + layout.frames.y, layout.frames.width,
        layout.frames.height };
    for (int k = 0; k < TitleFrameCount; ++k) {
        if (title.Shown(k))
            Show(frame, FramePictures[k], scale, frames, Intersection(frames, card));
    }
}

} // namespace zomka
