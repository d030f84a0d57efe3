#pragma once
// The picture files the build writes to build/pictures/, read for the checks.
#include "bitmap_decoder.h"

#include <string>

namespace zomka::test {

std::string PictureBytes(const std::string& fileName);

} // namespace zomka::test
