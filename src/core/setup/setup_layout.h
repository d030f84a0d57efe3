#pragma once
// The settings dialog's design on the screen at hand, for the Windows front
// end: each control of the design with its rectangle in pixels and its font
// at the screen's DPI, in tab order.
#include "core/runtime/surface.h"
#include "core/resources/design.h"

#include <string_view>
#include <vector>

namespace zomka {

struct SetupFont {
    std::string_view face {}; // UTF-8
    int height = 0;           // character height in pixels, as a negative LOGFONT height takes it
    bool bold = false;
    bool japanese = false; // asks for the Shift-JIS character set
};

// A control of the design, placed.
struct PlacedControl {
    const ControlDesign* design = nullptr;
    PixelRect rect {}; // pixels of the dialog's client area
    SetupFont font {};
};

struct SetupLayout {
    int clientWidth = 0; // the design's size is the client area, as on Linux
    int clientHeight = 0;
    std::vector<PlacedControl> controls; // in tab order, the top of the stacking order first
};

// The dialog on a screen at `dpi`.
SetupLayout SetupLayoutAt(int dpi);

} // namespace zomka
