#include "form1_window.h"

#include "core/runtime/colour_value.h"
#include "core/runtime/monotonic_clock.h"
#include "parade_frame.h"
#include "win32/runtime/monitors.h"
#include "win32/runtime/resource_ids.h"
#include "win32/runtime/window_class.h"

#include <windowsx.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace zomka {

// One window of the parade, with its frame.
struct SaverPane {
    HWND window = nullptr;
    SaverWindows::Panes* panes = nullptr;
    OutputId id = 0;
    bool primary = false; // the primary monitor's, which takes the input, or the preview's
    bool shown = false;   // up with its first frame
    bool closing = false; // taken away by us: its going ends nothing
    bool locked = false;  // the session's desktop is locked, or
    bool away = false;    // the session is not on the console or a remote screen, or
    bool dark = false;    // the console's display is off
    HPOWERNOTIFY power = nullptr;
    std::unique_ptr<ParadeFrame> frame;

    ~SaverPane()
    {
        if (power)
            UnregisterPowerSettingNotification(power);
        if (window) {
            closing = true;
            DestroyWindow(window);
        }
    }
};

struct SaverWindows::Panes {
    HINSTANCE instance = nullptr;
    HWND host = nullptr;
    SaverRun* run = nullptr;
    COLORREF backdrop = 0;
    std::vector<std::unique_ptr<SaverPane>> list;
    OutputId nextId = 0;

    SaverPane* Find(OutputId id)
    {
        const auto found = std::find_if(list.begin(), list.end(), [id](const auto& pane) { return pane->id == id; });
        return found == list.end() ? nullptr : found->get();
    }
};

namespace {

constexpr wchar_t SaverClass[] = L"ZomkaSaver";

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

// Nothing of the saver shows while the session is locked or switched away
// from, or the display is off: the parade stands still, and marches on from
// there once none of them holds.
void FollowSeen(SaverPane& pane)
{
    SaverRun& run = *pane.panes->run;
    if (pane.locked || pane.away || pane.dark)
        run.Pause(pane.id);
    else
        run.Resume(pane.id, MonotonicNowNs());
}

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
    FollowSeen(pane);
}

// The console's display: 0 off, 1 on, 2 dimmed (still seen). False for any
// other power broadcast.
bool FollowDisplayPower(SaverPane& pane, WPARAM event, LPARAM lParam)
{
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    if (event != PBT_POWERSETTINGCHANGE || !setting || setting->PowerSetting != GUID_CONSOLE_DISPLAY_STATE
        || setting->DataLength < sizeof(DWORD))
        return false;
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof state);
    pane.dark = state == 0;
    FollowSeen(pane);
    return true;
}

// A key, a button, the wheel or a move, to the run, which decides.
bool GiveInput(SaverPane& pane, UINT message, LPARAM lParam)
{
    SaverRun& run = *pane.panes->run;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        run.Key();
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        run.Button(pane.id);
        return true;
    case WM_MOUSEMOVE:
        run.Move(pane.id, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), MonotonicNowNs());
        return true;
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
    if (!pane->panes->host && GiveInput(*pane, message, lParam))
        return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the frame covers every pixel
    case WM_PAINT:
        PaintInvalid(*pane);
        return 0;
    case WM_WTSSESSION_CHANGE:
        FollowSession(*pane, wParam);
        return 0;
    case WM_POWERBROADCAST:
        if (FollowDisplayPower(*pane, wParam, lParam))
            return TRUE;
        break;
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
            pane->panes->run->EndSaver();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterSaverClass(HINSTANCE instance)
{
    return RegisterWindowClass(instance, SaverClass, SaverProc, LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM)));
}

// The backdrop as the window's display shows it.
COLORREF NearestBackdrop(HWND window, COLORREF backdrop)
{
    HDC screen = GetDC(window);
    const COLORREF nearest = GetNearestColor(screen, backdrop);
    ReleaseDC(window, screen);
    return nearest;
}

// A window over `place` (of the desktop, or of the host's client area) with
// a frame of its size, not yet shown; and the output it is to the run.
std::unique_ptr<SaverPane> MakePane(SaverWindows::Panes& panes, const MonitorPlace& place, ParadeOutput& output)
{
    auto pane = std::make_unique<SaverPane>();
    pane->panes = &panes;
    pane->id = panes.nextId++;
    const RECT& r = place.rect;
    wchar_t name[64] {};
    LoadStringW(panes.instance, IDS_DESCRIPTION, name, int(std::size(name)));
    const DWORD style = panes.host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = panes.host ? 0 : WS_EX_TOPMOST;
    if (!CreateWindowExW(exStyle, SaverClass, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            panes.host, nullptr, panes.instance, pane.get()))
        return nullptr;
    const ScaledScreen screen = ScaledScreenOf(place);
    pane->frame = std::make_unique<ParadeFrame>(screen.width, screen.height);
    if (!pane->frame->made())
        return nullptr;
    if (!panes.host) {
        WTSRegisterSessionNotification(pane->window, NOTIFY_FOR_THIS_SESSION);
        // Windows answers at once with the display's state, then tells each change.
        pane->power = RegisterPowerSettingNotification(pane->window, &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    output = { pane->id, screen, ToPixel(NearestBackdrop(pane->window, panes.backdrop)), pane->frame->pixels(), true };
    return pane;
}

// Shows a monitor's window over its monitor, topmost, with its frame at once.
void Cover(SaverPane& pane)
{
    RECT r;
    GetWindowRect(pane.window, &r);
    if (pane.panes->host)
        ShowWindow(pane.window, SW_SHOWNA);
    else
        SetWindowPos(pane.window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
            SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(pane.window, nullptr, FALSE);
    UpdateWindow(pane.window);
    pane.shown = true;
    if (pane.primary && !pane.panes->host) {
        // Every key and every move comes here, wherever the pointer is.
        SetForegroundWindow(pane.window);
        SetFocus(pane.window);
        SetCapture(pane.window);
    }
}

// The monitors changed: each window takes its monitor's new place, with a new
// frame, its figures marching on; a new monitor gets a window, a window whose
// monitor went goes. The primary monitor's window stays the first and keeps
// the input.
void FollowDisplays(SaverWindows::Panes& panes)
{
    const std::vector<MonitorPlace> monitors = Monitors();
    if (monitors.empty())
        return;
    SaverRun& run = *panes.run;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const RECT& r = monitors[i].rect;
        if (i < panes.list.size()) {
            SaverPane& pane = *panes.list[i];
            const ScaledScreen screen = ScaledScreenOf(monitors[i]);
            if (!pane.frame->Reshape(screen.width, screen.height))
                continue;
            MoveWindow(pane.window, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
            pane.shown = false; // up again with its new frame
            run.Reshape(pane.id, screen, pane.frame->pixels());
        } else {
            ParadeOutput output;
            if (auto pane = MakePane(panes, monitors[i], output)) {
                panes.list.push_back(std::move(pane));
                run.AddOutput(output, MonotonicNowNs());
            }
        }
    }
    while (panes.list.size() > monitors.size()) {
        run.RemoveOutput(panes.list.back()->id);
        panes.list.pop_back();
    }
}

} // namespace

SaverWindows::SaverWindows(HINSTANCE instance, HWND host, SaverRun& run)
    : panes_(std::make_unique<Panes>())
{
    panes_->instance = instance;
    panes_->host = host;
    panes_->run = &run;
}

SaverWindows::~SaverWindows()
{
    if (!panes_->host && !panes_->list.empty())
        ReleaseCapture();
}

std::vector<ParadeOutput> SaverWindows::Open(COLORREF backdrop)
{
    Panes& panes = *panes_;
    panes.backdrop = backdrop;
    std::vector<ParadeOutput> outputs;
    if (!RegisterSaverClass(panes.instance))
        return outputs;
    std::vector<MonitorPlace> places;
    if (panes.host) {
        RECT client;
        if (!GetClientRect(panes.host, &client) || client.right <= 0 || client.bottom <= 0)
            return outputs;
        places.push_back({ client, MonitorDpi(MonitorFromWindow(panes.host, MONITOR_DEFAULTTOPRIMARY)) });
    } else {
        places = Monitors();
    }
    for (const MonitorPlace& place : places) {
        ParadeOutput output;
        if (auto pane = MakePane(panes, place, output)) {
            pane->primary = panes.list.empty();
            panes.list.push_back(std::move(pane));
            outputs.push_back(output);
        }
    }
    return outputs;
}

void SaverWindows::Show(OutputId output, std::span<const PixelRect> changed)
{
    SaverPane* pane = panes_->Find(output);
    if (!pane)
        return;
    if (!pane->shown) {
        Cover(*pane);
        return;
    }
    for (const PixelRect& r : changed) {
        const RECT rect { r.x, r.y, r.x + r.width, r.y + r.height };
        InvalidateRect(pane->window, &rect, FALSE);
    }
}

} // namespace zomka
