#pragma once
// The files our pictures ship as: uncompressed 4-bit bitmaps and 16-colour
// icons, both with the standard palette in its usual order.
#include "palette_image.h"

#include <string>

namespace zomka {

// A .bmp file: file header, BITMAPINFOHEADER, 16-entry palette, bottom-up rows
// padded to 4 bytes.
std::string EncodeBitmap(const PaletteImage& image);

// A .ico file holding this one 4-bit image with an all-opaque AND mask.
std::string EncodeIcon(const PaletteImage& image);

} // namespace zomka
