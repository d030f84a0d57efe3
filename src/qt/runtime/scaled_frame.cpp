/*
 * Measures a screen or a host's window in whole scaled pixels and converts rectangles outward from
 * them. FrameOn and FrameInHost differ only in the screen, device rectangle and ratio they hand to
 * Frame. ScaledRect multiplies up to device pixels, and WindowRect divides those down to window
 * coordinates.
 */
#include "scaled_frame.h"

#include "desktop_scale.h"
#include "core/runtime/scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zomka {
namespace {

// The frame's screen is one of whole scaled pixels, in twips: what is left
// over at the right and the bottom is not part of it.
ScaledFrame Frame(const QScreen* screen, const QRect& device, int ratio)
{
    const int scale = IntegerScale(DesktopRatio(screen), device.width(), device.height());
    // Qt's logical DPI is per window unit, so it grows by the same ratio as the geometry.
    const double dpiX = screen ? screen->logicalDotsPerInchX() * ratio : 96;
    const double dpiY = screen ? screen->logicalDotsPerInchY() * ratio : 96;
    return { ScaleScreen(device.width(), device.height(), dpiX, dpiY, scale), device.topLeft(), ratio };
}

} // namespace

ScaledFrame FrameOn(const QScreen* screen)
{
    if (!screen)
        return Frame(screen, QRect(), 1);
    const int ratio = std::max(1, qRound(screen->devicePixelRatio()));
    const QRect geometry = screen->geometry();
    return Frame(screen, QRect(geometry.topLeft() * ratio, geometry.size() * ratio), ratio);
}

ScaledFrame FrameInHost(QSize size)
{
    return Frame(QGuiApplication::primaryScreen(), QRect(QPoint(), size), 1); // an X window
}

QRect ScaledRect(const QRect& rect, int scale)
{
    return { rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale };
}

QRect WindowRect(const QRect& device, int ratio)
{
    // Floor, since integer division would round -3 / 2 to -1 and lose the unit at -2.
    const auto down = [ratio](int n) { return static_cast<int>(std::floor(static_cast<double>(n) / ratio)); };
    const auto up = [ratio](int n) { return static_cast<int>(std::ceil(static_cast<double>(n) / ratio)); };
    // This corner is inclusive, hence the -1: x 3, width 5 at ratio 2 gives units 1 to 3.
    return QRect(QPoint(down(device.x()), down(device.y())),
        QPoint(up(device.x() + device.width()) - 1, up(device.y() + device.height()) - 1));
}

} // namespace zomka
