#pragma once
// Lays poses out on a sprite sheet: blue gutters, poses in the left half of the
// columns, each pose's derived mask in the same row of the right half.
#include "palette_image.h"
#include "core/resources/sheet_geometry.h"

#include <vector>

namespace zomka {

// `poses` come column by column, top to bottom, each exactly one cell in size;
// there must be one per pose cell. Throws std::invalid_argument otherwise.
PaletteImage BuildSpriteSheet(const SheetGrid& grid, const std::vector<PaletteImage>& poses);

} // namespace zomka
