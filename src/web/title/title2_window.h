#pragma once
// The title card on the page: the card the run paints, centred on black,
// since the page has no desktop to keep behind it.
#include "core/runtime/surface.h"
#include "core/title/title_place.h"

namespace zomka {

// The whole frame: black, and the card where `layout` puts it.
void ShowTitleCard(const Surface& frame, const Surface& card, const TitleLayout& layout);

} // namespace zomka
