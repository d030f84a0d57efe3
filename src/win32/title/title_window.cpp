/*
 * Shows the title card, a picture with frames laid over it, and runs its messages until its
 * session ends or something cuts it short. The constructor loads the bitmaps, places and shows the
 * window and makes the first timer call; Run then pumps messages until the card is done. Timer
 * messages advance the session, which decides the frames that painting shows. The window
 * procedure, the painting and Run share their state through one TitleCard.
 */
#include "title_window.h"

#include "win32/runtime/monitors.h"
#include "core/runtime/monotonic_clock.h"
#include "win32/runtime/resource_ids.h"
#include "core/title/title_place.h"
#include "core/title/title_session.h"
#include "win32/runtime/window_class.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zomka {
namespace {

constexpr wchar_t TitleClass[] = L"ZomkaTitle";
constexpr UINT_PTR Timer1 = 1;

struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

// A bitmap that fails to load leaves a null handle and a size of 0 x 0, and the card carries on
// without that picture.
Picture LoadPicture(HINSTANCE instance, int id)
{
    Picture picture;
    picture.bitmap
        = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP size {};
    if (picture.bitmap && GetObjectW(picture.bitmap, sizeof size, &size)) {
        picture.width = size.bmWidth;
        picture.height = size.bmHeight;
    }
    return picture;
}

} // namespace

// The window keeps this object's address from creation on, so the card can't be copied and must
// outlive its window.
struct TitleCard {
    HWND window = nullptr;
    HWND host = nullptr;
    int scale = 1;
    TitleLayout layout;
    Picture picture;
    std::array<Picture, TitleFrameCount> frames {};
    TitleSession session { MonotonicNowNs() }; // the card has loaded
    bool made = false;
    bool done = false;

    TitleCard() = default;
    TitleCard(const TitleCard&) = delete;
    TitleCard& operator=(const TitleCard&) = delete;

    ~TitleCard()
    {
        // The window goes before the bitmaps it paints from. If it was already destroyed,
        // WM_DESTROY has cleared the handle and nothing is destroyed twice.
        if (window)
            DestroyWindow(window);
        DeleteObject(picture.bitmap);
        for (const Picture& frame : frames)
            DeleteObject(frame.bitmap);
    }
};

namespace {

// Each pixel as a block of scale x scale: nothing blends.
void Draw(HDC target, HDC source, const Picture& picture, int x, int y, int scale)
{
    const HGDIOBJ old = SelectObject(source, picture.bitmap);
    StretchBlt(target, x, y, picture.width * scale, picture.height * scale, source, 0, 0, picture.width, picture.height,
        SRCCOPY);
    // A bitmap still selected into a device context can't be deleted, so the old one goes back in.
    SelectObject(source, old);
}

// The picture, then the frames shown, each over those with lower indices.
void Paint(const TitleCard& card)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(card.window, &paint);
    HDC source = CreateCompatibleDC(target);
    SetStretchBltMode(target, COLORONCOLOR);
    Draw(target, source, card.picture, 0, 0, card.scale);
    for (int k = 0; k < TitleFrameCount; ++k) {
        if (card.session.Shown(k))
            Draw(target, source, card.frames[k], card.layout.frames.x, card.layout.frames.y, card.scale);
    }
    DeleteDC(source);
    EndPaint(card.window, &paint);
}

// Timer1 wakes the session when it falls due; the card shows what it left.
void Timer1_Timer(TitleCard& card)
{
    if (card.session.Tick(MonotonicNowNs())) {
        InvalidateRect(card.window, nullptr, FALSE);
        card.done = card.session.Unloaded();
    }
    // Setting a timer with the same id replaces the running one, so each call arms a single wait
    // for the next due time.
    if (const std::optional<std::int64_t> due = card.session.NextDueNs())
        SetTimer(card.window, Timer1, UINT(MillisecondsUntil(*due, MonotonicNowNs())), nullptr);
    else
        KillTimer(card.window, Timer1);
}

LRESULT CALLBACK TitleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The constructor never stores the window handle itself: it relies on this call having filled
    // card.window by the time CreateWindowExW returns.
    auto* card = Attached<TitleCard>(window, message, lParam);
    if (!card)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Run leaves its loop once this message is dispatched, and returns false if the session
        // hasn't unloaded, so the parade doesn't follow.
        card->done = true; // a key ends the program; the mouse does nothing here
        return 0;
    case WM_TIMER:
        if (card->host && !IsWindow(card->host))
            card->done = true; // the preview's host has gone
        else
            Timer1_Timer(*card);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(*card);
        return 0;
    case WM_DESTROY:
        card->window = nullptr;
        card->done = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterTitleClass(HINSTANCE instance)
{
    return RegisterWindowClass(instance, TitleClass, TitleProc);
}

// Where the title stands: the primary monitor, or the host's client area.
MonitorPlace PlaceOf(HWND host)
{
    if (!host)
        return PrimaryMonitor();
    // A client rectangle starts at 0,0, which suits a child window, placed relative to its host;
    // the popup takes screen coordinates instead.
    RECT client {};
    GetClientRect(host, &client);
    return { client, MonitorDpi(MonitorFromWindow(host, MONITOR_DEFAULTTOPRIMARY)) };
}

} // namespace

TitleWindow::TitleWindow(HINSTANCE instance, HWND host)
    : card_(std::make_unique<TitleCard>())
{
    TitleCard& card = *card_;
    if (!RegisterTitleClass(instance))
        return;
    card.host = host;
    card.picture = LoadPicture(instance, IDB_TITLE_PICTURE);
    // The frames' resource ids must be consecutive, in drawing order.
    for (int k = 0; k < TitleFrameCount; ++k)
        card.frames[k] = LoadPicture(instance, IDB_TITLE_FRAME0 + k);

    const MonitorPlace place = PlaceOf(host);
    const ScaledScreen screen = ScaledScreenOf(place);
    card.scale = screen.scale;
    card.layout = TitleLayoutOn(screen);
    const PixelRect& r = card.layout.window;

    // A disabled child gets no mouse or keyboard input, so keys don't end a preview.
    const DWORD style = host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = host ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (!CreateWindowExW(exStyle, TitleClass, L"Form2", style, place.rect.left + r.x, place.rect.top + r.y, r.width,
            r.height, host, nullptr, instance, &card))
        return;
    card.made = true;
    if (host) {
        // Shown without activation, so the host's window keeps the focus; the popup below needs
        // the focus for its key messages.
        ShowWindow(card.window, SW_SHOWNA);
    } else {
        SetWindowPos(card.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(card.window);
        SetFocus(card.window);
    }
    // Arms the first timer; without it no WM_TIMER would come to advance the session.
    Timer1_Timer(card);
}

// Defaulted here because the unique_ptr needs the complete TitleCard to delete it.
TitleWindow::~TitleWindow() = default;

bool TitleWindow::Run()
{
    TitleCard& card = *card_;
    if (!card.made)
        return true; // no title, but the saver can still run
    MSG message;
    while (!card.done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both return false. WM_QUIT is taken
        // off the queue by then, hence the repost.
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(int(message.wParam)); // for the loop that comes next
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return card.session.Unloaded();
}

} // namespace zomka
