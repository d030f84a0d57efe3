#pragma once
// Where a saver form stands: a whole screen when the saver runs on its own
// (one form per screen), or a host's window in hack mode; and where its
// figures wrap.
#include "qt/runtime/scaled_frame.h"
#include "core/saver/parade.h"

class QScreen;

namespace zomka {

struct FormPlace {
    ScaledFrame frame;
    double wrapWidth = 0; // the frame's own pixels
    bool inHost = false;  // a child of a host's window: no window-manager state of its own
    bool primary = false; // the primary screen's form, or the host's: the one whose ticks are counted
};

// What the form covers, in the window system's coordinates.
QRect CoveredRect(const FormPlace& place);

// The area its parade marches over: wrapping where the place says, starting
// across the form's width and within its height.
ParadeArea ParadeAreaOf(const FormPlace& place);

// The primary screen, wrapping at ScreenWidthPixels as start-up set it.
FormPlace PrimaryPlace();

// Any screen, wrapping at its own width.
FormPlace PlaceOn(const QScreen* screen);

// A host's window of `size` device pixels, wrapping at its own width.
FormPlace HostPlace(QSize size);

} // namespace zomka
