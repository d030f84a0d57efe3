/*
 * Converts text between the two encodings in two passes, one to measure and one to fill.
 */
#pragma once
// Our texts are UTF-8; Windows' wide functions take UTF-16.
#include <windows.h>

#include <string>
#include <string_view>

namespace zomka {

inline std::wstring Utf16(std::string_view utf8)
{
    // The size is passed explicitly, so no terminator is counted: the two bytes of U+00E9 give
    // length 1, and empty input gives 0 and an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

inline std::string Utf8(std::wstring_view wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace zomka
