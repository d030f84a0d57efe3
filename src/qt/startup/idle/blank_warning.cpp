/*
 * Finds the desktop's own blank that would beat the saver and tells the user about it.
 * BlankWarning gathers GNOME's delay from a command and KDE's from its settings files, keeps the
 * earlier and has it put into words. NotifyOncePerLogin then sends that sentence over the session
 * bus and, once the service has answered, stores it in a file that silences repeats.
 */
#include "blank_warning.h"

#include "bus_names.h"
#include "core/startup/idle/desktop_blank.h"
#include "core/startup/idle/gnome_idle_delay.h"
#include "core/startup/idle/kde_screen_off.h"
#include "os/settings_path.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace zomka {
namespace {

// Remembers, for this login, the warning last notified.
constexpr const char* NotifiedFile = "zomka1-blank-warned";
constexpr std::string_view SaidBy = "zomka1: "; // the notification names its sender itself

// Compares whole entries of the colon-separated list, case included. An unset variable is an empty
// list and matches nothing.
bool Names(std::string_view desktop)
{
    const char* current = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view names = current ? current : "";
    while (!names.empty()) {
        const std::size_t colon = names.find(':');
        if (names.substr(0, colon) == desktop)
            return true;
        // With "ubuntu:GNOME" the colon is at 6, so 7 characters go and "GNOME" is compared next;
        // the last entry has no colon and empties the list, which ends the loop.
        names.remove_prefix(colon == std::string_view::npos ? names.size() : colon + 1);
    }
    return false;
}

// Nothing means the file could not be opened; an empty file gives an empty string, which callers
// can tell apart.
std::optional<std::string> Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// None without gsettings (or GNOME's schemas), and where GNOME never blanks.
std::optional<DesktopBlank> GnomeBlank()
{
    // popen starts a shell, so a missing gsettings shows up as empty output rather than a null
    // stream; the shell's complaint is discarded with stderr.
    FILE* gsettings = popen((std::string(IdleDelayCommand) + " 2>/dev/null").c_str(), "r");
    if (!gsettings)
        return std::nullopt;
    char printed[64] = {};
    const std::size_t length = std::fread(printed, 1, sizeof printed - 1, gsettings);
    pclose(gsettings);
    const auto delay = ParseIdleDelay(std::string_view(printed, length));
    if (!delay || delay->count() == 0)
        return std::nullopt;
    return DesktopBlank { BlankSetting::GnomeIdleDelay, *delay };
}

std::optional<DesktopBlank> KdeBlankOfThisUser(bool onlyWhereSet)
{
    const std::filesystem::path config = SettingsFolder();
    const std::optional<std::string> profiles = Contents(config / KdePowerProfilesFile);
    // Guards the case where the desktop is unknown: without a power profile file, KDE is left out
    // instead of being judged with no settings.
    if (onlyWhereSet && !profiles)
        return std::nullopt;
    const std::optional<std::string> locker = Contents(config / KdeScreenLockerFile);
    return KdeBlank(profiles, locker);
}

std::filesystem::path NotifiedPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset or relative folder gives an empty path, which turns the remembering off: the
    // warning is then notified on each call.
    return runtime && runtime[0] == '/' ? std::filesystem::path(runtime) / NotifiedFile : std::filesystem::path();
}

} // namespace

std::string BlankWarning(BlankCheck check, std::chrono::milliseconds idleTime)
{
    const bool named = std::getenv("XDG_CURRENT_DESKTOP") != nullptr;
    const bool anywhere = check == BlankCheck::Autostart && !named;
    std::optional<DesktopBlank> first;
    if (check == BlankCheck::LauncherOnGnome || Names("GNOME") || anywhere)
        first = GnomeBlank();
    // KDE replaces GNOME's result only when strictly earlier: at 300 s against 600 s it wins, at
    // equal times GNOME's stays.
    if (Names("KDE") || anywhere)
        if (const auto kde = KdeBlankOfThisUser(anywhere); kde && (!first || kde->after < first->after))
            first = kde;
    return first ? BlankComesFirst(*first, idleTime) : std::string();
}

void NotifyOncePerLogin(const std::optional<QDBusConnection>& bus, const std::string& warning)
{
    const std::filesystem::path notified = NotifiedPath();
    // The whole text is compared, so a warning that has changed within the same login is notified
    // again.
    if (!bus || warning.empty() || (!notified.empty() && Contents(notified) == warning))
        return;
    const std::string body = warning.starts_with(SaidBy) ? warning.substr(SaidBy.size()) : warning;
    QDBusMessage notify
        = QDBusMessage::createMethodCall(bus::Notifications, bus::NotificationsPath, bus::Notifications, "Notify");
    // The argument types must match the Notify signature: 0u is an unsigned id meaning that no
    // earlier notification is replaced, and -1 leaves the display time to the server.
    notify << QString("zomka1") << 0u << QString("zomka1") << QString("The screen saver never shows")
           << QString::fromStdString(body) << QStringList() << QVariantMap() << -1;
    auto* reply = new QDBusPendingCallWatcher(bus->asyncCall(notify), QCoreApplication::instance());
    // The captures are copies because the reply arrives from the event loop after this function
    // has returned.
    QObject::connect(reply, &QDBusPendingCallWatcher::finished, [reply, notified, warning] {
        // On an error nothing is stored, so a later launcher in this login tries again.
        if (!reply->isError() && !notified.empty())
            std::ofstream(notified, std::ios::binary | std::ios::trunc) << warning;
        reply->deleteLater();
    });
}

} // namespace zomka
