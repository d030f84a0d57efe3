#pragma once
// Where a saver form stands: a whole screen when the saver runs on its own
// (one form per screen), or a host's window in hack mode.
#include "platform/screen.h"
#include "saver/parade.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace zomka {

struct FormPlace {
    ScreenMetrics screen; // the size it covers, in twips
    QPoint origin;        // its top-left corner, in pixels of the desktop (or of the host's window)
    double wrapWidth = 0; // pixels: where its figures wrap
};

// What the form covers, in pixels.
QRect CoveredRect(const FormPlace& place);

// The area its parade marches over: wrapping where the place says, starting
// across the form's width and within its height.
ParadeArea ParadeAreaOf(const FormPlace& place);

// The primary screen, wrapping at ScreenWidthPixels as start-up set it.
FormPlace PrimaryPlace();

// Any screen, wrapping at its own width.
FormPlace PlaceOn(const QScreen* screen);

// A host's window of `size` pixels, at the primary screen's twips per pixel.
FormPlace HostPlace(QSize size);

} // namespace zomka
