#pragma once
// Masks are derived, never drawn: the black background is flood-filled from
// the edge of the pose (4-connected). What the fill reaches is backdrop (white
// mask pixel); everything else, black outlines and enclosed black details
// included, is figure (black mask pixel).
#include "palette_image.h"

namespace zomka {

PaletteImage FigureMask(const PaletteImage& pose);

} // namespace zomka
