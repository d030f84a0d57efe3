/*
 * Turns a picture's name into an embedded resource path and loads it as an image or an icon;
 * asking for the wrong kind gives a null result.
 */
#include "pictures.h"

#include "core/resources/picture_files.h"

#include <QString>

namespace zomka {
namespace {

QString Resource(Picture picture)
{
    const std::string_view name = PictureFileName(picture);
    return QStringLiteral(":/pictures/") + QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QImage PictureImage(Picture picture)
{
    if (picture == Picture::NoPicture || IsIcon(picture))
        return {};
    return QImage(Resource(picture)).convertToFormat(QImage::Format_RGB32);
}

RunImages::RunImages()
    : pictures_(DesignPictures([this](Picture picture) {
        // Surface points into the QImage's own pixels, so the image must stay in images_, which is
        // declared before pictures_ and thus ready here. The stride counts pixels, not bytes.
        QImage& image = images_[picture] = PictureImage(picture);
        return Surface { reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4) };
    }))
{
}

QIcon PictureIcon(Picture picture)
{
    if (picture == Picture::NoPicture || !IsIcon(picture))
        return {};
    return QIcon(Resource(picture));
}

} // namespace zomka
