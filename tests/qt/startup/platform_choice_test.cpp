#include "qt/startup/platform_choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-server-core.h>

namespace zomka {
namespace {

using namespace std::chrono_literals;

TEST(ChoosePlatform, FollowsTheSessionAndFallsBackToX)
{
    struct Case {
        DisplayEnvironment environment;
        bool answers;
        const char* platform;
    };
    const Case cases[] = {
        { { "", "wayland-1", ":0" }, true, "wayland" },
        { { "", "wayland-1", ":0" }, false, "xcb" }, // a compositor gone or mute, X still there
        { { "", "wayland-1", "" }, true, "wayland" },
        { { "", "wayland-1", "" }, false, "" }, // nothing left: the program says so itself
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
            << " DISPLAY=" << e.x11Display << (c.answers ? ", answering" : ", not answering");
    }
}

TEST(ChoosePlatform, AsksTheCompositorOnlyWhenWaylandIsOursToChoose)
{
    int asked = 0;
    const auto count = [&] {
        ++asked;
        return true;
    };
    ChoosePlatform({ "", "", ":0" }, count);
    ChoosePlatform({ "xcb", "wayland-1", ":0" }, count);
    EXPECT_EQ(asked, 0);
    ChoosePlatform({ "", "wayland-1", ":0" }, count);
    ChoosePlatform({ "", "wayland-1", "" }, count);
    EXPECT_EQ(asked, 2);
}

// A listening socket at `path`, closed with the object.
int Listen(const std::filesystem::path& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.native().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd, 1), 0);
    return fd;
}

// What may listen on a Wayland socket: a compositor (libwayland's own server,
// which answers the core protocol), one that answers only after a second (a
// loaded machine), something that takes connections and never reads them (a
// stopped compositor), or something that drops each at once.
enum class Peer { Compositor, Slow, Mute, Dropping };
constexpr auto SlowCompositorsWait = 1s;

class PeerAt {
public:
    PeerAt(Peer peer, const std::filesystem::path& path)
        : fd_(Listen(path))
    {
        if (peer == Peer::Compositor || peer == Peer::Slow) {
            display_ = wl_display_create();
            EXPECT_EQ(wl_display_add_socket_fd(display_, fd_), 0); // it owns the socket now
            thread_ = std::thread([this, peer] {
                if (peer == Peer::Slow)
                    std::this_thread::sleep_for(SlowCompositorsWait);
                while (!stop_) { // wl_display_terminate would not wake an idle loop
                    wl_event_loop_dispatch(wl_display_get_event_loop(display_), 20);
                    wl_display_flush_clients(display_);
                }
            });
        } else if (peer == Peer::Dropping) {
            thread_ = std::thread([this] {
                while (!stop_) {
                    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (client >= 0)
                        close(client);
                }
            });
        } // Mute: the kernel completes the connection into the queue, and nobody reads it
    }

    ~PeerAt()
    {
        stop_ = true;
        if (display_) {
            thread_.join();
            wl_display_destroy(display_);
            return;
        }
        shutdown(fd_, SHUT_RDWR); // wakes a waiting accept
        if (thread_.joinable())
            thread_.join();
        close(fd_);
    }

private:
    int fd_;
    wl_display* display_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
};

// Ends the program, naming the test, when a test has run this long: each
// waits a few seconds at most, and a wait that never ends would otherwise
// show only as the suite's time-out, minutes later and naming nothing.
constexpr unsigned HangSeconds = 10;
char hangingTest[256];

void ReportTheHang(int)
{
    constexpr char Said[] = "\nFAIL: this test waits far past its limits, so it hangs: ";
    [[maybe_unused]] auto written = write(STDERR_FILENO, Said, sizeof Said - 1);
    written = write(STDERR_FILENO, hangingTest, strnlen(hangingTest, sizeof hangingTest));
    _exit(1);
}

class CompositorAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::snprintf(hangingTest, sizeof hangingTest, "%s.%s\n", test->test_suite_name(), test->name());
        std::signal(SIGALRM, ReportTheHang);
        alarm(HangSeconds);
    }
    void TearDown() override
    {
        alarm(0);
        std::filesystem::remove_all(dir);
    }

    const std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("zomka-wayland-" + std::to_string(getpid()));
};

TEST_F(CompositorAnswersTest, OnlyACompositorThatAnswersARoundtripInTime)
{
    struct Case {
        Peer peer;
        bool answers;
    };
    for (const Case c : { Case { Peer::Compositor, true }, Case { Peer::Mute, false }, { Peer::Dropping, false } }) {
        const PeerAt peer(c.peer, dir / "wayland-7");
        EXPECT_EQ(CompositorAnswers("wayland-7", dir, 300ms), c.answers) << int(c.peer);
        EXPECT_EQ(CompositorAnswers(dir / "wayland-7", "", 300ms), c.answers) << int(c.peer);
        std::filesystem::remove(dir / "wayland-7");
    }
}

// The wait is the limit, to the millisecond: not rounded to whole seconds,
// nor given to the wait in another unit.
TEST_F(CompositorAnswersTest, ACompositorSlowerThanASecondButWithinTheLimitIsLive)
{
    {
        const PeerAt peer(Peer::Slow, dir / "wayland-7");
        EXPECT_TRUE(CompositorAnswers("wayland-7", dir, 1500ms));
    }
    std::filesystem::remove(dir / "wayland-7");
    const PeerAt peer(Peer::Slow, dir / "wayland-7");
    EXPECT_FALSE(CompositorAnswers("wayland-7", dir, 300ms));
}

TEST_F(CompositorAnswersTest, AMuteListenerWithAFullQueueDoesNotHoldUpTheConnect)
{
    const PeerAt peer(Peer::Mute, dir / "wayland-7");
    for (int i = 0; i < 4; ++i) // the queue of one fills, then connecting waits
        EXPECT_FALSE(CompositorAnswers("wayland-7", dir, 100ms));
}

TEST_F(CompositorAnswersTest, NoSocketThereIsNoCompositor)
{
    {
        const PeerAt peer(Peer::Compositor, dir / "wayland-7");
        EXPECT_FALSE(CompositorAnswers("wayland-7", "", 300ms)); // a name, but no folder to find it in
        EXPECT_FALSE(CompositorAnswers("wayland-8", dir, 300ms));
        EXPECT_FALSE(CompositorAnswers("", dir, 300ms));
    }
    EXPECT_FALSE(CompositorAnswers("wayland-7", dir, 300ms)); // the socket file may be left, nobody listens
}

} // namespace
} // namespace zomka
