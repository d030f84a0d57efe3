#pragma once
// The system's half of the settings store: where the file lives, and making
// its folder before a save.
#include <filesystem>

namespace zomka {

void MakeSettingsFolder(const std::filesystem::path& folder);

} // namespace zomka
