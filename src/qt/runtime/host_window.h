#pragma once
// Hack mode: the saver draws into a window that a screen-saver host
// (XScreenSaver, xsecurelock) made and named in XSCREENSAVER_WINDOW. The host
// owns that window and all input; we only watch its size and its end.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;
class QWindow;
struct xcb_connection_t;

namespace zomka {

using XWindowId = std::uint32_t;

inline constexpr const char* HostWindowVariable = "XSCREENSAVER_WINDOW";

// "0x…" is hexadecimal (XScreenSaver writes it so), anything else decimal
// (xsecurelock). Nothing for text that is not a whole number or for 0, which
// names no window.
std::optional<XWindowId> ParseWindowId(std::string_view text);

// One copy per host window, not per user: each monitor runs a hack of its own.
std::string HostLockName(XWindowId host);

// A host makes a new window for each run, so the locks of the windows that no
// longer exist (on Qt's X connection) are removed; see RemoveStaleLocks.
void RemoveLocksOfGoneHosts(const std::string& lockFallbackFolder);

// Whether `exists` says there is still a window for the host lock `name`;
// names of other locks are never stale.
bool IsStaleHostLock(std::string_view name, const std::function<bool(XWindowId)>& exists);

class HostWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Looks the window up on Qt's X connection and starts watching it;
    // isOpen() is false when there is no such window.
    explicit HostWindow(XWindowId id);
    ~HostWindow() override;

    bool isOpen() const { return open_; }
    bool isInputOnly() const { return inputOnly_; } // a window nothing can be drawn in
    QSize size() const { return size_; }

    // Makes `widget` a child window of the host at `place` (in the host's
    // pixels). It takes no input and no focus: those are the host's.
    void Embed(QWidget& widget, const QRect& place);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Mapped and not wholly covered: a host's preview pane that is hidden or
    // covered shows nothing of ours, so nothing needs drawing.
    bool isVisible() const { return mapped_ && !obscured_; }

signals:
    void resized(QSize size);
    void visibilityChanged(bool visible);
    void gone(); // the host destroyed its window, and ours with it

private:
    void SetSeen(bool mapped, bool obscured);

    xcb_connection_t* connection_ = nullptr;
    XWindowId id_;
    bool open_ = false;
    bool inputOnly_ = false;
    QSize size_;
    bool mapped_ = false;
    bool obscured_ = false;
    QWindow* foreign_ = nullptr;
};

} // namespace zomka
