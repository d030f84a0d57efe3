// zomka-render: runs the parade with no window and writes its frames as PNG
// files, for looking at the animation and for comparing runs.
#include "render_options.h"

#include "core/runtime/colour.h"
#include "core/runtime/random_source.h"
#include "qt/resources/pictures.h"
#include "qt/saver/image_surface.h"
#include "core/saver/saver_session.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = write(fd, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// A file that is there replaced only once the new one is whole: a failed write
// (a full disk) leaves the old picture as it was and no part of the new one.
// A file that is no regular file (/dev/stdout) is written into.
bool WriteFile(const std::string& path, const QByteArray& bytes)
{
    struct stat existing { };
    const bool there = stat(path.c_str(), &existing) == 0;
    if (there && !S_ISREG(existing.st_mode)) {
        const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool written = fd >= 0 && WriteAll(fd, bytes);
        return fd >= 0 && close(fd) == 0 && written;
    }
    std::error_code unresolved;
    std::filesystem::path target = std::filesystem::canonical(path, unresolved); // a link keeps leading there
    if (unresolved)
        target = path;
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const mode_t umask = ::umask(0);
    ::umask(umask);
    const bool made = fchmod(fd, there ? existing.st_mode & 07777 : 0666 & ~umask) == 0 && WriteAll(fd, bytes);
    const bool closed = close(fd) == 0;
    if (made && closed && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}

// Encoded first and written here, so that a failed write is seen: an image
// writer's own file reports success before its last flush.
bool Save(const QImage& image, const std::string& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "zomka-render: cannot encode %s\n", path.c_str());
        return false;
    }
    const bool written = WriteFile(path, png);
    if (!written)
        std::fprintf(stderr, "zomka-render: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return written;
}

// Any interval would do: the renderer's time is its count of ticks.
constexpr int RenderIntervalMs = 150;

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
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("%s\n", RenderUsage);
        std::printf(RenderHelp, MaxRenderSide);
        return 0;
    }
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
    // The screen and the form are one size here: the figures wrap at its width.
    // The session paints every tick into the image; its clock is the tick count.
    const SaverLook look { SurfaceOf(sheet), backdrop, options->ghost, RenderIntervalMs };
    SaverSession session(
        look, random, ShapeOn(ScaleScreen(options->width, options->height, options->scale)), 0, SurfaceOf(image));
    for (int tick = 1; tick <= options->ticks; ++tick) {
        session.Tick(std::int64_t { tick } * RenderIntervalMs * 1'000'000);
        if (!options->outDir.empty() && !Save(image, FramePath(options->outDir, tick)))
            return 1;
    }
    if (!options->out.empty() && !Save(image, options->out))
        return 1;
    return 0;
}
