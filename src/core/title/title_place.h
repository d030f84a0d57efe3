#pragma once
// Where the title card and its somersault frames stand on a screen, for
// every front end.
#include "core/runtime/scaled_screen.h"
#include "core/runtime/surface.h"

namespace zomka {

// The window is exactly as large as its picture on any screen.
inline constexpr int TitleWidth = 255; // pixels
inline constexpr int TitleHeight = 125;

struct TitleLayout {
    PixelRect window; // device pixels from the screen's top-left corner
    PixelRect frames; // where every somersault frame lies, device pixels of the window
};

// The title on `screen`: sized to its picture and centred in twips of the
// screen's own pixels, as the forms run time places a form, then converted
// back to pixels and drawn at the screen's scale.
TitleLayout TitleLayoutOn(const ScaledScreen& screen);

} // namespace zomka
