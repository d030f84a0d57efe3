#pragma once
// The system's half of the settings store: the folder the settings file lives
// in, and making it before a save.
#include <filesystem>

namespace zomka {

// POSIX: $XDG_CONFIG_HOME, or ~/.config; a relative folder in either variable
// is ignored, as it would move with the folder we started in. Windows:
// %APPDATA%\zomka1. The page: "zomka1", the start of a storage key.
std::filesystem::path SettingsFolder();

void MakeSettingsFolder(const std::filesystem::path& folder);

// The user's home: $HOME when it is absolute, else the password file's.
std::filesystem::path HomeFolder();

} // namespace zomka
