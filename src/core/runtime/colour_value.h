#pragma once
// The type of a colour value, without the packing helpers, whose names
// <windows.h> takes as macros: a header the Windows front end includes sees
// only this.
#include <cstdint>

namespace zomka {

// Red in the low byte, then green, then blue; packed and unpacked in colour.h.
using COLORREF = std::uint32_t;

} // namespace zomka
