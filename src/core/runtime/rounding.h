#pragma once
#include <cmath>
#include <cstdint>

namespace zomka {

// A real number as the nearest 16-bit integer: halves go to the even neighbour
// (as the forms run time converts), values beyond the range saturate, NaN is 0.
inline std::int16_t NearestInt16(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(std::nearbyint(v));
}

} // namespace zomka
