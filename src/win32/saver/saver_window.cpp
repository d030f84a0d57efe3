#include "saver_window.h"

#include "win32/runtime/frame_bitmap.h"
#include "win32/runtime/monitors.h"
#include "win32/runtime/resource_ids.h"
#include "core/saver/saver_input.h"
#include "core/saver/saver_frame.h"
#include "win32/runtime/window_class.h"

#include <windowsx.h>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace zomka {
namespace {

constexpr wchar_t SaverClass[] = L"ZomkaSaver";
constexpr UINT_PTR Timer1 = 1;

// One window's frame: its pixels, its parade and its input.
struct SaverPane {
    HWND window = nullptr;
    HWND host = nullptr; // the preview's host; null for a monitor's window
    int scale = 1;
    std::optional<DibFrame> dib;
    HDC frameDc = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    std::unique_ptr<SaverFrame> frame;
    SaverInput input;

    ~SaverPane()
    {
        if (frameDc) {
            SelectObject(frameDc, oldBitmap);
            DeleteDC(frameDc);
        }
        if (window)
            DestroyWindow(window);
    }
};

void EndSaver()
{
    PostQuitMessage(0);
}

// The invalid rectangles, one by one, from the frame onto the screen.
void PaintInvalid(const SaverPane& pane)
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
        for (DWORD i = 0; i < region->rdh.nCount; ++i) {
            const RECT& r = rects[i];
            BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, pane.frameDc, r.left, r.top, SRCCOPY);
        }
    }
    EndPaint(pane.window, &paint);
}

void Timer1_Timer(const SaverPane& pane)
{
    if (pane.host && !IsWindow(pane.host)) {
        EndSaver();
        return;
    }
    for (const FrameRect& r : pane.frame->Tick()) {
        const RECT rect { r.x, r.y, r.x + r.width, r.y + r.height };
        InvalidateRect(pane.window, &rect, FALSE);
    }
}

// Input ends the saver; the preview takes none.
bool EndsSaver(SaverPane& pane, UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return pane.input.Form_KeyDown();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return pane.input.Form_MouseDown();
    case WM_MOUSEMOVE:
        // Timed as it is handled, as on Linux; GetMessageTime's milliseconds wrap.
        return pane.input.Form_MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), SteadyNowNs());
    }
    return false;
}

LRESULT CALLBACK SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pane = Attached<SaverPane>(window, message, lParam);
    if (!pane || !pane->frame)
        return DefWindowProcW(window, message, wParam, lParam);

    if (!pane->host && EndsSaver(*pane, message, lParam)) {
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
    case WM_DESTROY:
        // Whoever closes a window ends the saver; the preview goes with its host.
        pane->window = nullptr;
        EndSaver();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterSaverClass(HINSTANCE instance)
{
    return RegisterWindowClass(instance, SaverClass, SaverProc, LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM)));
}

// A window over `rect` (of the desktop, or of the host's client area) with
// the parade's frame behind it, not yet shown.
std::unique_ptr<SaverPane> MakePane(
    HINSTANCE instance, HWND host, const RECT& rect, int dpi, ResourcePixels& sheet, const SaverSettings& settings)
{
    auto pane = std::make_unique<SaverPane>();
    pane->host = host;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    pane->scale = FrameScale(dpi, width, height);
    pane->input = SaverInput(pane->scale);

    wchar_t name[64] {};
    LoadStringW(instance, IDS_DESCRIPTION, name, int(std::size(name)));
    const DWORD style = host ? WS_CHILD | WS_DISABLED : WS_POPUP;
    const DWORD exStyle = host ? 0 : WS_EX_TOPMOST;
    if (!CreateWindowExW(
            exStyle, SaverClass, name, style, rect.left, rect.top, width, height, host, nullptr, instance, pane.get()))
        return nullptr;

    pane->dib.emplace(width, height);
    if (!pane->dib->bitmap())
        return nullptr;
    HDC screen = GetDC(pane->window);
    pane->frameDc = CreateCompatibleDC(screen);
    const COLORREF backdrop = GetNearestColor(screen, RGB(settings.red, settings.green, settings.blue));
    ReleaseDC(pane->window, screen);
    pane->oldBitmap = SelectObject(pane->frameDc, pane->dib->bitmap());
    pane->frame
        = std::make_unique<SaverFrame>(pane->dib->pixels(), sheet.view(), backdrop, settings.GhostMode(), pane->scale);
    SetTimer(pane->window, Timer1, UINT(settings.interval), nullptr);
    return pane;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

void RunMessages()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

void RunSaverWindows(HINSTANCE instance, const SaverSettings& settings)
{
    ResourcePixels sheet = LoadResourcePixels(instance, IDB_MARCHER_SHEET);
    if (sheet.bits.empty() || !RegisterSaverClass(instance))
        return;
    std::vector<HMONITOR> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));

    std::vector<std::unique_ptr<SaverPane>> panes;
    HWND primary = nullptr;
    for (HMONITOR monitor : monitors) {
        MONITORINFO info {};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info))
            continue;
        auto pane = MakePane(instance, nullptr, info.rcMonitor, MonitorDpi(monitor), sheet, settings);
        if (!pane)
            continue;
        const RECT& r = info.rcMonitor;
        SetWindowPos(pane->window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
        if (info.dwFlags & MONITORINFOF_PRIMARY || !primary)
            primary = pane->window;
        panes.push_back(std::move(pane));
    }
    if (!primary)
        return;
    // Every key and every move comes here, wherever the pointer is.
    SetForegroundWindow(primary);
    SetFocus(primary);
    SetCapture(primary);
    RunMessages();
    ReleaseCapture();
}

void RunPreviewParade(HINSTANCE instance, HWND host, const SaverSettings& settings)
{
    ResourcePixels sheet = LoadResourcePixels(instance, IDB_MARCHER_SHEET);
    if (sheet.bits.empty() || !RegisterSaverClass(instance))
        return;
    RECT client;
    if (!GetClientRect(host, &client) || client.right <= 0 || client.bottom <= 0)
        return;
    auto pane = MakePane(
        instance, host, client, MonitorDpi(MonitorFromWindow(host, MONITOR_DEFAULTTOPRIMARY)), sheet, settings);
    if (!pane)
        return;
    ShowWindow(pane->window, SW_SHOWNA);
    RunMessages();
}

} // namespace zomka
