// The screen saver's command lines in Windows' convention.
#include "core/startup/scr_command_line.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using zomka::ScrMode;

TEST(CommandLine, WindowsConvention)
{
    struct Case {
        const wchar_t* line;
        ScrMode mode;
        std::uint64_t window;
    };
    // The letter counts in either case, but only when the end, a colon or a blank follows it, so
    // /cx and /preview fall through to the saver like any other text. What comes after must be
    // digits throughout; 12x and -5 give no window. /c then still opens the settings, with window
    // 0, whereas /p without a window other than 0 goes quiet. /s drops its number. The largest
    // window taken is 2^64 - 1.
    const Case cases[] = {
        { L"", ScrMode::Settings, 0 },
        { L"   ", ScrMode::Settings, 0 },
        { L"/c", ScrMode::Settings, 0 },
        { L"/C", ScrMode::Settings, 0 },
        { L"/c:1234", ScrMode::Settings, 1234 },
        { L"/C:1234", ScrMode::Settings, 1234 },
        { L"/c 1234", ScrMode::Settings, 1234 },
        { L"  /c   987", ScrMode::Settings, 987 },
        { L"/c:notanumber", ScrMode::Settings, 0 },
        { L"/c:18446744073709551615", ScrMode::Settings, 18446744073709551615u },
        { L"/c:18446744073709551616", ScrMode::Settings, 0 }, // beyond 64 bits: no owner
        { L"/p 5678", ScrMode::Preview, 5678 },
        { L"/P:5678", ScrMode::Preview, 5678 },
        { L"/p\t42", ScrMode::Preview, 42 },
        { L"/p", ScrMode::Quiet, 0 },
        { L"/p 0", ScrMode::Quiet, 0 },
        { L"/p -5", ScrMode::Quiet, 0 },
        { L"/p 12x", ScrMode::Quiet, 0 },
        { L"/a", ScrMode::Quiet, 0 },
        { L"/A 1234", ScrMode::Quiet, 0 },
        { L"/s", ScrMode::Saver, 0 },
        { L"/S", ScrMode::Saver, 0 },
        { L"/s 1234", ScrMode::Saver, 0 },
        { L"/x", ScrMode::Saver, 0 },
        { L"/cx", ScrMode::Saver, 0 },
        { L"/preview 12", ScrMode::Saver, 0 },
        { L"-c", ScrMode::Saver, 0 },
        { L"c", ScrMode::Saver, 0 },
        { L"/", ScrMode::Saver, 0 },
        { L"hello", ScrMode::Saver, 0 },
    };
    for (const Case& c : cases) {
        const zomka::ScrCommand command = zomka::ParseCommandLine(c.line);
        // Narrowed one character at a time for the failure message; the rows are plain ASCII, so
        // nothing is lost.
        const std::string what(c.line, c.line + std::wcslen(c.line));
        EXPECT_EQ(command.mode, c.mode) << '"' << what << '"';
        EXPECT_EQ(command.window, c.window) << '"' << what << '"';
    }
}

} // namespace
