/*
 * Derives screen metrics from Qt's geometry and logical DPI, and checks platform and colour depth
 * for a reason the saver could not be seen.
 */
#include "screen.h"

#include "core/runtime/scaled_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {

ScreenMetrics MetricsOf(const QScreen* screen)
{
    if (!screen)
        return {};
    const QSize size = screen->geometry().size();
    // Scale 1 leaves the size in Qt's own units, with no desktop scaling applied.
    return ScaleScreen(size.width(), size.height(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(), 1)
        .metrics;
}

std::string WhyTheSaverCannotShow()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return "the Qt platform \"" + platform.toStdString() + "\" shows no windows; the saver needs a display.";
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen this test is passed over and the result is empty, as for a usable
    // one.
    if (primary && primary->depth() <= 8)
        return "the screen has " + std::to_string(primary->depth()) + " bits per pixel; the saver needs at least 16.";
    return {};
}

ScreenMetrics Screen()
{
    return MetricsOf(QGuiApplication::primaryScreen());
}

} // namespace zomka
