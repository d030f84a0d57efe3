#pragma once
// Writes a ZOMKA.INI the way the dialog would, for tests that start from
// stored settings.
#include "scratch.h"
#include "core/startup/settings.h"

#include <string>
#include <utility>
#include <vector>

namespace zomka::test {

using SettingLines = std::vector<std::pair<std::string, std::string>>;

// "[section]" and one "key=value" line each, CRLF ended.
inline std::string SettingsFileText(const SettingLines& lines)
{
    std::string text = "[" + std::string(SettingsSection) + "]\r\n";
    for (const auto& [key, value] : lines)
        text += key + "=" + value + "\r\n";
    return text;
}

inline void WriteSettingsFile(const SettingLines& lines)
{
    std::filesystem::create_directories(SettingsFilePath().parent_path()); // %APPDATA%\zomka1 on Windows
    WriteBytes(SettingsFilePath(), SettingsFileText(lines));
}

} // namespace zomka::test
