/*
 * Keeps the settings in one section of a profile file, whose path is worked out anew for each read
 * and write. ReadClamped adds a setting's range to a plain read; WriteSetting makes the folder
 * before it writes.
 */
#include "settings.h"

#include "platform/profile.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

fs::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // With HOME unset or empty, the user database names the folder.
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

// Missing folders are made private (0700), as the XDG rules ask of the
// configuration folder.
void MakeFolders(const fs::path& folder)
{
    std::error_code error;
    if (folder.empty() || fs::exists(folder, error))
        return;
    // Parents first, because mkdir makes one level only; the recursion ends at a folder that
    // exists or an empty path.
    MakeFolders(folder.parent_path());
    ::mkdir(folder.c_str(), 0700);
}

} // namespace

fs::path SettingsFilePath()
{
    // A relative $XDG_CONFIG_HOME is invalid and must be ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty value is not absolute either, so it also leads to the home folder.
    if (config && fs::path(config).is_absolute())
        return fs::path(config) / SettingsFileName;
    return HomeFolder() / ".config" / SettingsFileName;
}

std::int16_t ReadSetting(std::string_view key, std::int16_t nDefault)
{
    return static_cast<std::int16_t>(GetPrivateProfileInt(SettingsSection, key, nDefault, SettingsFilePath()));
}

int ReadClamped(const RangedSetting& setting)
{
    return setting.Clamp(ReadSetting(setting.key, setting.defaultValue));
}

void WriteSetting(std::string_view key, int value)
{
    const fs::path file = SettingsFilePath();
    MakeFolders(file.parent_path());
    WritePrivateProfileString(SettingsSection, key, std::to_string(value), file);
}

} // namespace zomka
