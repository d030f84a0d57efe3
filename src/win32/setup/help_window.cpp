#include "help_window.h"

#include "win32/runtime/resource_ids.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zomka {
namespace {

constexpr wchar_t HelpClass[] = L"ZomkaHelp";
constexpr wchar_t Caption[] = L"ゾムカ君の行進 ヘルプ";
// Wine in a Japanese prefix, like Japanese Windows, draws it with a face that has the glyphs.
constexpr wchar_t FontFace[] = L"ＭＳ ゴシック";

// In logical pixels, as the Linux help window: 96 per inch.
constexpr int Width = 480;
constexpr int Height = 400;
constexpr int FontHeight = 14;
constexpr int Margin = 6; // the text off the window's edges
constexpr int Offset = 24; // from the owner's corner, so that the owner's title stays in sight

struct HelpWindow {
    HWND edit = nullptr;
    HFONT font = nullptr;
    WNDPROC editProc = nullptr;
    HHOOK ownerWatch = nullptr;
};

int Logical(int pixels, UINT dpi)
{
    return MulDiv(pixels, int(dpi), 96);
}

UINT DpiOf(HWND window)
{
    UINT dpiX = 0, dpiY = 0;
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    return SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0 ? dpiX : 96;
}

HFONT MakeFont(UINT dpi)
{
    LOGFONTW font {};
    font.lfHeight = -Logical(FontHeight, dpi);
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::copy(std::begin(FontFace), std::end(FontFace), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

void SetFont(HelpWindow& help, UINT dpi)
{
    const HFONT old = help.font;
    help.font = MakeFont(dpi);
    SendMessageW(help.edit, WM_SETFONT, reinterpret_cast<WPARAM>(help.font), TRUE);
    // after the font, which sets the margins anew
    SendMessageW(help.edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
        MAKELPARAM(Logical(Margin, dpi), Logical(Margin, dpi)));
    if (old)
        DeleteObject(old);
}

// The help file's text as the build made it: UTF-8, CRLF lines.
std::wstring HelpText()
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_HELP_TEXT), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* utf8 = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const int size = found ? int(SizeofResource(module, found)) : 0;
    if (!utf8 || size == 0)
        return L"ヘルプを読み込めませんでした。";
    std::wstring text(size, L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8, size, text.data(), size));
    return text;
}

HelpWindow* HelpOf(HWND window)
{
    return reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The help windows of this thread that belong to `owner`.
template <typename Each>
void ForEachHelpOf(HWND owner, Each each)
{
    struct Search {
        HWND owner;
        Each& each;
    } search { owner, each };
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(lParam);
            wchar_t name[16] {};
            GetClassNameW(window, name, 16);
            if (GetWindow(window, GW_OWNER) == search.owner && std::wstring_view(name) == HelpClass)
                search.each(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
}

// Windows hides owned windows only while the owner is minimised: a dialog
// hidden for good (ShowWindow, SetWindowPos, EndDialog) takes its help with
// it. The owner is not ours to subclass, so a hook on this thread watches
// what is sent to it, and the help closes right after.
LRESULT CALLBACK WatchOwner(int code, WPARAM wParam, LPARAM lParam)
{
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.message == WM_WINDOWPOSCHANGED
        && (reinterpret_cast<const WINDOWPOS*>(sent.lParam)->flags & SWP_HIDEWINDOW))
        ForEachHelpOf(sent.hwnd, [](HWND help) { PostMessageW(help, WM_CLOSE, 0, 0); });
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The edit control has the focus and takes the keys; Escape closes the help.
LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = GetParent(edit);
    HelpWindow* help = HelpOf(window);
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_CHAR && wParam == VK_ESCAPE)
        return 0;
    return CallWindowProcW(help->editProc, edit, message, wParam, lParam);
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HelpWindow* help = HelpOf(window);
    switch (message) {
    case WM_NCCREATE: // freed in WM_NCDESTROY, which every window that had this gets
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new HelpWindow));
        break;
    case WM_CREATE:
        help->edit = CreateWindowExW(0, L"EDIT", HelpText().c_str(),
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0, window,
            nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!help->edit)
            return -1;
        help->editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(help->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
        SetFont(*help, DpiOf(window));
        help->ownerWatch = SetWindowsHookExW(WH_CALLWNDPROC, WatchOwner, nullptr, GetCurrentThreadId());
        return 0;
    case WM_SIZE:
        MoveWindow(help->edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(help->edit);
        return 0;
    case WM_CTLCOLORSTATIC: // a read-only edit control asks with this; white reads better than grey
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetFont(*help, HIWORD(wParam));
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
            suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_NCDESTROY:
        if (help) {
            if (help->ownerWatch)
                UnhookWindowsHookEx(help->ownerWatch);
            if (help->font)
                DeleteObject(help->font);
            delete help;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeHelpWindow(HWND owner)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW helpClass {};
    if (!GetClassInfoW(instance, HelpClass, &helpClass)) {
        helpClass.lpfnWndProc = HelpProc;
        helpClass.hInstance = instance;
        helpClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        helpClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
        helpClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        helpClass.lpszClassName = HelpClass;
        if (!RegisterClassW(&helpClass))
            return nullptr;
    }
    // Near the owner's corner, at the owner's monitor's scale, inside its work area.
    const UINT dpi = DpiOf(owner);
    RECT ownerRect {};
    GetWindowRect(owner, &ownerRect);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = std::min(Logical(Width, dpi), int(area.right - area.left));
    const int height = std::min(Logical(Height, dpi), int(area.bottom - area.top));
    const int x = std::clamp(int(ownerRect.left) + Logical(Offset, dpi), int(area.left), int(area.right) - width);
    const int y = std::clamp(int(ownerRect.top) + Logical(Offset, dpi), int(area.top), int(area.bottom) - height);

    return CreateWindowExW(
        0, HelpClass, Caption, WS_OVERLAPPEDWINDOW, x, y, width, height, owner, nullptr, instance, nullptr);
}

} // namespace

bool ShowHelp(HWND owner, const std::string&, unsigned command)
{
    if (command != HELP_INDEX || !IsWindow(owner))
        return false;
    HWND window = nullptr;
    ForEachHelpOf(owner, [&window](HWND help) { window = help; });
    if (!window)
        window = MakeHelpWindow(owner);
    if (!window)
        return false;
    HelpWindow* help = HelpOf(window);
    SendMessageW(help->edit, EM_SETSEL, 0, 0);
    SendMessageW(help->edit, EM_SCROLLCARET, 0, 0);
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    return true;
}

} // namespace zomka
