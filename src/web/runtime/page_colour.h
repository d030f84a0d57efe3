#pragma once
// GetNearestColor on the page: the colour the browser's screen shows for a
// wanted one, at the depth it reports (24 bits: every colour). The saver's
// backdrop and the dialog's preview both go through it.
#include "core/runtime/colour.h"

namespace zomka {

COLORREF ShownColour(COLORREF wanted);

} // namespace zomka
