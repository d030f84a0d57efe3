#include "title_window.h"

#include "win32/runtime/monitors.h"
#include "win32/runtime/resource_ids.h"
#include "core/title/title2.h"
#include "core/title/title_layout.h"
#include "win32/runtime/window_class.h"

#include <array>

namespace zomka {
namespace {

constexpr wchar_t TitleClass[] = L"ZomkaTitle";
constexpr UINT_PTR Timer1 = 1;

struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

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

struct TitleCard;

// The procedures' view of the card: the frames it paints, its timer, itself.
struct FrameImage final : ImageControl {
    TitleCard* card = nullptr;
    int index = 0;
    void SetVisible(bool visible) override;
};

struct CardTimer final : TimerControl {
    TitleCard* card = nullptr;
    int interval = 0;
    bool enabled = false;
    void SetInterval(int milliseconds) override;
    void SetEnabled(bool enabled) override;
};

struct CardForm final : FormControl {
    TitleCard* card = nullptr;
    void Unload() override;
};

struct TitleCard {
    HWND window = nullptr;
    HWND host = nullptr;
    int scale = 1;
    TitleLayout layout;
    Picture picture;
    std::array<Picture, TitleFrameCount> frames {};
    std::array<FrameImage, TitleFrameCount> Image1 {};
    CardTimer Timer1Control;
    CardForm Me;
    title2 procedures { { Me, Timer1Control, { &Image1[0], &Image1[1], &Image1[2], &Image1[3], &Image1[4] } } };
    bool done = false;
    bool unloaded = false; // the timer closed it, rather than a key or the host

    TitleCard()
    {
        for (int k = 0; k < TitleFrameCount; ++k) {
            Image1[k].card = this;
            Image1[k].index = k;
        }
        Timer1Control.card = Me.card = this;
    }
    TitleCard(const TitleCard&) = delete;
    TitleCard& operator=(const TitleCard&) = delete;

    ~TitleCard()
    {
        if (window)
            DestroyWindow(window);
        DeleteObject(picture.bitmap);
        for (const Picture& frame : frames)
            DeleteObject(frame.bitmap);
    }
};

// Each pixel as a block of scale x scale: nothing blends.
void Draw(HDC target, HDC source, const Picture& picture, int x, int y, int scale)
{
    const HGDIOBJ old = SelectObject(source, picture.bitmap);
    StretchBlt(target, x, y, picture.width * scale, picture.height * scale, source, 0, 0, picture.width, picture.height,
        SRCCOPY);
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
        if (card.layout.shown[k])
            Draw(target, source, card.frames[k], card.layout.frames.x, card.layout.frames.y, card.scale);
    }
    DeleteDC(source);
    EndPaint(card.window, &paint);
}

void FrameImage::SetVisible(bool visible)
{
    card->layout.shown.at(index) = visible;
    InvalidateRect(card->window, nullptr, FALSE);
}

// Setting the timer again restarts it, so the new interval counts from now.
void CardTimer::SetInterval(int milliseconds)
{
    interval = milliseconds;
    if (enabled)
        SetTimer(card->window, Timer1, UINT(interval), nullptr);
}

void CardTimer::SetEnabled(bool on)
{
    enabled = on;
    if (enabled)
        SetTimer(card->window, Timer1, UINT(interval), nullptr);
    else
        KillTimer(card->window, Timer1);
}

void CardForm::Unload()
{
    card->unloaded = card->done = true;
}

LRESULT CALLBACK TitleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* card = Attached<TitleCard>(window, message, lParam);
    if (!card)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        card->done = true; // a key ends the program; the mouse does nothing here
        return 0;
    case WM_TIMER:
        if (card->host && !IsWindow(card->host))
            card->done = true; // the preview's host has gone
        else
            card->procedures.Timer1_Timer();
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
    RECT client {};
    GetClientRect(host, &client);
    return { client, MonitorDpi(MonitorFromWindow(host, MONITOR_DEFAULTTOPRIMARY)) };
}

} // namespace

bool RunTitle(HINSTANCE instance, HWND host)
{
    if (!RegisterTitleClass(instance))
        return true; // no title, but the saver can still run
    TitleCard card;
    card.host = host;
    card.picture = LoadPicture(instance, IDB_TITLE_PICTURE);
    for (int k = 0; k < TitleFrameCount; ++k)
        card.frames[k] = LoadPicture(instance, IDB_TITLE_FRAME0 + k);

    const MonitorPlace place = PlaceOf(host);
    const int width = place.rect.right - place.rect.left;
    const int height = place.rect.bottom - place.rect.top;
    card.scale = FrameScale(place.dpi, width, height);
    card.layout = TitleLayoutOn(width, height, place.dpi, card.scale, card.picture.width, card.picture.height);
    const FrameRect& r = card.layout.window;

    const DWORD style = host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = host ? 0 : WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (!CreateWindowExW(exStyle, TitleClass, L"Form2", style, place.rect.left + r.x, place.rect.top + r.y, r.width,
            r.height, host, nullptr, instance, &card))
        return true;
    if (host) {
        ShowWindow(card.window, SW_SHOWNA);
    } else {
        SetWindowPos(card.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(card.window);
        SetFocus(card.window);
    }
    card.Timer1Control.SetInterval(card.layout.firstInterval);
    card.Timer1Control.SetEnabled(true);

    MSG message;
    while (!card.done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(int(message.wParam)); // for the loop that comes next
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return card.unloaded;
}

} // namespace zomka
