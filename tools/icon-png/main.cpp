// icon-png SIZE OUT.png: the program icon as a PNG for the desktops' icon
// theme, its white surround transparent, scaled up to SIZE (a whole multiple
// of 32) pixel for pixel.
#include "clear_surround.h"
#include "qt/resources/pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    constexpr int Side = 32;
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < Side || size % Side != 0) {
        std::fputs("usage: icon-png SIZE OUT.png (SIZE a multiple of 32)\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // a build step has no display
    QGuiApplication app(argc, argv);
    const QImage art = zomka::PictureIcon(zomka::Picture::ProgramIcon).pixmap(QSize(Side, Side)).toImage();
    if (art.size() != QSize(Side, Side)) {
        std::fputs("icon-png: the program icon is not 32x32\n", stderr);
        return 1;
    }
    const QImage image
        = zomka::WithClearSurround(art).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
