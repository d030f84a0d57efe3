/*
 * Floods inward from the icon's four edges over white pixels and clears them, with a stack in
 * place of recursion.
 */
#include "clear_surround.h"

#include <QPoint>

#include <vector>

namespace zomka {

QImage WithClearSurround(const QImage& icon)
{
    // This format has an alpha channel, which the cleared pixels need.
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    std::vector<QPoint> pending;
    const auto reach = [&](int x, int y) {
        // A cleared pixel is no longer white, so it is pushed only once and the flood ends.
        if (image.rect().contains(x, y) && image.pixel(x, y) == white) {
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
            pending.emplace_back(x, y);
        }
    };
    for (int x = 0; x < image.width(); ++x) {
        reach(x, 0);
        reach(x, image.height() - 1);
    }
    for (int y = 0; y < image.height(); ++y) {
        reach(0, y);
        reach(image.width() - 1, y);
    }
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        reach(p.x() + 1, p.y());
        reach(p.x() - 1, p.y());
        reach(p.x(), p.y() + 1);
        reach(p.x(), p.y() - 1);
    }
    return image;
}

} // namespace zomka
