#include "core/startup/idle/autostart_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zomka {
namespace {

TEST(ExecArgument, QuotedAndEscapedAsDesktopEntriesAsk)
{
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

TEST(AutostartEntry, CarriesTheProgramItsMinutesAndTheSaversOptions)
{
    const std::vector<std::string> options { "--ghost", "--backdrop", "10,120,230" };
    const std::optional<std::string> entry = AutostartEntry("/home/a b/zomka1", "0.5", options);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("\nExec=\"/home/a b/zomka1\" --idle 0.5 --ghost --backdrop 10,120,230\n"), std::string::npos)
        << *entry;
    EXPECT_NE(entry->find("\nTryExec=/home/a b/zomka1\n"), std::string::npos) << *entry;
    EXPECT_FALSE(AutostartEntry("/x/a\nb", "10"));
}

} // namespace
} // namespace zomka
