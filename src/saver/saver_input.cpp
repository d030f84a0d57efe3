#include "saver_input.h"

#include "platform/rounding.h"

#include <cstdlib>

namespace zomka {

bool SaverInput::Form_MouseMove(double X, double Y)
{
    constexpr int Tolerance = 2; // a one-pixel jolt of the desk leaves the saver running
    if (MouseSeen && (std::abs(X - LastMouseX) > Tolerance || std::abs(Y - LastMouseY) > Tolerance))
        return true;
    LastMouseX = NearestInt16(X);
    LastMouseY = NearestInt16(Y);
    MouseSeen = true;
    return false;
}

} // namespace zomka
