/*
 * Blackens the whole frame, then copies the card over it, unscaled, at the layout's window
 * position.
 */
#include "title2_window.h"

#include "core/runtime/bitblt.h"

namespace zomka {

void ShowTitleCard(const Surface& frame, const Surface& card, const TitleLayout& layout)
{
    Fill(frame, 0xFF000000u);
    BitBlt(frame, layout.window.x, layout.window.y, card.width, card.height, card, 0, 0, SRCCOPY);
}

} // namespace zomka
