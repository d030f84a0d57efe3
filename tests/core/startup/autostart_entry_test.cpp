/*
 * Pins down the text of a desktop autostart entry on three levels: the quoting of a single
 * argument, the refusal of program paths, and the finished entry with its Exec and TryExec lines.
 * An argument on the Exec line is escaped twice, first inside its quotes and then as a string
 * value, while TryExec takes the bare path with string escaping alone. Refusal and entry have to
 * agree, so the same table of paths drives both functions.
 */
#include "core/startup/idle/autostart_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace zomka {
namespace {

TEST(ExecArgument, QuotedAndEscapedAsDesktopEntriesAsk)
{
    // An empty optional means the argument cannot be written at all, as with a newline or a tab.
    // The empty string can be written, but only as a quoted pair, or the argument would vanish
    // from the line.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        { "/usr/libexec/zomka1/zomka1", "/usr/libexec/zomka1/zomka1" },
        { "0.5", "0.5" },
        { "/home/a b/zomka1", "\"/home/a b/zomka1\"" },
        { "/opt/it's", "\"/opt/it's\"" },
        { "/x/$HOME", "\"/x/\\\\$HOME\"" },     // \$ in the quotes, its backslash doubled as a string value
        { "/x/a\\b", "\"/x/a\\\\\\\\b\"" },     // one backslash is four
        { "/x/\"q\"", "\"/x/\\\\\"q\\\\\"\"" }, // a quote is \" in the quotes, then \\" as a string value
        { "/x/`id`", "\"/x/\\\\`id\\\\`\"" },
        { "/x/100%", "/x/100%%" }, // never a field code
        { "/x/~", "\"/x/~\"" },
        { "", "\"\"" },
        { "/x/a\nb", std::nullopt },
        { "/x/a\tb", std::nullopt },
    };
    for (auto [argument, expected] : cases)
        EXPECT_EQ(ExecArgument(argument), expected) << argument;
}

TEST(WhyNotStartable, WhatTheDesktopsReaderWouldRefuse)
{
    constexpr const char* Control = "holds a control character, which an Exec line cannot carry";
    constexpr const char* NotUtf8 = "is not UTF-8 text, the only text the desktop reads in an entry";
    constexpr const char* Percent
        = "holds a \"%\", which the desktop's reader keeps escaped when it looks for the program";
    // The path with a zero byte is given its length, 6, because a view made from the bare literal
    // would stop at "/x/a" and pass as valid.
    const std::pair<std::string_view, std::string> cases[] = {
        { "/usr/bin/zomka1", "" },
        { "zomka1", "" },
        { "/home/\xE3\x82\xBE\xE3\x83\xA0/zomka1", "" }, // ゾム
        { "/x/\xF0\x9F\x98\x80", "" },                      // four bytes
        { "/x/\xF4\x8F\xBF\xBF", "" },                      // the last code point
        { "/x/a\\b $`'\"~", "" },
        { "/x/\xFF/zomka1", NotUtf8 },
        { "/x/\x82\xBE", NotUtf8 },         // a Shift-JIS name
        { "/x/\xC0\xAF", NotUtf8 },         // an overlong "/"
        { "/x/\xE0\x80\xAF", NotUtf8 },     // overlong in three
        { "/x/\xED\xA0\x80", NotUtf8 },     // a surrogate
        { "/x/\xF4\x90\x80\x80", NotUtf8 }, // past U+10FFFF
        { "/x/\xE3\x82", NotUtf8 },         // cut short
        { "/x/100%", Percent },
        { "/x/%u", Percent },
        { "/x/a\nb", Control },
        { std::string_view("/x/a\0b", 6), Control },
    };
    for (const auto& [program, expected] : cases) {
        EXPECT_EQ(WhyNotStartable(program), expected) << program;
        // An entry exists exactly when there is no complaint, so a caller that gets none can ask
        // WhyNotStartable for the reason.
        EXPECT_EQ(AutostartEntry(program, "10").has_value(), expected.empty()) << program;
    }
}

TEST(AutostartEntry, CarriesTheProgramItsMinutesAndTheSaversOptions)
{
    const std::vector<std::string> options { "--ghost", "--backdrop", "10,120,230" };
    const std::optional<std::string> entry = AutostartEntry("/home/a b/zomka1", "0.5", options);
    ASSERT_TRUE(entry);
    // The newlines at both ends pin the whole line: the launcher's own option and minutes come
    // first, then the saver's options in the order given.
    EXPECT_NE(entry->find("\nExec=\"/home/a b/zomka1\" --idle 0.5 --ghost --backdrop 10,120,230\n"), std::string::npos)
        << *entry;
    EXPECT_NE(entry->find("\nTryExec=/home/a b/zomka1\n"), std::string::npos) << *entry;
    // One backslash becomes two here, against four inside the quotes of an Exec argument.
    EXPECT_NE(AutostartEntry("/x/a\\b", "10")->find("\nTryExec=/x/a\\\\b\n"), std::string::npos) // a string value
        << *AutostartEntry("/x/a\\b", "10");
}

} // namespace
} // namespace zomka
