/*
 * Keeps one dark-or-lit flag for an X server's monitors, over a connection it owns. The
 * constructor asks for the current state and learns whether the server sends change events; if
 * not, it posts a first question. Read takes the last answer and asks again where there are no
 * such events, drains the event queue, and reports whether anything changed. Unlike the
 * constructor, Read polls for replies and events without waiting.
 */
#include "dpms_watch.h"

#include <xcb/dpms.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>

namespace zomka {
namespace {

// DPMS 1.2's SelectInput and InfoNotify, which this libxcb may not know yet.
constexpr std::uint8_t SelectInputOpcode = 8;
constexpr std::uint32_t InfoNotifyMask = 1;
constexpr std::uint16_t InfoNotifyType = 0;

// Laid out as on the wire: 8 bytes, of which xcb_send_request fills in the opcodes and the length.
struct SelectInputRequest {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t eventMask;
};

struct InfoNotifyEvent {
    std::uint8_t responseType, extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint8_t pad0[2];
    std::uint32_t timestamp;
    std::uint16_t powerLevel;
    std::uint8_t state; // DPMS enabled
};

bool Dark(std::uint16_t powerLevel, bool enabled)
{
    // The level counts only while DPMS is enabled; standby with DPMS disabled is lit.
    return enabled && powerLevel != XCB_DPMS_DPMS_MODE_ON;
}

// Asks to be told of every change of the power level; false where the server refuses.
bool SelectInfoNotify(xcb_connection_t* connection)
{
    static const xcb_protocol_request_t request = { 2, &xcb_dpms_id, SelectInputOpcode, 1 };
    SelectInputRequest body = { 0, 0, 0, InfoNotifyMask };
    iovec parts[4] = {};
    // xcb may use the two entries before the vector it is given, so the body sits at index 2. Its
    // 8 bytes need no padding, and the last entry stays empty.
    parts[2] = { &body, sizeof body };
    const xcb_void_cookie_t cookie = { xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &request) };
    xcb_generic_error_t* refused = xcb_request_check(connection, cookie);
    std::free(refused);
    return refused == nullptr;
}

} // namespace

DpmsWatch::DpmsWatch(xcb_connection_t* connection)
    : connection_(connection)
{
    // xcb caches this reply and owns it, so it is not freed, unlike the others.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_dpms_id);
    if (!extension || !extension->present)
        return;
    extension_ = extension->major_opcode;
    xcb_dpms_capable_reply_t* capable
        = xcb_dpms_capable_reply(connection_, xcb_dpms_capable(connection_), nullptr);
    present_ = capable && capable->capable;
    std::free(capable);
    if (!present_)
        return;
    xcb_dpms_get_version_reply_t* version
        = xcb_dpms_get_version_reply(connection_, xcb_dpms_get_version(connection_, 1, 2), nullptr);
    const bool events = version
        && (version->server_major_version > 1 || (version->server_major_version == 1 && version->server_minor_version >= 2));
    std::free(version);
    tells_ = events && SelectInfoNotify(connection_);
    // Asked after selecting events, so a change in between arrives as an event.
    xcb_dpms_info_reply_t* info = xcb_dpms_info_reply(connection_, xcb_dpms_info(connection_), nullptr);
    if (info)
        dark_ = Dark(info->power_level, info->state);
    std::free(info);
    if (!tells_)
        Ask();
}

DpmsWatch::~DpmsWatch()
{
    xcb_disconnect(connection_);
}

int DpmsWatch::descriptor() const
{
    return xcb_get_file_descriptor(connection_);
}

std::optional<std::chrono::milliseconds> DpmsWatch::askEvery() const
{
    if (!present_ || tells_)
        return std::nullopt;
    return std::chrono::seconds(1);
}

bool DpmsWatch::Read()
{
    const bool wasPresent = present_, wasDark = dark_;
    if (present_ && !tells_) {
        TakeAnswer();
        Ask();
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        Take(*event);
        std::free(event);
    }
    // A lost connection counts as no DPMS and lit, which also makes askEvery() return nothing.
    if (xcb_connection_has_error(connection_))
        present_ = dark_ = false;
    return present_ != wasPresent || dark_ != wasDark;
}

// The answer came long before this second's Read, which takes it without
// waiting and asks again: one wake-up a second, not two.
void DpmsWatch::TakeAnswer()
{
    void* reply = nullptr;
    if (!asked_ || !xcb_poll_for_reply(connection_, *asked_, &reply, nullptr))
        return;
    // An error settles the question too: reply is then null, dark_ stays as it was, and Ask can
    // send the next one.
    asked_.reset();
    if (const auto* info = static_cast<const xcb_dpms_info_reply_t*>(reply))
        dark_ = Dark(info->power_level, info->state);
    std::free(reply);
}

void DpmsWatch::Ask()
{
    if (asked_)
        return; // still unanswered: no second question
    asked_ = xcb_dpms_info(connection_).sequence;
    // Without the flush the request could sit in xcb's buffer and the next Read find no answer.
    xcb_flush(connection_);
}

void DpmsWatch::Take(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto& notify = reinterpret_cast<const InfoNotifyEvent&>(event);
    // Other extensions send generic events too, with type numbers of their own, so both fields
    // must match.
    if (notify.extension == extension_ && notify.eventType == InfoNotifyType)
        dark_ = Dark(notify.powerLevel, notify.state);
}

} // namespace zomka
