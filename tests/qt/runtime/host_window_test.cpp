// HostWindow on a real X server: the "host" is a window that this test makes
// on a connection of its own, as XScreenSaver would.
#include "qt/runtime/host_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace zomka {
namespace {

namespace fs = std::filesystem;

// The events that the embedded child must leave to the host.
constexpr std::uint32_t InputEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE
    | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

// XCB replies are allocated with malloc and belong to the caller. A null reply is fine, as an
// empty unique_ptr never calls its deleter.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return { reply, &std::free };
}

// The hosts' own connection, one for all tests so that no window id comes
// round again while an event about its earlier owner is still on its way.
xcb_connection_t* HostConnection()
{
    static xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    return connection;
}

// A mapped top-level window on a connection of its own that wants button
// presses itself, as a preview pane does.
class Host {
public:
    explicit Host(QSize size)
        : connection_(HostConnection())
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        id_ = xcb_generate_id(connection_);
        // The values must follow the order of the mask bits, lowest first: background pixel, then
        // event mask.
        const std::uint32_t values[] = { screen->black_pixel, XCB_EVENT_MASK_BUTTON_PRESS };
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, screen->root, 0, 0, size.width(), size.height(), 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection_, id_);
        // Makes sure that the server has the window before its id is handed to code on another
        // connection.
        Sync();
    }
    ~Host() { Destroy(); }

    XWindowId id() const { return id_; }
    xcb_connection_t* connection() const { return connection_; }

    void Resize(QSize size)
    {
        const std::uint32_t values[] = { std::uint32_t(size.width()), std::uint32_t(size.height()) };
        xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        Sync();
    }
    // May be called early by a test and again by the destructor; the flag keeps the second call
    // from destroying an id that is gone.
    void Destroy()
    {
        if (!destroyed_)
            xcb_destroy_window(connection_, id_);
        destroyed_ = true;
        Sync();
    }

    // The pixel at (x, y) of the host window as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const
    {
        auto image = Owned(xcb_get_image_reply(
            connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, x, y, 1, 1, ~0u), nullptr));
        // The failure value has bits above the lower 24, so it can't equal any colour a test
        // expects.
        if (!image || xcb_get_image_data_length(image.get()) < 4)
            return 0xdeadbeef;
        const std::uint8_t* data = xcb_get_image_data(image.get());
        // The bytes are taken as blue, green, red: 0x56, 0x34, 0x12 give 0x123456.
        return (data[2] << 16) | (data[1] << 8) | data[0];
    }

    // The window must still exist, since the reply is used without a check.
    std::vector<xcb_window_t> Children() const
    {
        auto tree = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, id_), nullptr));
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return { children, children + xcb_query_tree_children_length(tree.get()) };
    }

private:
    // A round trip: the server handles a connection's requests in order, so once this reply is
    // here the earlier ones are done. A flush would only send them.
    void Sync() { Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_;
    xcb_window_t id_ = 0;
    bool destroyed_ = false;
};

// What Qt's own connection selected on `window`.
std::uint32_t OurEventMask(xcb_window_t window)
{
    // The server reports your_event_mask for the connection that asks, so the question must go
    // over Qt's connection and not the host's.
    xcb_connection_t* qt = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto attributes = Owned(xcb_get_window_attributes_reply(qt, xcb_get_window_attributes(qt, window), nullptr));
    // All bits set on failure, so that neither the exact comparison nor the check for no input
    // events can pass by mistake.
    return attributes ? attributes->your_event_mask : ~0u;
}

class Painted : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x12, 0x34, 0x56)); }
};

TEST(HostWindow, OpensAnExistingWindowAtItsSizeAndAsksForStructureAndVisibilityEventsOnly)
{
    Host host({ 320, 200 });
    HostWindow window(host.id());
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.size(), QSize(320, 200));
    EXPECT_EQ(
        OurEventMask(host.id()), std::uint32_t(XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE));
}

TEST(HostWindow, RefusesAnIdThatIsNoWindow)
{
    Host host({ 10, 10 });
    // A pixmap's id names a real server resource, yet not a window, which makes it a different
    // case from an id that was never used.
    const XWindowId pixmap = xcb_generate_id(host.connection());
    xcb_create_pixmap(host.connection(), 24, pixmap, host.id(), 4, 4);
    const XWindowId gone = xcb_generate_id(host.connection()); // allocated, never made
    xcb_flush(host.connection());
    for (XWindowId id : { pixmap, gone, XWindowId(0x7ffffff0) })
        EXPECT_FALSE(HostWindow(id).isOpen()) << std::hex << id;
}

TEST(HostWindow, TellsAnInputOnlyWindowApart)
{
    Host host({ 10, 10 });
    const XWindowId inputOnly = xcb_generate_id(host.connection());
    // An input-only window must have depth 0 and no border, or the server refuses to make it.
    xcb_create_window(host.connection(), 0, inputOnly, host.id(), 0, 0, 5, 5, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    Owned(xcb_get_input_focus_reply(host.connection(), xcb_get_input_focus(host.connection()), nullptr)); // made by now
    const HostWindow window(inputOnly);
    EXPECT_TRUE(window.isInputOnly());
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(HostWindow(host.id()).isInputOnly());
}

TEST(HostWindow, RemovesTheLocksOfWindowsThatAreGone)
{
    const fs::path run = std::getenv("XDG_RUNTIME_DIR");
    Host live({ 10, 10 });
    // Held in an optional so that this host can be ended halfway through the test while the other
    // lives on.
    std::optional<Host> gone(std::in_place, QSize(10, 10));
    const XWindowId goneId = gone->id();
    // The destructor waits for the server, so the window is gone before the locks are looked at.
    gone.reset();
    for (XWindowId id : { live.id(), goneId })
        std::ofstream(run / (HostLockName(id) + ".lock"));
    // The path given lies beside the lock files, in the same directory.
    RemoveLocksOfGoneHosts((run / "unused").string());
    EXPECT_TRUE(fs::exists(run / (HostLockName(live.id()) + ".lock")));
    EXPECT_FALSE(fs::exists(run / (HostLockName(goneId) + ".lock")));
}

TEST(HostWindow, EmbeddedWidgetIsAChildThatTakesNoInputAndDrawsIntoTheHost)
{
    Host host({ 320, 200 });
    HostWindow window(host.id());
    ASSERT_TRUE(window.isOpen());
    Painted widget;
    window.Embed(widget, QRect(40, 30, 100, 80));
    widget.show();

    // The X id of the widget, compared with the host's children to show that it really hangs under
    // the host.
    const xcb_window_t child = widget.winId();
    EXPECT_EQ(host.Children(), std::vector<xcb_window_t> { child });
    EXPECT_EQ(OurEventMask(child) & InputEvents, 0u);
    // Painting needs Qt's event loop, which qWait runs. The loop gives up after 200 waits of 10
    // ms, about two seconds, and the check below then reports the colour it found.
    for (int i = 0; i < 200 && host.Pixel(50, 40) != 0x123456; ++i)
        QTest::qWait(10);
    // The child covers x 40 to 139 and y 30 to 109 of the host, so (50, 40) lies inside it and
    // (20, 20) outside.
    EXPECT_EQ(host.Pixel(50, 40), 0x123456u);
    EXPECT_EQ(host.Pixel(20, 20), 0x000000u) << "outside the child the host shows its own background";
}

TEST(HostWindow, ReportsEachNewSizeOfTheHost)
{
    Host host({ 320, 200 });
    HostWindow window(host.id());
    ASSERT_TRUE(window.isOpen());
    // The spy must be connected before the host changes, or an early signal would be missed.
    QSignalSpy resized(&window, &HostWindow::resized);
    host.Resize({ 500, 300 });
    ASSERT_TRUE(resized.wait(2000));
    EXPECT_EQ(resized.takeFirst().at(0).toSize(), QSize(500, 300));
    EXPECT_EQ(window.size(), QSize(500, 300));
}

TEST(HostWindow, ReportsTheHostsEnd)
{
    Host host({ 320, 200 });
    HostWindow window(host.id());
    ASSERT_TRUE(window.isOpen());
    Painted widget;
    window.Embed(widget, QRect(0, 0, 320, 200));
    widget.show();
    QSignalSpy gone(&window, &HostWindow::gone);
    // This ends the host on its own connection, so the window object learns of it only through
    // events, which the wait below lets Qt handle.
    host.Destroy();
    ASSERT_TRUE(gone.wait(2000));
    EXPECT_FALSE(window.isOpen());
}

} // namespace
} // namespace zomka
