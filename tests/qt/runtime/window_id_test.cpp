// What XSCREENSAVER_WINDOW may hold, and what follows from the id.
#include "qt/runtime/host_window.h"

#include "core/startup/start.h"

#include <gtest/gtest.h>

#include <set>

namespace zomka {
namespace {

struct IdCase {
    const char* text;
    std::optional<XWindowId> id;
};

const IdCase idCases[] = {
    { "0x1e00007", 0x1e00007 }, // XScreenSaver
    { "0X1E00007", 0x1e00007 },
    { "31457287", 31457287 }, // xsecurelock
    { "017", 17 },            // decimal, not octal
    { "4294967295", 0xffffffff },
    { "0xffffffff", 0xffffffff },
    { "0", std::nullopt }, // no window has id 0
    { "0x0", std::nullopt },
    { "", std::nullopt },
    { "0x", std::nullopt },
    { "abc", std::nullopt },
    { "12abc", std::nullopt },
    { "0x12g", std::nullopt },
    { "0x0x5", std::nullopt },
    { " 123", std::nullopt },
    { "123\n", std::nullopt },
    { "-5", std::nullopt },
    { "+5", std::nullopt },
    { "4294967296", std::nullopt }, // wider than an X id
    { "0x100000000", std::nullopt },
};

TEST(WindowId, ParsesHexadecimalAndDecimalAndNothingElse)
{
    for (const IdCase& c : idCases)
        EXPECT_EQ(ParseWindowId(c.text), c.id) << '"' << c.text << '"';
}

TEST(WindowId, EachHostWindowHasALockOfItsOwn)
{
    EXPECT_EQ(HostLockName(0x1e00007), "zomka1-0x1e00007");
    std::set<std::string> names;
    for (XWindowId id : { 1u, 0x10u, 0x1e00007u, 0x1e00008u, 0xffffffffu })
        names.insert(HostLockName(id));
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(names.count("zomka1"), 0u); // never the standalone saver's lock
}

TEST(WindowId, OnlyTheLocksOfGoneHostWindowsAreStale)
{
    const auto exists = [](XWindowId id) { return id == 0x1e00007; };
    const struct {
        const char* name;
        bool stale;
    } cases[] = {
        { "zomka1-0x1e00008", true },
        { "zomka1-0x1e00007", false }, // its window is still there
        { SaverLockName, false },      // the standalone saver's
        { DialogLockName, false },     // the dialog's, open beside any saver
        { "zomka1-0x1E00008", false }, // not a name of ours
        { "zomka1-0x01e00008", false },
        { "zomka1-31457288", false },
        { "zomka1-0x", false },
        { "other-0x1e00008", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStaleHostLock(c.name, exists), c.stale) << c.name;
}

} // namespace
} // namespace zomka
