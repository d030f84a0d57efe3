#pragma once
// Our profile ("INI") file functions. Section names, keys and values are bytes:
// names match ignoring ASCII case and byte for byte otherwise.
#include "os/profile_write_result.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zomka {

// The key's value read as a signed 16-bit integer (an optional minus sign and
// decimal digits; "65535" reads as -1), or nDefault when the file, the section
// or the key is missing or the value has no digits. Never creates the file.
int GetPrivateProfileInt(
    std::string_view section, std::string_view key, int nDefault, const std::filesystem::path& file);

struct ProfileString {
    std::string section, key, value;
};

// Stores each entry in turn, as that many single writes would, and replaces
// the file once: a reader, a crash or a kill sees the old file or the new one.
// A link is followed to the file it names, which is replaced; the replacement
// keeps the file's owner, group and mode (a new file is 0644).
ProfileWriteResult WritePrivateProfileStrings(
    std::span<const ProfileString> entries, const std::filesystem::path& file);

// Stores `value` under `key`: replaces the key's line in place or appends it at
// the end of the section, creating the section or the file when missing. Every
// other byte of the file is kept. Returns false when nothing could be written.
bool WritePrivateProfileString(
    std::string_view section, std::string_view key, std::string_view value, const std::filesystem::path& file);

} // namespace zomka
