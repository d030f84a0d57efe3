#pragma once
// Our profile ("INI") file functions. Section names, keys and values are bytes:
// names match ignoring ASCII case and byte for byte otherwise.
#include <filesystem>
#include <string_view>

namespace zomka {

// The key's value read as a signed 16-bit integer (an optional minus sign and
// decimal digits; "65535" reads as -1), or nDefault when the file, the section
// or the key is missing or the value has no digits.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int nDefault,
    const std::filesystem::path& file);

// Stores `value` under `key`: replaces the key's line in place or appends it at
// the end of the section, creating the section or the file when missing. Every
// other byte of the file is kept. The file is replaced whole or not at all.
// Returns false when nothing could be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
    const std::filesystem::path& file);

} // namespace zomka
