/*
 * Checks the conversion of a double to the 16-bit range, with ties, values out of range, infinity
 * and NaN.
 */
#include "core/runtime/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace zomka {
namespace {

TEST(NearestInt16, RoundsHalvesToEvenAndSaturates)
{
    // Ties go to the even neighbour, so 0.5 and 2.5 go down to 0 and 2 while 1.5 goes up to 2. NaN
    // has no nearest value and gives 0.
    const std::pair<double, int> cases[] = {
        { 0.0, 0 },
        { 213.333, 213 },
        { 228.333, 228 },
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { 32767.4, 32767 },
        { 40000.0, 32767 },
        { 1e300, 32767 },
        { -40000.0, -32768 },
        { -1e300, -32768 },
        { std::numeric_limits<double>::infinity(), 32767 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(NearestInt16(value), expected) << value;
}

} // namespace
} // namespace zomka
