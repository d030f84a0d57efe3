/*
 * Reads the delay from the command's printed text, accepting one unsigned number after the type
 * and nothing else but trailing newlines.
 */
#include "gnome_idle_delay.h"

#include <charconv>

namespace zomka {

std::optional<std::chrono::seconds> ParseIdleDelay(std::string_view printed)
{
    constexpr std::string_view Type = "uint32 ";
    if (!printed.starts_with(Type))
        return std::nullopt;
    printed.remove_prefix(Type.size());
    while (printed.ends_with('\n'))
        printed.remove_suffix(1);
    unsigned long seconds = 0;
    const auto [end, error] = std::from_chars(printed.data(), printed.data() + printed.size(), seconds);
    // from_chars stops at the first non-digit without an error, so the end is compared too: "300s"
    // is refused.
    if (error != std::errc() || end != printed.data() + printed.size() || printed.empty())
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

} // namespace zomka
