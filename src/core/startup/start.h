#pragma once
#include <string_view>

namespace zomka {

// How the program presents itself to a host: its description record, whose
// text after the colon is the saver's name.
inline constexpr std::string_view DescriptionRecord = "SCRNSAVE:ゾムカ君の行進";

constexpr std::string_view SaverName()
{
    return DescriptionRecord.substr(DescriptionRecord.find(':') + 1);
}

// The one-copy locks: one saver at a time (one per host window in hack mode),
// and one dialog, which may be open while a saver runs.
inline constexpr const char* SaverLockName = "zomka1";
inline constexpr const char* DialogLockName = "zomka1-setup";

enum class StartMode { Configure, Saver };

// "/c" exactly configures; every other command line runs the saver.
constexpr StartMode ModeFor(std::string_view commandText)
{
    return commandText == "/c" ? StartMode::Configure : StartMode::Saver;
}

} // namespace zomka
