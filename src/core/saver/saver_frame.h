#pragma once
// The parade for the Windows front end. This header shares no names with
// <windows.h>, whose RGB, SRCCOPY and friends are macros: our platform layer
// stays behind it, in saver_frame.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zomka {

class ParadeStage;
class UniformRandom;

// Borrowed 32-bit pixels, 0xFFRRGGBB, rows top-down; `stride` in pixels.
struct FramePixels {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A colour value as Windows keeps it (red in the low byte) as a frame pixel.
std::uint32_t FramePixelOf(std::uint32_t colour);

// The whole-pixel scale for a frame of width x height device pixels on a
// monitor of `dpi` dots per inch (96 asks for none).
int FrameScale(int dpi, int width, int height);

// The parade on a frame of device pixels, drawn at `scale`; its figures wrap
// at the frame's width.
class SaverFrame {
public:
    // Paints the whole frame in the backdrop. Without a seed each run starts
    // the parade afresh.
    SaverFrame(const FramePixels& frame, const FramePixels& sheet, std::uint32_t backdropColour, bool ghostMode,
        int scale, std::optional<std::uint64_t> seed = std::nullopt);
    ~SaverFrame();
    SaverFrame(const SaverFrame&) = delete;
    SaverFrame& operator=(const SaverFrame&) = delete;

    // One tick: paints into the frame what changed, and says where.
    const std::vector<FrameRect>& Tick();

private:
    FramePixels frame_;
    std::unique_ptr<UniformRandom> random_;
    std::unique_ptr<ParadeStage> stage_;
    std::vector<FrameRect> changed_;
};

} // namespace zomka
