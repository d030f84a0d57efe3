#pragma once
// The part of the screen a saver form draws on, and the whole-pixel scale it
// draws there at: each of its own pixels becomes scale x scale device pixels.
#include "core/runtime/scaled_screen.h"
#include "screen.h"

#include <QRect>
#include <QSize>

class QScreen;

namespace zomka {

struct ScaledFrame {
    ScaledScreen screen; // what it covers, at its scale: the forms' screen of its own pixels
    QPoint origin;       // its top-left corner in device pixels of the desktop (or of a host's window)
    // Device pixels per unit of the window system's coordinates: the output's
    // own scale on Wayland, where windows are placed in logical pixels; 1 on
    // X, where Qt's scaling is off.
    int ratio = 1;

    QRect device() const { return { origin, QSize(screen.width, screen.height) }; }
};

// A whole screen at the scale its desktop asks for.
ScaledFrame FrameOn(const QScreen* screen);

// A host's window of `size` device pixels, at the primary screen's DPI and
// scale where the window is large enough for it.
ScaledFrame FrameInHost(QSize size);

// A rectangle of the frame's own pixels in device pixels of the frame.
QRect ScaledRect(const QRect& rect, int scale);

// A rectangle of device pixels in the window system's coordinates, taking in
// every unit it touches.
QRect WindowRect(const QRect& device, int ratio);

} // namespace zomka
