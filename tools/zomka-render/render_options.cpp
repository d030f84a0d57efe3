/*
 * Turns the command line into a RenderOptions in one pass, or returns nothing at the first bad
 * argument, so a half-filled result never gets out. Numeric values go through ParseNumber,
 * directly or piece by piece through ParseList. Checks that involve several options wait until the
 * loop ends, so options may come in any order; a repeated one overrides the earlier.
 */
#include "render_options.h"

#include "core/startup/settings.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace zomka {
namespace {

// The whole text must be one number: "12a", "+5", an empty text and a value too large for Number
// all fail, and `value` then stays unchanged.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value, Number minimum, Number maximum)
{
    Number parsed {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// "AxB" or "A,B,C": numbers split at `separator`, each in [minimum, maximum].
template <std::size_t N>
bool ParseList(std::string_view text, char separator, int minimum, int maximum, int* (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // The last number takes all the remaining text, so "640x480" gives 640 and 480, while
        // "1x2x3" fails on "2x3".
        const std::size_t end = i + 1 < N ? text.find(separator) : text.size();
        if (end == std::string_view::npos || !ParseNumber(text.substr(0, end), *values[i], minimum, maximum))
            return false;
        text.remove_prefix(i + 1 < N ? end + 1 : end);
    }
    return true;
}

} // namespace

std::optional<RenderOptions> ParseRenderOptions(std::span<const char* const> args)
{
    RenderOptions options;
    options.red = uRed.defaultValue;
    options.green = uGreen.defaultValue;
    options.blue = uBlue.defaultValue;
    bool haveSize = false, haveTicks = false, haveSeed = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--ghost") {
            options.ghost = true;
            continue;
        }
        if (i + 1 == args.size())
            return std::nullopt;
        const std::string_view value = args[++i];
        // Stays false for an unknown name, which is how one is rejected.
        bool ok = false;
        if (name == "--size") {
            int* sides[] = { &options.width, &options.height };
            ok = haveSize = ParseList(value, 'x', 1, MaxRenderSide, sides);
        } else if (name == "--ticks") {
            // At the upper limit main's clock reaches 1.5e16, well within 64 bits.
            ok = haveTicks = ParseNumber(value, options.ticks, 0, 100'000'000);
        } else if (name == "--seed") {
            // The type is spelled out because the arguments alone would deduce conflicting ones.
            ok = haveSeed = ParseNumber<std::uint64_t>(value, options.seed, 0, UINT64_MAX);
        } else if (name == "--scale") {
            ok = ParseNumber(value, options.scale, 1, 8);
        } else if (name == "--backdrop") {
            int* components[] = { &options.red, &options.green, &options.blue };
            ok = ParseList(value, ',', 0, 255, components);
        } else if (name == "--out") {
            options.out = value;
            ok = !value.empty();
        } else if (name == "--out-dir") {
            options.outDir = value;
            ok = !value.empty();
        }
        if (!ok)
            return std::nullopt;
    }
    if (!haveSize || !haveTicks || !haveSeed || (options.out.empty() && options.outDir.empty()))
        return std::nullopt;
    if (options.width < options.scale || options.height < options.scale)
        return std::nullopt; // not one whole pixel of the parade
    return options;
}

} // namespace zomka
