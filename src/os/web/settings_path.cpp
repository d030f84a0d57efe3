// Where the page keeps its settings: one item of the browser's storage under
// the program's name, as %APPDATA%\zomka1\ZOMKA.INI on Windows.
#include "os/settings_path.h"

namespace zomka {

// Storage has no folders: the file's path, "zomka1/ZOMKA.INI", is its key.
std::filesystem::path SettingsFolder()
{
    return "zomka1";
}

// Storage has no folders.
void MakeSettingsFolder(const std::filesystem::path&)
{
}

} // namespace zomka
