#pragma once
// Where a saver form stands: a whole screen when the saver runs on its own
// (one form per screen), or a host's window in hack mode.
#include "qt/runtime/scaled_frame.h"

class QScreen;

namespace zomka {

struct FormPlace {
    ScaledFrame frame;
    bool inHost = false; // a child of a host's window: no window-manager state of its own
};

// What the form covers, in the window system's coordinates.
QRect CoveredRect(const FormPlace& place);

// The primary screen.
FormPlace PrimaryPlace();

// Any screen.
FormPlace PlaceOn(const QScreen* screen);

// A host's window of `size` device pixels.
FormPlace HostPlace(QSize size);

} // namespace zomka
