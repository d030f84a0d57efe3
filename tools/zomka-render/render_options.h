#pragma once
// The renderer's command line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zomka {

inline constexpr const char* RenderUsage = "usage: zomka-render --size WxH --ticks N --seed S [--ghost] "
                                           "[--backdrop R,G,B] [--scale N] (--out FILE.png | --out-dir DIR)";
// Larger than any screen; much larger images take gigabytes (32767 x 32767 took 4.7 GB).
inline constexpr int MaxRenderSide = 16384;

// Printed by --help after the usage line, with MaxRenderSide for %d.
inline constexpr const char* RenderHelp
    = "Runs the parade on a screen of W x H pixels (each side 1 to %d) for N ticks from the\n"
      "random seed S and writes the last frame to FILE.png, or every frame to DIR/frame-0001.png on.\n"
      "  --ghost              the ghost parade\n"
      "  --backdrop R,G,B     the backdrop colour, each part 0 to 255 (the settings' default otherwise)\n"
      "  --scale N            each pixel of the parade as N x N pixels of the image (1 to 8; W x H stay\n"
      "                       the image's size)\n"
      "  --help               this text\n";

struct RenderOptions {
    int width = 0;
    int height = 0;
    int ticks = 0;
    std::uint64_t seed = 0;
    bool ghost = false;
    int scale = 1; // each pixel of the parade as N x N pixels of the image
    int red = 0;
    int green = 0;
    int blue = 0;
    std::string out;    // the image after the last tick
    std::string outDir; // every frame, frame-0001.png on
};

// The options after the program's name, or nothing when they are not a valid
// command line. The backdrop defaults to the settings' default colour.
std::optional<RenderOptions> ParseRenderOptions(std::span<const char* const> args);

} // namespace zomka
