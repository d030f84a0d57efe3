#pragma once
// Where the title card stands on a screen, on every toolkit.
#include "core/runtime/screen_metrics.h"

namespace zomka {

struct TitlePlace {
    int left = 0; // pixels from the screen's top-left corner
    int top = 0;
    int width = 0;
    int height = 0;
};

// A title of pictureWidth x pictureHeight pixels on a screen of these
// metrics: sized to its picture and centred in twips, as the forms run time
// places a form, then converted back to pixels.
TitlePlace CentredTitle(const ScreenMetrics& screen, int pictureWidth, int pictureHeight);

} // namespace zomka
