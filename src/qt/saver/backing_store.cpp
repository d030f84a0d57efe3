#include "backing_store.h"

#include "qt/runtime/qt_rect.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>

namespace zomka {

std::optional<Surface> BackingStoreOf(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    // Opaque 0xFFRRGGBB pixels either way; anything else would need converting.
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return std::nullopt;
    // The painter maps the widget's coordinates onto the store's pixels; on a
    // Wayland output at scale 2 each of them is two pixels wide.
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = image->devicePixelRatio();
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio)
        return std::nullopt;
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    if (!QRect(QPoint(), image->size()).contains(QRect(offset, size)))
        return std::nullopt;
    const Surface store { reinterpret_cast<std::uint32_t*>(image->bits()), image->width(), image->height(),
        static_cast<int>(image->bytesPerLine() / 4) };
    return Part(store, ToPixelRect(QRect(offset, size)));
}

} // namespace zomka
