/*
 * Builds the places where a saver form can stand and turns them back into pixel areas. Sizes
 * travel in twips inside the metrics, while origins and wrap widths are already pixels and are
 * passed on unconverted.
 */
#include "form_place.h"

#include "platform/twips.h"
#include "startup/shared_values.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {

QRect CoveredRect(const FormPlace& place)
{
    return { place.origin, QSize(TwipsToPixels(place.screen.Width, place.screen.TwipsPerPixelX),
                               TwipsToPixels(place.screen.Height, place.screen.TwipsPerPixelY)) };
}

ParadeArea ParadeAreaOf(const FormPlace& place)
{
    return { place.wrapWidth, place.screen.WidthPixels(), place.screen.HeightPixels() };
}

FormPlace PrimaryPlace()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The wrap width comes from Shared, so start-up must have set it before this call. Without a
    // screen the origin is (0, 0).
    return { Screen(), primary ? primary->geometry().topLeft() : QPoint(), Shared.ScreenWidthPixels };
}

FormPlace PlaceOn(const QScreen* screen)
{
    const ScreenMetrics metrics = MetricsOf(screen);
    return { metrics, screen ? screen->geometry().topLeft() : QPoint(), metrics.WidthPixels() };
}

FormPlace HostPlace(QSize size)
{
    ScreenMetrics metrics = Screen();
    // Stored in twips because CoveredRect converts back: at 15 twips per pixel, 640 pixels become
    // 9600.
    metrics.Width = PixelsToTwips(size.width(), metrics.TwipsPerPixelX);
    metrics.Height = PixelsToTwips(size.height(), metrics.TwipsPerPixelY);
    return { metrics, QPoint(), metrics.WidthPixels() };
}

} // namespace zomka
