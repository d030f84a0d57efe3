#pragma once
// The title card on the page: its picture and the somersault's frames,
// centred on black, since the page has no desktop to keep behind it.
#include "core/runtime/surface.h"
#include "core/title/title_place.h"
#include "core/title/title_session.h"

namespace zomka {

// The whole frame: black, the card where `layout` puts it, and the frames
// the session shows, each over those with lower indices.
void PaintTitleCard(const Surface& frame, const TitleLayout& layout, const TitleSession& title, int scale);

} // namespace zomka
