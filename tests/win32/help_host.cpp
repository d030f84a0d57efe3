// help_host: a stand-in for the settings dialog that asks for help. It makes
// an owner window over the screen, opens the help for it twice, reports what
// the help window holds, and on a click into the owner destroys or hides it
// (ACTION destroy, hide) or does nothing (none).
//   help_host destroy|hide|none
// Prints "refused" when another command than HELP_INDEX is refused, "windows
// N" (the help windows of the owner), "rect X,Y WxH", "first LINE" (the
// text's first line), "glyphs missing N of M" (characters of the text the
// window's font has no glyph for), "ready"; then "help gone" once the help
// window is gone, and "owner there" or "owner gone". Ends with 0, or with 3
// when the help window is still there after 30 s.
#include "win32/setup/help_window.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t HelpCaption[] = L"ゾムカ君の行進 ヘルプ";

enum class Action { Destroy, Hide, None };
Action action = Action::None;
HWND owner = nullptr;
HWND help = nullptr;

std::string Utf8(const std::wstring& wide)
{
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), int(utf8.size()), nullptr, nullptr));
    return utf8;
}

BOOL CALLBACK CountHelp(HWND window, LPARAM count)
{
    wchar_t caption[32] {};
    GetWindowTextW(window, caption, 32);
    if (GetWindow(window, GW_OWNER) == owner && std::wstring(caption) == HelpCaption) {
        help = window;
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

void Report()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountHelp, reinterpret_cast<LPARAM>(&count));
    std::printf("windows %d\n", count);
    if (!help)
        return;
    RECT rect {};
    GetWindowRect(help, &rect);
    std::printf("rect %ld,%ld %ldx%ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);

    const HWND edit = FindWindowExW(help, nullptr, L"EDIT", nullptr);
    std::wstring text(GetWindowTextLengthW(edit) + 1, L'\0');
    text.resize(GetWindowTextW(edit, text.data(), int(text.size())));
    std::printf("first %s\n", Utf8(text.substr(0, text.find(L'\r'))).c_str());

    std::wstring shown;
    for (wchar_t c : text) {
        if (c > L' ')
            shown += c;
    }
    const HDC dc = GetDC(edit);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(shown.size());
    GetGlyphIndicesW(dc, shown.c_str(), int(shown.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    int missing = 0;
    for (WORD glyph : glyphs)
        missing += glyph == 0xFFFF;
    std::printf("glyphs missing %d of %zu\n", missing, glyphs.size());
}

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD)
{
    if (IsWindow(help))
        return;
    std::printf("help gone\nowner %s\n", IsWindow(owner) && IsWindowVisible(owner) ? "there" : "gone");
    std::fflush(stdout);
    PostQuitMessage(0);
}

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
{
    std::printf("help still there\n");
    std::fflush(stdout);
    PostQuitMessage(3);
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        if (action == Action::Destroy)
            DestroyWindow(window);
        else if (action == Action::Hide)
            ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring name = argc == 2 ? argv[1] : L"";
    if (name == L"destroy")
        action = Action::Destroy;
    else if (name == L"hide")
        action = Action::Hide;
    else if (name != L"none")
        return 2;

    WNDCLASSW ownerClass {};
    ownerClass.lpfnWndProc = OwnerProc;
    ownerClass.hInstance = GetModuleHandleW(nullptr);
    ownerClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    ownerClass.lpszClassName = L"HelpOwner";
    RegisterClassW(&ownerClass);
    owner = CreateWindowExW(0, ownerClass.lpszClassName, L"help owner", WS_POPUP | WS_VISIBLE, 0, 0,
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, ownerClass.hInstance, nullptr);
    if (!owner)
        return 1;

    if (!zomka::ShowHelp(owner, "zomkass1.hlp", HELP_CONTEXT))
        std::printf("refused\n");
    if (!zomka::ShowHelp(owner, "zomkass1.hlp", HELP_INDEX) || !zomka::ShowHelp(owner, "zomkass1.hlp", HELP_INDEX))
        return 1;
    Report();
    std::printf("ready\n");
    std::fflush(stdout);

    SetTimer(nullptr, 0, 100, Watch);
    SetTimer(nullptr, 0, 30000, GiveUp);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
