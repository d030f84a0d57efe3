#include "scale.h"

#include <algorithm>
#include <cmath>

namespace zomka {
namespace {

// A positive decimal number, digits with an optional fraction ("1.5"), read
// without the C library's locale: from_chars for double is missing from some
// standard libraries (the web build's).
std::optional<double> Number(std::string_view text)
{
    double digits = 0; // all of them, as one whole number
    double divisor = 1;
    bool point = false;
    bool any = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
        if (point)
            divisor *= 10;
        any = true;
    }
    const double value = digits / divisor;
    if (!any || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

int IntegerScale(double ratio, int width, int height)
{
    const int nearest = std::isfinite(ratio) ? static_cast<int>(std::ceil(ratio - 0.5)) : 1;
    const int largest = std::max(1, std::min(width / SmallestFrameWidth, height / SmallestFrameHeight));
    return std::clamp(nearest, 1, largest);
}

std::optional<double> ScreenFactor(std::string_view factors, std::string_view name, int index)
{
    int position = 0;
    while (!factors.empty()) {
        const std::size_t end = factors.find(';');
        const std::string_view entry = factors.substr(0, end);
        factors = end == std::string_view::npos ? std::string_view() : factors.substr(end + 1);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos) {
            if (entry.substr(0, equals) == name)
                return Number(entry.substr(equals + 1));
        } else if (position == index) {
            return Number(entry);
        }
        ++position;
    }
    return std::nullopt;
}

} // namespace zomka
