/*
 * Finds the earlier of two idle times in the text of KDE's two settings files. KdeBlank fetches
 * each value with KConfigValue, turns it into a number or a truth value, and hands the times to a
 * lambda that keeps the smallest one above zero. The views KConfigValue returns point into the
 * text it was given, so that text must outlive them.
 */
#include "kde_screen_off.h"

#include <array>
#include <charconv>

namespace zomka {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::minutes DefaultLockTimeout = 5min;

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole text has to be a number of zero or more: "5min", "-1" and a number too large for a
// long all give none, which KdeBlank treats like a key that is not set.
std::optional<long> Number(std::optional<std::string_view> text)
{
    long value = 0;
    if (!text || text->empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0)
        return std::nullopt;
    return value;
}

// As KConfig reads a boolean; none for anything else.
std::optional<bool> Truth(std::optional<std::string_view> text)
{
    if (!text)
        return std::nullopt;
    for (std::string_view yes : std::array { "true", "on", "yes", "1" })
        if (*text == yes)
            return true;
    for (std::string_view no : std::array { "false", "off", "no", "0" })
        if (*text == no)
            return false;
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> KConfigValue(std::string_view text, std::string_view group, std::string_view key)
{
    bool inGroup = false;
    std::optional<std::string_view> value;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            // The whole header line is compared, so "[AC]" does not open "[AC][DPMSControl]", and
            // a group that comes twice in the file is read both times.
            inGroup = line == group;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        std::string_view name = Trimmed(line.substr(0, equals));
        if (const std::size_t flags = name.find("[$"); flags != std::string_view::npos)
            name = Trimmed(name.substr(0, flags)); // "[$i]", immutable: the value is the same
        if (name == key)
            value = Trimmed(line.substr(equals + 1)); // the last one counts
    }
    return value;
}

std::optional<DesktopBlank> KdeBlank(
    std::optional<std::string_view> powerProfiles, std::optional<std::string_view> screenLocker)
{
    std::optional<DesktopBlank> first;
    const auto consider = [&first](BlankSetting setting, std::chrono::seconds after) {
        // Zero drops out here, and at a tie the setting considered first stays.
        if (after.count() > 0 && (!first || after < first->after))
            first = DesktopBlank { setting, after };
    };
    if (powerProfiles)
        if (const auto seconds = Number(KConfigValue(*powerProfiles, "[AC][DPMSControl]", "idleTime")))
            consider(BlankSetting::KdeScreenEnergySaving, std::chrono::seconds(*seconds));
    const std::string_view locker = screenLocker.value_or("");
    // An Autolock that is missing, or no boolean known to Truth, counts as on.
    if (Truth(KConfigValue(locker, "[Daemon]", "Autolock")).value_or(true)) {
        const std::optional<long> minutes = Number(KConfigValue(locker, "[Daemon]", "Timeout"));
        // With idleTime=600 and Timeout=5 the lock comes at 300 s and replaces the 600 s of the
        // screen. An unreadable Timeout takes the default.
        consider(BlankSetting::KdeScreenLocking, minutes ? std::chrono::minutes(*minutes) : DefaultLockTimeout);
    }
    return first;
}

} // namespace zomka
