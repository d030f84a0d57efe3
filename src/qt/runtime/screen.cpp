#include "screen.h"

#include "core/runtime/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {

ScreenMetrics MetricsOf(const QScreen* screen)
{
    ScreenMetrics metrics;
    if (!screen)
        return metrics;
    metrics.TwipsPerPixelX = TwipsPerPixelAt(screen->logicalDotsPerInchX());
    metrics.TwipsPerPixelY = TwipsPerPixelAt(screen->logicalDotsPerInchY());
    const QSize size = screen->geometry().size();
    metrics.Width = PixelsToTwips(size.width(), metrics.TwipsPerPixelX);
    metrics.Height = PixelsToTwips(size.height(), metrics.TwipsPerPixelY);
    return metrics;
}

std::string WhyTheSaverCannotShow()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return "the Qt platform \"" + platform.toStdString() + "\" shows no windows; the saver needs a display.";
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && primary->depth() <= 8)
        return "the screen has " + std::to_string(primary->depth()) + " bits per pixel; the saver needs at least 16.";
    return {};
}

ScreenMetrics Screen()
{
    return MetricsOf(QGuiApplication::primaryScreen());
}

} // namespace zomka
