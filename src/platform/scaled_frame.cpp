#include "scaled_frame.h"

#include "desktop_scale.h"
#include "scale.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace zomka {
namespace {

// The frame's screen is one of whole scaled pixels, in twips: what is left
// over at the right and the bottom is not part of it.
ScaledFrame Frame(const QScreen* screen, const QRect& device)
{
    ScaledFrame frame;
    frame.device = device;
    frame.scale = IntegerScale(DesktopRatio(screen), device.width(), device.height());
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96;
    frame.screen.TwipsPerPixelX = TwipsPerPixelAt(dpiX / frame.scale);
    frame.screen.TwipsPerPixelY = TwipsPerPixelAt(dpiY / frame.scale);
    frame.screen.Width = PixelsToTwips(device.width() / frame.scale, frame.screen.TwipsPerPixelX);
    frame.screen.Height = PixelsToTwips(device.height() / frame.scale, frame.screen.TwipsPerPixelY);
    return frame;
}

} // namespace

ScaledFrame FrameOn(const QScreen* screen)
{
    return Frame(screen, screen ? screen->geometry() : QRect());
}

ScaledFrame FrameInHost(QSize size)
{
    return Frame(QGuiApplication::primaryScreen(), QRect(QPoint(), size));
}

QRect ScaledRect(const QRect& rect, int scale)
{
    return { rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale };
}

QRect DeviceRect(const ScaledFrame& frame, const QRect& rect)
{
    return ScaledRect(rect, frame.scale).translated(frame.device.topLeft());
}

} // namespace zomka
