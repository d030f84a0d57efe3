#include "core/startup/cursor_loops.h"
#include "core/startup/start.h"

#include "qt/runtime/app.h"
#include "qt/runtime/cursor.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zomka {
namespace {

TEST(ModeFor, OnlyExactlySlashLowerCConfigures)
{
    const std::pair<const char*, StartMode> cases[] = {
        { "/c", StartMode::Configure },
        { "/C", StartMode::Saver },
        { "/s", StartMode::Saver },
        { "", StartMode::Saver },
        { "/c:123", StartMode::Saver },
        { "/c x", StartMode::Saver },
        { " /c", StartMode::Saver },
        { "-root", StartMode::Saver },
    };
    for (auto [command, mode] : cases)
        EXPECT_EQ(ModeFor(command), mode) << '"' << command << '"';
}

TEST(CommandText, JoinsTheArgumentsAfterTheProgramName)
{
    const char* none[] = { "zomka1" };
    const char* two[] = { "zomka1", "/c", "x" };
    const char* window[] = { "zomka1", "--root", "--window-id", "0x1a" };
    EXPECT_EQ(CommandText(1, none), "");
    EXPECT_EQ(CommandText(3, two), "/c x");
    EXPECT_EQ(CommandText(4, window), "--root --window-id 0x1a");
}

// The files a host reads name the saver as its description record does.
TEST(SaverName, IsWhatTheHostsShow)
{
    const std::string name(SaverName());
    EXPECT_EQ(name, "ゾムカ君の行進");
    const std::filesystem::path data = ZOMKA_DATA_DIR;
    EXPECT_NE(test::ReadBytes(data / "zomka1.xml").find("_label=\"" + name + "\""), std::string::npos);
    EXPECT_NE(test::ReadBytes(data / "zomka1.desktop").find("\nName=" + name + "\n"), std::string::npos);
}

// A display count as ShowCursor keeps it, starting anywhere, recording each call.
struct CountingCursor {
    int count;
    std::vector<bool> calls;
    int operator()(bool show)
    {
        calls.push_back(show);
        return count += show ? 1 : -1;
    }
};

TEST(CursorLoops, HideOnceFromZeroAndShowUntilAboveZero)
{
    struct Case {
        int start;
        std::size_t hideCalls;
        int afterHide;
        std::size_t showCalls;
    };
    const Case cases[] = {
        { 0, 1, -1, 2 },  // the usual start: hidden with one call, shown with two, ends at 1
        { 2, 2, 0, 1 },   // shown more than once before: hide until the count is 0 or less
        { -3, 1, -4, 5 }, // already hidden: still one hide call; show then climbs to 1
    };
    for (const Case& c : cases) {
        CountingCursor cursor { c.start, {} };
        EXPECT_EQ(HideCursorLoop(std::ref(cursor)), c.afterHide);
        EXPECT_EQ(cursor.calls.size(), c.hideCalls) << c.start;
        cursor.calls.clear();
        EXPECT_EQ(ShowCursorLoop(std::ref(cursor)), 1);
        EXPECT_EQ(cursor.calls.size(), c.showCalls) << c.start;
    }
}

TEST(ShowCursor, MovesTheCountByOne)
{
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(ShowCursor(false), 0);
}

} // namespace
} // namespace zomka
