// DpmsWatch against a stand-in X server on a socket pair, which speaks just
// enough of the protocol: the set-up, QueryExtension, DPMS's requests and its
// InfoNotify event, or BadRequest for SelectInput as Xorg 21.1 answers. (The
// real Xorg, which sends no events, is in tests/qt/e2e/dark_screen.sh.)
#include "qt/runtime/dpms_watch.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

namespace zomka {
namespace {

constexpr std::uint8_t DpmsOpcode = 147;
constexpr std::uint16_t PowerOn = 0, PowerStandby = 1, PowerOff = 3;

using Packet = std::array<std::uint8_t, 32>;

// What the stand-in server has: no DPMS (Xvfb), DPMS that only answers (Xorg 21.1), or its events.
enum class Dpms { None, Answers, Tells };

class StandInServer {
public:
    explicit StandInServer(Dpms dpms)
        : dpms_(dpms)
    {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        client_ = ends[0];
        server_ = ends[1];
        thread_ = std::thread([this] { Serve(); });
    }
    ~StandInServer()
    {
        shutdown(server_, SHUT_RDWR);
        thread_.join();
        close(server_);
    }

    int client() const { return client_; } // xcb closes it
    void SetLevel(std::uint16_t level) { level_ = level; }

    // What a server with DPMS 1.2's events sends on a change of the level.
    void Notify(std::uint16_t level)
    {
        level_ = level;
        Packet event {};
        event[0] = 35; // GenericEvent
        event[1] = DpmsOpcode;
        Put16(event, 2, sequence_);
        Put16(event, 8, 0); // InfoNotify
        Put16(event, 16, level);
        event[18] = 1; // enabled
        Write(event.data(), event.size());
    }

private:
    static void Put16(Packet& p, int at, std::uint16_t v) { std::memcpy(&p[at], &v, 2); }

    bool Read(void* data, std::size_t size)
    {
        auto* bytes = static_cast<std::uint8_t*>(data);
        while (size > 0) {
            const ssize_t got = read(server_, bytes, size);
            if (got <= 0)
                return false;
            bytes += got;
            size -= std::size_t(got);
        }
        return true;
    }
    // The client may have gone with a question unanswered: no SIGPIPE for that.
    void Write(const void* data, std::size_t size) { send(server_, data, size, MSG_NOSIGNAL); }

    void Serve()
    {
        std::uint8_t setup[12];
        if (!Read(setup, sizeof setup))
            return;
        // Accepted, protocol 11.0, 32 bytes more: requests of any length, no vendor, no formats, no screens.
        std::uint8_t accepted[40] = { 1, 0, 11, 0, 0, 0, 8, 0 };
        accepted[26] = accepted[27] = 0xff;
        Write(accepted, sizeof accepted);
        for (;;) {
            std::uint8_t header[4];
            if (!Read(header, sizeof header))
                return;
            std::uint16_t length;
            std::memcpy(&length, header + 2, 2);
            std::uint8_t body[256];
            if (length > 1 && !Read(body, (length - 1) * 4u))
                return;
            ++sequence_;
            Answer(header[0], header[1]);
        }
    }

    void Answer(std::uint8_t major, std::uint8_t minor)
    {
        Packet reply { 1 };
        Put16(reply, 2, sequence_);
        if (major == 98) { // QueryExtension, only ever for DPMS here
            reply[8] = dpms_ != Dpms::None;
            reply[9] = DpmsOpcode;
        } else if (major == DpmsOpcode && minor == 0) { // GetVersion
            Put16(reply, 8, 1);
            Put16(reply, 10, 2);
        } else if (major == DpmsOpcode && minor == 1) { // Capable
            reply[8] = 1;
        } else if (major == DpmsOpcode && minor == 7) { // Info
            Put16(reply, 8, level_);
            reply[10] = 1;
        } else if (major == DpmsOpcode && minor == 8) { // SelectInput: no reply, or refused
            if (dpms_ == Dpms::Tells)
                return;
            reply[0] = 0;
            reply[1] = 1; // BadRequest
            Put16(reply, 8, minor);
            reply[10] = major;
        } // anything else (GetInputFocus, to sync): a reply of zeros
        Write(reply.data(), reply.size());
    }

    Dpms dpms_;
    int client_ = -1, server_ = -1;
    std::atomic<std::uint16_t> level_ = PowerOn;
    std::atomic<std::uint16_t> sequence_ = 0;
    std::thread thread_;
};

// Read once the descriptor is readable, as the event loop would.
bool ReadWhenTold(DpmsWatch& watch)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(watch.descriptor(), &readable);
    timeval limit { 5, 0 };
    EXPECT_EQ(select(watch.descriptor() + 1, &readable, nullptr, nullptr, &limit), 1);
    return watch.Read();
}

TEST(DpmsWatch, FollowsTheServersEvents)
{
    StandInServer server(Dpms::Tells);
    DpmsWatch watch(xcb_connect_to_fd(server.client(), nullptr));
    ASSERT_TRUE(watch.present());
    EXPECT_FALSE(watch.askEvery()) << "a server that tells is not asked";
    EXPECT_FALSE(watch.dark());

    server.Notify(PowerOff);
    EXPECT_TRUE(ReadWhenTold(watch));
    EXPECT_TRUE(watch.dark());
    server.Notify(PowerStandby);
    EXPECT_FALSE(ReadWhenTold(watch)) << "standby is dark as off is";
    EXPECT_TRUE(watch.dark());
    server.Notify(PowerOn);
    EXPECT_TRUE(ReadWhenTold(watch));
    EXPECT_FALSE(watch.dark());
}

TEST(DpmsWatch, AsksAServerThatRefusesEvents)
{
    StandInServer server(Dpms::Answers);
    server.SetLevel(PowerOff);
    DpmsWatch watch(xcb_connect_to_fd(server.client(), nullptr));
    ASSERT_TRUE(watch.present());
    EXPECT_TRUE(watch.dark()) << "dark from the start";
    ASSERT_TRUE(watch.askEvery());
    EXPECT_EQ(*watch.askEvery(), std::chrono::seconds(1));

    server.SetLevel(PowerOn);
    // Each Read takes the answer to the question before it and asks again.
    for (int read = 0; read < 50 && watch.dark(); ++read) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        watch.Read();
    }
    EXPECT_FALSE(watch.dark());
}

TEST(DpmsWatch, NothingOnAServerWithoutDpms)
{
    StandInServer server(Dpms::None);
    server.SetLevel(PowerOff); // never asked
    DpmsWatch watch(xcb_connect_to_fd(server.client(), nullptr));
    EXPECT_FALSE(watch.present());
    EXPECT_FALSE(watch.dark());
    EXPECT_FALSE(watch.askEvery());
}

TEST(DpmsWatch, AServerGoneIsNotDark)
{
    auto server = std::make_unique<StandInServer>(Dpms::Tells);
    DpmsWatch watch(xcb_connect_to_fd(server->client(), nullptr));
    server->Notify(PowerOff);
    ReadWhenTold(watch);
    ASSERT_TRUE(watch.dark());
    server.reset();
    EXPECT_TRUE(ReadWhenTold(watch));
    EXPECT_FALSE(watch.present());
    EXPECT_FALSE(watch.dark());
}

} // namespace
} // namespace zomka
