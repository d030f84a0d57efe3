#include "scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zomka {
namespace {

std::optional<double> Number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || !std::isfinite(value))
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
