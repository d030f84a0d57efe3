#pragma once
// Reads our XPM art sources. Every file uses the same one-character legend,
// so a change to the art reads as a plain text diff:
//   .  black       w  white       l  light grey (192)   d  dark grey (128)
//   r  red         m  magenta     b  blue
//   g  dark green  c  cyan        (title picture only)
#include "palette_image.h"

#include <stdexcept>
#include <string>

namespace zomka {

struct XpmError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses XPM text; throws XpmError for a malformed file, a character per pixel
// other than one, or a colour that does not match the legend.
PaletteImage ParseXpm(const std::string& text);

PaletteImage ReadXpmFile(const std::string& path);

} // namespace zomka
