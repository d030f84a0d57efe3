/*
 * Builds the places a form can stand on from their frames, and derives from a place its window
 * rectangle and its parade's area.
 */
#include "form_place.h"

#include "core/startup/shared_values.h"

#include <QGuiApplication>

namespace zomka {

QRect CoveredRect(const FormPlace& place)
{
    return WindowRect(place.frame.device(), place.frame.ratio);
}

ParadeArea ParadeAreaOf(const FormPlace& place)
{
    const ScreenMetrics& screen = place.frame.screen.metrics;
    return { place.wrapWidth, screen.WidthPixels(), screen.HeightPixels() };
}

FormPlace PrimaryPlace()
{
    // The width is copied into the place here, so start-up must have set it before this call.
    return { FrameOn(QGuiApplication::primaryScreen()), Shared.ScreenWidthPixels, false, true };
}

FormPlace PlaceOn(const QScreen* screen)
{
    const ScaledFrame frame = FrameOn(screen);
    // inHost and primary keep their default of false.
    return { frame, frame.screen.metrics.WidthPixels() };
}

FormPlace HostPlace(QSize size)
{
    const ScaledFrame frame = FrameInHost(size);
    return { frame, frame.screen.metrics.WidthPixels(), true, true };
}

} // namespace zomka
