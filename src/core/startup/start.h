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

// The one-copy lock of the saver and the dialog (one per host window in hack mode).
inline constexpr const char* SaverLockName = "zomka1";

enum class StartMode { Configure, Saver };

// "/c" exactly configures; every other command line runs the saver.
constexpr StartMode ModeFor(std::string_view commandText)
{
    return commandText == "/c" ? StartMode::Configure : StartMode::Saver;
}

} // namespace zomka
