// Where the page keeps its settings: one item of the browser's storage under
// the program's name, as %APPDATA%\zomka1\ZOMKA.INI on Windows.
#include "os/settings_path.h"
#include "core/startup/settings.h"

namespace zomka {

std::filesystem::path SettingsFilePath()
{
    return "zomka1/" + std::string(SettingsFileName); // the key as it is: storage has no folders
}

// Storage has no folders.
void MakeSettingsFolder(const std::filesystem::path&)
{
}

} // namespace zomka
