/*
 * Reads the idle delay as the gsettings command prints it, and words a notice when that delay ends
 * no later than the launcher's own time.
 */
#include "gnome_idle_delay.h"

#include "idle_minutes.h"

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
    // from_chars stops at the first character it cannot use, so "uint32 300s" is refused only by
    // the check on `end`.
    if (error != std::errc() || end != printed.data() + printed.size() || printed.empty())
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

std::string BlankComesFirst(std::chrono::seconds idleDelay, std::chrono::milliseconds idleTime)
{
    // Equal times count: 300 seconds against 300,000 milliseconds gives the sentence.
    if (idleDelay.count() == 0 || idleDelay > idleTime)
        return {};
    return "zomka1: GNOME blanks the screen after " + MinutesText(idleDelay)
        + " idle minutes (org.gnome.desktop.session " + "idle-delay), no later than the saver's "
        + MinutesText(idleTime) + "; the launcher runs anyway.";
}

} // namespace zomka
