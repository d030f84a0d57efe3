/*
 * Checks the choice of Qt platform against a table of session settings, then the socket probe that
 * can decide it. ChoosePlatform takes the probe as a callback, so its tests script the answer and
 * count the calls without a compositor. CompositorAnswers is tried against a real Unix socket,
 * which Listener keeps open for as long as it lives.
 */
#include "platform/platform_choice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zomka {
namespace {

TEST(ChoosePlatform, FollowsTheSessionAndFallsBackToX)
{
    struct Case {
        DisplayEnvironment environment;
        bool answers;
        const char* platform;
    };
    const Case cases[] = {
        { { "", "wayland-1", ":0" }, true, "wayland" },
        { { "", "wayland-1", ":0" }, false, "xcb" },   // a compositor gone, X still there
        { { "", "wayland-1", "" }, false, "wayland" }, // nothing to fall back on: Wayland's own failure
        { { "", "", ":0" }, true, "xcb" },
        { { "", "", "" }, true, "" },
        { { "xcb", "wayland-1", ":0" }, true, "xcb" }, // the user's choice wins
        { { "wayland", "", ":0" }, true, "wayland" },
        { { "offscreen", "wayland-1", "" }, true, "offscreen" },
    };
    for (const Case& c : cases) {
        const DisplayEnvironment& e = c.environment;
        EXPECT_EQ(ChoosePlatform(e, [&] { return c.answers; }), c.platform)
            << "QT_QPA_PLATFORM=" << e.qtPlatform << " WAYLAND_DISPLAY=" << e.waylandDisplay
            << " DISPLAY=" << e.x11Display;
    }
}

TEST(ChoosePlatform, AsksTheCompositorOnlyWhenXCouldTakeOver)
{
    int asked = 0;
    const auto count = [&] {
        ++asked;
        return true;
    };
    // Either there is no Wayland display, no X display, or the platform is already named, so an
    // answer could not change the result.
    ChoosePlatform({ "", "wayland-1", "" }, count);
    ChoosePlatform({ "", "", ":0" }, count);
    ChoosePlatform({ "xcb", "wayland-1", ":0" }, count);
    EXPECT_EQ(asked, 0);
    ChoosePlatform({ "", "wayland-1", ":0" }, count);
    EXPECT_EQ(asked, 1);
}

class Listener {
public:
    explicit Listener(const std::filesystem::path& path)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The zeroed address and the one byte held back keep sun_path terminated; a longer path
        // would be cut.
        path.native().copy(address.sun_path, sizeof address.sun_path - 1);
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd_, 1), 0);
    }
    ~Listener() { close(fd_); }

private:
    int fd_;
};

TEST(CompositorAnswers, ConnectsToTheNamedSocket)
{
    // The process id keeps test runs that overlap out of each other's folder.
    const std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("zomka-wayland-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        const Listener listener(dir / "wayland-7");
        EXPECT_TRUE(CompositorAnswers("wayland-7", dir));
        // A full path needs no runtime folder, while the bare name on the next line cannot be
        // found without one.
        EXPECT_TRUE(CompositorAnswers(dir / "wayland-7", ""));
        EXPECT_FALSE(CompositorAnswers("wayland-7", ""));
        EXPECT_FALSE(CompositorAnswers("wayland-8", dir));
    }
    EXPECT_FALSE(CompositorAnswers("wayland-7", dir)); // the socket file is left, nobody listens
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zomka
