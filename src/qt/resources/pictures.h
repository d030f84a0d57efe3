#pragma once
// The embedded pictures, looked up by the design tables' names for them.
// Images come as opaque Format_RGB32 so masked raster copies (AND, then OR)
// give exact colours.
#include "core/resources/design.h"
#include "core/startup/run/saver_run.h"

#include <QIcon>
#include <QImage>

#include <map>

namespace zomka {

// A bitmap picture; a null image for an icon or Picture::NoPicture.
QImage PictureImage(Picture picture);

// An icon picture; a null icon for a bitmap or Picture::NoPicture.
QIcon PictureIcon(Picture picture);

// The pictures a run draws from, kept for it.
class RunImages {
public:
    RunImages();
    const RunPictures& pictures() const { return pictures_; }

private:
    std::map<Picture, QImage> images_;
    RunPictures pictures_;
};

} // namespace zomka
