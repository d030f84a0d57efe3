#pragma once
// Where the title card and its somersault frames lie on a monitor (or in a
// host's window), from the title's design, for the Windows front end.
#include "core/saver/saver_frame.h"

#include <array>

namespace zomka {

inline constexpr int TitleFrameCount = 5;

struct TitleLayout {
    FrameRect window;                           // device pixels from the monitor's top-left corner
    FrameRect frames;                           // where every somersault frame lies, device pixels of the window
    std::array<bool, TitleFrameCount> shown {}; // the frames shown at load
    int firstInterval = 0;                      // ms before the first tick
};

// The title of picture width x height pixels on a monitor of width x height
// device pixels at `dpi`, drawn at `scale`: centred in twips of the
// monitor's own (scaled) pixels, as the forms run time places a form.
TitleLayout TitleLayoutOn(int width, int height, int dpi, int scale, int pictureWidth, int pictureHeight);

} // namespace zomka
