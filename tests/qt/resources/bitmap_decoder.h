#pragma once
// Strict readers for the picture files the build produces. They accept only
// what the program ships: uncompressed 4-bit images with the standard palette
// in its usual order; anything else throws with the reason.
#include "palette_image.h"

#include <stdexcept>
#include <string>

namespace zomka::test {

struct BadPicture : std::runtime_error {
    using std::runtime_error::runtime_error;
};

PaletteImage DecodeBitmap(const std::string& bytes);

struct DecodedIcon {
    PaletteImage image;
    bool opaque = false; // every bit of the AND mask is clear
};

DecodedIcon DecodeIcon(const std::string& bytes);

} // namespace zomka::test
