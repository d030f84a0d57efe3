#pragma once
// The profile ("INI") format as text, the same on every system: reading a
// key's value and storing one. Section names, keys and values are bytes: names
// match ignoring ASCII case and byte for byte otherwise. A UTF-8 byte-order
// mark at the start is no part of the first line.
#include <string>
#include <string_view>

namespace zomka {

// The key's value read as a signed 16-bit integer (an optional minus sign and
// decimal digits; "65535" reads as -1), or nDefault when the section or the key
// is missing or the value has no digits.
int ProfileInt(std::string_view text, std::string_view section, std::string_view key, int nDefault);

// The text with `value` stored under `key`: the key's line replaced in place or
// appended at the end of the section, the section created when missing. Every
// other byte is kept.
std::string WithProfileString(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// Line breaks would split the line, and an '=' in the key would move its end.
bool FitsOnOneLine(std::string_view section, std::string_view key, std::string_view value);

} // namespace zomka
