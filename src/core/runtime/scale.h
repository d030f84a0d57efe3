#pragma once
// Whole-pixel scaling on screens whose desktop asks for larger pixels: each
// pixel the saver draws becomes a block of scale x scale device pixels, so
// the pixel art stays crisp.
#include <optional>
#include <string_view>

namespace zomka {

// The original's screen: no scale may make the frame smaller than this.
inline constexpr int SmallestFrameWidth = 640;
inline constexpr int SmallestFrameHeight = 480;

// The nearest whole number to the desktop's ratio, halves rounding down (1.5
// is 1, 1.75 is 2), at least 1, and at most what keeps a frame of
// width x height device pixels from falling below 640 x 480.
int IntegerScale(double ratio, int width, int height);

// The factor QT_SCREEN_SCALE_FACTORS' text gives the screen `name`, the
// `index`th: either "name=factor;..." or "factor;..." by position.
std::optional<double> ScreenFactor(std::string_view factors, std::string_view name, int index);

} // namespace zomka
