#include "os/settings_path.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka {

fs::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute())
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

fs::path SettingsFolder()
{
    // A relative $XDG_CONFIG_HOME is invalid and must be ignored; so is a
    // relative $HOME, which would put the file under the current folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && fs::path(config).is_absolute())
        return config;
    return HomeFolder() / ".config";
}

// Missing folders are made private (0700), as the XDG rules ask of the
// configuration folder.
void MakeSettingsFolder(const fs::path& folder)
{
    std::error_code error;
    if (folder.empty() || fs::exists(folder, error))
        return;
    MakeSettingsFolder(folder.parent_path());
    ::mkdir(folder.c_str(), 0700);
}

} // namespace zomka
