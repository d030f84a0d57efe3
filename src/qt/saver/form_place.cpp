/*
 * Builds the place a form covers, a whole screen or a host's window, and gives its rectangle in
 * window coordinates.
 */
#include "form_place.h"

#include <QGuiApplication>

namespace zomka {

QRect CoveredRect(const FormPlace& place)
{
    return WindowRect(place.frame.device(), place.frame.ratio);
}

FormPlace PrimaryPlace()
{
    return PlaceOn(QGuiApplication::primaryScreen());
}

FormPlace PlaceOn(const QScreen* screen)
{
    return { FrameOn(screen), false };
}

FormPlace HostPlace(QSize size)
{
    return { FrameInHost(size), true };
}

} // namespace zomka
