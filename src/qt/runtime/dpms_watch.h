#pragma once
// Whether the X server has powered its monitors down (DPMS standby, suspend
// or off; the server sets one level for all of them). The server says so
// itself where it has DPMS 1.2's events; one without them (Xorg 21.1 claims
// 1.2 but refuses the request) is asked once a second. It takes xcb only, so
// any front end on X can watch with it.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace zomka {

class DpmsWatch {
public:
    // The watcher takes `connection` over: every event on it is read by Read,
    // and it is closed with the watcher.
    explicit DpmsWatch(xcb_connection_t* connection);
    ~DpmsWatch();
    DpmsWatch(const DpmsWatch&) = delete;
    DpmsWatch& operator=(const DpmsWatch&) = delete;

    // The server can power monitors down (it has DPMS) and is still there.
    bool present() const { return present_; }
    // Every monitor is dark now.
    bool dark() const { return dark_; }

    // The event loop calls Read when this descriptor is readable, on a
    // server that tells; on one that does not, every askEvery().
    int descriptor() const;
    std::optional<std::chrono::milliseconds> askEvery() const;

    // Takes what the server said, or its answer to the last question: true
    // when dark() or present() changed.
    bool Read();

private:
    void TakeAnswer();
    void Ask();
    void Take(const xcb_generic_event_t& event);

    xcb_connection_t* connection_;
    std::uint8_t extension_ = 0; // DPMS's major opcode, in the events it sends
    bool present_ = false;
    bool tells_ = false;
    bool dark_ = false;
    std::optional<unsigned int> asked_; // the question not yet answered
};

} // namespace zomka
