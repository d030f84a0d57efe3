#pragma once
// The system's half of the settings store: where the file lives, and making
// its folder before a save.
#include <filesystem>

namespace zomka {

void MakeSettingsFolder(const std::filesystem::path& folder);

// The user's home: $HOME when it is absolute, else the password file's.
std::filesystem::path HomeFolder();

} // namespace zomka
