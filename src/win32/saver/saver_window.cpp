#include "saver_window.h"

#include "win32/runtime/frame_bitmap.h"
#include "win32/runtime/monitors.h"
#include "parade_frame.h"
#include "core/runtime/colour_value.h"
#include "core/runtime/monotonic_clock.h"
#include "win32/runtime/resource_ids.h"
#include "core/saver/tick_counter_file.h"
#include "win32/runtime/window_class.h"

#include <windowsx.h>
#include <wtsapi32.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace zomka {

// One window of the parade, with its frame.
struct SaverPane {
    HWND window = nullptr;
    SaverWindows::Panes* panes = nullptr;
    bool primary = false; // the primary monitor's, which takes the input, or the preview's
    bool closing = false; // taken away by us: its going ends nothing
    bool locked = false;  // the session's desktop is locked, or
    bool away = false;    // the session is not on the console or a remote screen
    std::unique_ptr<ParadeFrame> frame;

    ~SaverPane()
    {
        if (window) {
            closing = true;
            DestroyWindow(window);
        }
    }

    SaverSession& session() { return frame->session(); }
};

struct SaverWindows::Panes {
    HINSTANCE instance = nullptr;
    HWND host = nullptr;
    SaverSettings settings;
    ResourcePixels sheet;
    std::vector<std::unique_ptr<SaverPane>> list;
    TickCounterFile tickCounter; // the primary window's
};

namespace {

constexpr wchar_t SaverClass[] = L"ZomkaSaver";
constexpr UINT_PTR Timer1 = 1;

void EndSaver()
{
    PostQuitMessage(0);
}

// Timer1 wakes when the session's next tick falls due; a paused session has
// none, and the window then uses no time.
void WakeWhenDue(SaverPane& pane)
{
    if (const std::optional<std::int64_t> due = pane.session().NextDueNs())
        SetTimer(pane.window, Timer1, UINT(MillisecondsUntil(*due, MonotonicNowNs())), nullptr);
    else
        KillTimer(pane.window, Timer1);
}

// The invalid rectangles, one by one, from the frame onto the screen.
void PaintInvalid(SaverPane& pane)
{
    HRGN invalid = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(pane.window, invalid, FALSE);
    std::vector<char> data(GetRegionData(invalid, 0, nullptr));
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    const bool haveRects = !data.empty() && GetRegionData(invalid, DWORD(data.size()), region);
    DeleteObject(invalid);

    PAINTSTRUCT paint;
    HDC screen = BeginPaint(pane.window, &paint);
    if (haveRects) {
        const RECT* rects = reinterpret_cast<const RECT*>(region->Buffer);
        for (DWORD i = 0; i < region->rdh.nCount; ++i)
            pane.frame->CopyTo(screen, rects[i]);
    }
    EndPaint(pane.window, &paint);
}

// The ticks due, painted into the frame; the window shows where they changed it.
void Timer1_Timer(SaverPane& pane)
{
    const HWND host = pane.panes->host;
    if (host && !IsWindow(host)) {
        EndSaver();
        return;
    }
    const std::int64_t now = MonotonicNowNs();
    const SaverSession::Ticked ticked = pane.session().Tick(now);
    if (pane.primary)
        pane.panes->tickCounter.Count(ticked.ticks, now);
    for (const PixelRect& r : ticked.changed) {
        const RECT rect { r.x, r.y, r.x + r.width, r.y + r.height };
        InvalidateRect(pane.window, &rect, FALSE);
    }
    WakeWhenDue(pane);
}

// Nothing of the saver shows while the session is locked or switched away
// from: the parade stands still, and marches on from there after.
void FollowSession(SaverPane& pane, WPARAM change)
{
    switch (change) {
    case WTS_SESSION_LOCK:
    case WTS_SESSION_UNLOCK:
        pane.locked = change == WTS_SESSION_LOCK;
        break;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
        pane.away = change == WTS_CONSOLE_DISCONNECT || change == WTS_REMOTE_DISCONNECT;
        break;
    default:
        return;
    }
    if (pane.locked || pane.away)
        pane.session().Pause();
    else
        pane.session().Resume(MonotonicNowNs());
    WakeWhenDue(pane);
}

// What a key, a button, the wheel or a move says: whether the saver ends.
bool EndsSaver(SaverPane& pane, UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return pane.session().Key();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return pane.session().Button();
    case WM_MOUSEMOVE:
        return pane.session().Move(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), MonotonicNowNs());
    }
    return false;
}

void FollowDisplays(SaverWindows::Panes& panes);

LRESULT CALLBACK SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pane = Attached<SaverPane>(window, message, lParam);
    if (!pane || !pane->frame)
        return DefWindowProcW(window, message, wParam, lParam);

    // The preview takes no input.
    if (!pane->panes->host && EndsSaver(*pane, message, lParam)) {
        EndSaver();
        return 0;
    }
    switch (message) {
    case WM_TIMER:
        Timer1_Timer(*pane);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the frame covers every pixel
    case WM_PAINT:
        PaintInvalid(*pane);
        return 0;
    case WM_WTSSESSION_CHANGE:
        FollowSession(*pane, wParam);
        return 0;
    case WM_DISPLAYCHANGE:
        // Every monitor's window hears of it; the primary's follows for all.
        if (pane->primary)
            FollowDisplays(*pane->panes);
        return 0;
    case WM_DESTROY:
        if (!pane->panes->host)
            WTSUnRegisterSessionNotification(window);
        pane->window = nullptr;
        // Whoever else closes a window ends the saver; the preview goes with its host.
        if (!pane->closing)
            EndSaver();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterSaverClass(HINSTANCE instance)
{
    return RegisterWindowClass(instance, SaverClass, SaverProc, LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM)));
}

// The backdrop as the window's display shows it.
COLORREF NearestBackdrop(HWND window, const BackdropColour& backdrop)
{
    HDC screen = GetDC(window);
    const COLORREF nearest = GetNearestColor(screen, RGB(backdrop.red, backdrop.green, backdrop.blue));
    ReleaseDC(window, screen);
    return nearest;
}

// A window over `place` (of the desktop, or of the host's client area) with
// its parade, not yet shown.
std::unique_ptr<SaverPane> MakePane(SaverWindows::Panes& panes, const MonitorPlace& place)
{
    auto pane = std::make_unique<SaverPane>();
    pane->panes = &panes;
    const RECT& r = place.rect;
    wchar_t name[64] {};
    LoadStringW(panes.instance, IDS_DESCRIPTION, name, int(std::size(name)));
    const DWORD style = panes.host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = panes.host ? 0 : WS_EX_TOPMOST;
    if (!CreateWindowExW(exStyle, SaverClass, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            panes.host, nullptr, panes.instance, pane.get()))
        return nullptr;

    const SaverSettings& settings = panes.settings;
    const SaverLook look { panes.sheet.view(), ToPixel(NearestBackdrop(pane->window, settings.backdrop)),
        settings.GhostMode(), settings.interval };
    pane->frame = std::make_unique<ParadeFrame>(look, Randomness(), ShapeOn(ScaledScreenOf(place)), MonotonicNowNs());
    if (!pane->frame->made())
        return nullptr;
    if (!panes.host)
        WTSRegisterSessionNotification(pane->window, NOTIFY_FOR_THIS_SESSION);
    WakeWhenDue(*pane);
    return pane;
}

// Shows a monitor's window over its monitor, topmost, with its frame at once.
void Cover(const SaverPane& pane, const RECT& r)
{
    SetWindowPos(
        pane.window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(pane.window, nullptr, FALSE);
    UpdateWindow(pane.window);
}

// The monitors changed: each window takes its monitor's new size, with a new
// frame, its figures marching on; a new monitor gets a window, a window whose
// monitor went goes. The primary monitor's window stays the first and keeps
// the input.
void FollowDisplays(SaverWindows::Panes& panes)
{
    const std::vector<MonitorPlace> monitors = Monitors();
    if (monitors.empty())
        return;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (i < panes.list.size()) {
            SaverPane& pane = *panes.list[i];
            if (pane.frame->Reshape(ShapeOn(ScaledScreenOf(monitors[i]))))
                Cover(pane, monitors[i].rect);
        } else if (auto pane = MakePane(panes, monitors[i])) {
            Cover(*pane, monitors[i].rect);
            panes.list.push_back(std::move(pane));
        }
    }
    if (panes.list.size() > monitors.size())
        panes.list.erase(panes.list.begin() + std::ptrdiff_t(monitors.size()), panes.list.end());
}

} // namespace

SaverWindows::SaverWindows(HINSTANCE instance, const SaverSettings& settings, HWND host)
    : panes_(std::make_unique<Panes>(
        Panes { instance, host, settings, LoadResourcePixels(instance, IDB_MARCHER_SHEET), {}, {} }))
{
    if (panes_->sheet.bits.empty() || !RegisterSaverClass(instance))
        return;
    if (host) {
        RECT client;
        if (!GetClientRect(host, &client) || client.right <= 0 || client.bottom <= 0)
            return;
        auto pane = MakePane(*panes_, { client, MonitorDpi(MonitorFromWindow(host, MONITOR_DEFAULTTOPRIMARY)) });
        if (!pane)
            return;
        pane->primary = true;
        ShowWindow(pane->window, SW_SHOWNA);
        UpdateWindow(pane->window);
        panes_->list.push_back(std::move(pane));
        return;
    }
    for (const MonitorPlace& monitor : Monitors()) {
        if (auto pane = MakePane(*panes_, monitor)) {
            Cover(*pane, monitor.rect);
            panes_->list.push_back(std::move(pane));
        }
    }
    if (panes_->list.empty())
        return;
    // Every key and every move comes here, wherever the pointer is.
    SaverPane& primary = *panes_->list.front();
    primary.primary = true;
    SetForegroundWindow(primary.window);
    SetFocus(primary.window);
    SetCapture(primary.window);
}

SaverWindows::~SaverWindows()
{
    if (!panes_->host)
        ReleaseCapture();
}

void SaverWindows::Run()
{
    if (panes_->list.empty())
        return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace zomka
