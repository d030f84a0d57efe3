// icon-png OUT.png: the program icon as the PNG that desktops look up in the
// icon theme, pixel for pixel.
#include "pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: icon-png OUT.png\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // a build step has no display
    QGuiApplication app(argc, argv);
    const QImage image = zomka::PictureIcon(zomka::Picture::ProgramIcon).pixmap(QSize(32, 32)).toImage();
    if (image.size() != QSize(32, 32) || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "icon-png: cannot write a 32x32 icon to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
