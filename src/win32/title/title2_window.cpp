/*
 * Puts the title card on the screen and keeps it painted from a bitmap of its own. The first Show
 * makes the bitmap, a memory DC and the window; Show then copies the card's pixels in and, while
 * the window exists, has it repainted at once by a blit from that DC. TitleWindow and the window
 * procedure share one TitleCardWindow, passed as the creation parameter, so it has to outlive the
 * window.
 */
#include "title2_window.h"

#include "win32/runtime/frame_bitmap.h"
#include "win32/runtime/monitors.h"
#include "win32/runtime/window_class.h"

#include <algorithm>
#include <cstring>

namespace zomka {

struct TitleCardWindow {
    HWND window = nullptr;
    HINSTANCE instance = nullptr;
    HWND host = nullptr;
    SaverRun* run = nullptr;
    std::unique_ptr<DibFrame> pixels;
    HDC dc = nullptr;
    HGDIOBJ oldBitmap = nullptr;

    TitleCardWindow() = default;
    TitleCardWindow(const TitleCardWindow&) = delete;
    TitleCardWindow& operator=(const TitleCardWindow&) = delete;

    // The order matters: the window goes first, while the state its WM_DESTROY handler writes to
    // still exists. Then the DC gets its old bitmap back, so that the frame's bitmap is selected
    // nowhere when `pixels` is freed after this body.
    ~TitleCardWindow()
    {
        if (window)
            DestroyWindow(window);
        if (oldBitmap)
            SelectObject(dc, oldBitmap);
        if (dc)
            DeleteDC(dc);
    }
};

namespace {

constexpr wchar_t TitleClass[] = L"ZomkaTitle";

void Paint(const TitleCardWindow& card)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(card.window, &paint);
    const Surface& pixels = card.pixels->pixels();
    BitBlt(target, 0, 0, pixels.width, pixels.height, card.dc, 0, 0, SRCCOPY);
    EndPaint(card.window, &paint);
}

LRESULT CALLBACK TitleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* card = Attached<TitleCardWindow>(window, message, lParam);
    if (!card)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!card->host)
            card->run->Key();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(*card);
        return 0;
    // A host that is destroyed takes its child window along; clearing the handle keeps the
    // destructor from destroying it again and Show from painting it.
    case WM_DESTROY:
        card->window = nullptr;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

MonitorPlace PlaceOf(HWND host)
{
    if (!host)
        return PrimaryMonitor();
    RECT client {};
    GetClientRect(host, &client);
    return { client, MonitorDpi(MonitorFromWindow(host, MONITOR_DEFAULTTOPRIMARY)) };
}

// The window over the card's place, shown, with its pixels' bitmap.
bool Make(TitleCardWindow& card, const TitleLayout& layout)
{
    if (!RegisterWindowClass(card.instance, TitleClass, TitleProc))
        return false;
    const PixelRect& r = layout.window;
    card.pixels = std::make_unique<DibFrame>(r.width, r.height);
    card.dc = CreateCompatibleDC(nullptr);
    if (!card.pixels->bitmap() || !card.dc)
        return false;
    card.oldBitmap = SelectObject(card.dc, card.pixels->bitmap());

    // Binding to the member keeps the whole temporary alive until the function ends. A host's
    // client area starts at 0, 0, which suits a child's coordinates.
    const RECT& origin = PlaceOf(card.host).rect;
    const DWORD style = card.host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = card.host ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    // The handle returned is only tested: card.window, used just below, has to be set during
    // creation through the &card passed here.
    if (!CreateWindowExW(exStyle, TitleClass, L"Form2", style, origin.left + r.x, origin.top + r.y, r.width, r.height,
            card.host, nullptr, card.instance, &card))
        return false;
    if (card.host) {
        ShowWindow(card.window, SW_SHOWNA);
    } else {
        SetWindowPos(card.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(card.window);
        SetFocus(card.window);
    }
    return true;
}

} // namespace

ScaledScreen TitleWindow::ScreenOf(HWND host)
{
    return ScaledScreenOf(PlaceOf(host));
}

TitleWindow::TitleWindow(HINSTANCE instance, HWND host, SaverRun& run)
    : card_(std::make_unique<TitleCardWindow>())
{
    card_->instance = instance;
    card_->host = host;
    card_->run = &run;
}

TitleWindow::~TitleWindow() = default;

void TitleWindow::Show(const Surface& card, const TitleLayout& layout)
{
    TitleCardWindow& shown = *card_;
    if (!shown.pixels && !Make(shown, layout))
        return; // no title, but the saver can still run
    const Surface& pixels = shown.pixels->pixels();
    // The smaller size wins both ways: a card row of 300 pixels into a bitmap 280 wide copies 280
    // * 4 = 1120 bytes.
    for (int y = 0; y < pixels.height && y < card.height; ++y)
        std::memcpy(pixels.row(y), card.row(y), sizeof(std::uint32_t) * std::min(pixels.width, card.width));
    if (shown.window) {
        InvalidateRect(shown.window, nullptr, FALSE);
        UpdateWindow(shown.window);
    }
}

} // namespace zomka
