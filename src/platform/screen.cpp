/*
 * Measures a screen in twips: the size of a pixel comes from the logical DPI first, because width
 * and height are converted with it.
 */
#include "screen.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {

ScreenMetrics MetricsOf(const QScreen* screen)
{
    ScreenMetrics metrics;
    // A null screen, as when Qt has no primary one, yields default metrics.
    if (!screen)
        return metrics;
    metrics.TwipsPerPixelX = TwipsPerPixelAt(screen->logicalDotsPerInchX());
    metrics.TwipsPerPixelY = TwipsPerPixelAt(screen->logicalDotsPerInchY());
    const QSize size = screen->geometry().size();
    metrics.Width = PixelsToTwips(size.width(), metrics.TwipsPerPixelX);
    metrics.Height = PixelsToTwips(size.height(), metrics.TwipsPerPixelY);
    return metrics;
}

ScreenMetrics Screen()
{
    return MetricsOf(QGuiApplication::primaryScreen());
}

} // namespace zomka
