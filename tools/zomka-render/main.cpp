// zomka-render: runs the parade with no window and writes its frames as PNG
// files, for looking at the animation and for comparing runs.
#include "render_options.h"

#include "platform/colour.h"
#include "platform/random_source.h"
#include "resources/art/pictures.h"
#include "saver/image_surface.h"
#include "saver/parade_stage.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace {

bool Save(const QImage& image, const std::string& path)
{
    if (image.save(QString::fromStdString(path), "PNG"))
        return true;
    std::fprintf(stderr, "zomka-render: cannot write %s\n", path.c_str());
    return false;
}

std::string FramePath(const std::string& dir, int tick)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", tick);
    return (std::filesystem::path(dir) / name).string();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zomka;
    const auto options = ParseRenderOptions({ argv + 1, argv + argc });
    if (!options) {
        std::fprintf(stderr, "%s\n", RenderUsage);
        return 2;
    }
    if (!options->outDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options->outDir, error);
        if (error) {
            std::fprintf(stderr, "zomka-render: cannot make %s\n", options->outDir.c_str());
            return 1;
        }
    }

    QImage sheet = PictureImage(Picture::MarcherSheet);
    QImage image(options->width, options->height, QImage::Format_RGB32);
    const std::uint32_t backdrop = ToPixel(RGB(options->red, options->green, options->blue));
    UniformRandom random(options->seed);
    // The screen and the form are one size here: W = W0 = width, H = height,
    // in whole pixels of the parade.
    const double width = options->width / options->scale;
    const double height = options->height / options->scale;
    ParadeStage stage(image.width(), image.height(), SurfaceOf(sheet), backdrop, random, { width, width, height },
        options->ghost, options->scale);

    const bool ran = RunTicks(stage, options->ticks, [&](int tick) {
        if (options->outDir.empty())
            return true;
        PaintWhole(stage, SurfaceOf(image));
        return Save(image, FramePath(options->outDir, tick));
    });
    if (!ran)
        return 1;
    PaintWhole(stage, SurfaceOf(image));
    if (!options->out.empty() && !Save(image, options->out))
        return 1;
    return 0;
}
