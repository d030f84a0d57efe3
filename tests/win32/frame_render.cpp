// frame_render: the saver window's frame with no window, for comparing with
// zomka-render. The sheet comes from zomka1.scr's resources and the frame is
// the window's, a DIB section the session paints into, ticked as the window's
// clock ticks it; the pixels go to standard output as raw RGB, rows top-down.
//   frame_render WxH SCALE SEED TICKS R,G,B ghost|noghost
#include "win32/resources/pictures.h"
#include "win32/saver/parade_frame.h"
#include "core/runtime/colour_value.h"
#include "core/saver/saver_session.h"
#include "win32/runtime/resource_ids.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring ScrPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"zomka1.scr";
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zomka;
    int width = 0, height = 0, red = 0, green = 0, blue = 0;
    if (argc != 7 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2
        || std::sscanf(argv[5], "%d,%d,%d", &red, &green, &blue) != 3) {
        std::fputs("usage: frame_render WxH SCALE SEED TICKS R,G,B ghost|noghost\n", stderr);
        return 2;
    }
    const int scale = std::stoi(argv[2]);
    const std::uint64_t seed = std::stoull(argv[3]);
    const int ticks = std::stoi(argv[4]);
    const bool ghost = std::string(argv[6]) == "ghost";

    // As an image, so only its resources are read: no code of it runs.
    HMODULE scr = LoadLibraryExW(ScrPath().c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ResourcePixels sheet = scr ? LoadResourcePixels(scr, IDB_MARCHER_SHEET) : ResourcePixels {};
    if (sheet.bits.empty()) {
        std::fputs("frame_render: no marcher sheet in zomka1.scr\n", stderr);
        return 1;
    }
    constexpr int interval = 150;
    UniformRandom random(seed);
    ParadeFrame frame(width, height);
    if (!frame.made())
        return 1;
    SaverSession session({ sheet.view(), ToPixel(ColourValue(red, green, blue)), ghost, interval }, random,
        ShapeOn(ScaleScreen(width, height, scale)), 0, frame.pixels());
    for (int tick = 1; tick <= ticks; ++tick)
        session.Tick(std::int64_t { tick } * interval * 1'000'000);

    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    const Surface& pixels = frame.pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels.bits[static_cast<std::size_t>(y) * pixels.stride + x];
            rgb.push_back(static_cast<unsigned char>(pixel >> 16));
            rgb.push_back(static_cast<unsigned char>(pixel >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel));
        }
    }
    _setmode(_fileno(stdout), _O_BINARY);
    return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
