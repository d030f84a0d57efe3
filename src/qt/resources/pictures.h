#pragma once
// The embedded pictures, looked up by the design tables' names for them.
// Images come as opaque Format_RGB32 so masked raster copies (AND, then OR)
// give exact colours.
#include "core/resources/design.h"

#include <QIcon>
#include <QImage>

namespace zomka {

// A bitmap picture; a null image for an icon or Picture::NoPicture.
QImage PictureImage(Picture picture);

// An icon picture; a null icon for a bitmap or Picture::NoPicture.
QIcon PictureIcon(Picture picture);

} // namespace zomka
