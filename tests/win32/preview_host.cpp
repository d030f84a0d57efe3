// preview_host: a stand-in for Windows' Screen Saver Settings. It makes a
// window, starts "zomka1.scr /p HWND" (the one beside it) on it, destroys the
// window after LIFETIME_MS and then waits for the saver to end. With "/c:"
// it starts "zomka1.scr /c:HWND" instead, the settings dialog it owns.
//   preview_host LIFETIME_MS WIDTHxHEIGHT [/c:]
// Prints the window's handle, then twice a second the windows inside it
// ("child CLASS X,Y WxH", in its client area's pixels), and "disabled" or
// "enabled" when its window became so. Ends with 0 when the saver ended
// in time after the window went (a preview within two seconds; the dialog,
// a top-level window that Wine takes 2 s to hide, within ten), 3 when it did
// not, 1 when it could not start.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring ScrPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"zomka1.scr";
}

constexpr UINT_PTR Lifetime = 1;
constexpr UINT_PTR Look = 2;

BOOL CALLBACK PrintChild(HWND child, LPARAM host)
{
    wchar_t name[64] {};
    GetClassNameW(child, name, 64);
    RECT rect {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(host), reinterpret_cast<POINT*>(&rect), 2);
    std::printf(
        "child %ls %ld,%ld %ldx%ld\n", name, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return TRUE;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == Look) {
            static bool enabled = true;
            if ((IsWindowEnabled(window) != FALSE) != enabled) {
                enabled = !enabled;
                std::printf("%s\n", enabled ? "enabled" : "disabled");
            }
            EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
            std::fflush(stdout);
            return 0;
        }
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    int width = 0, height = 0;
    if (argc < 3 || argc > 4 || std::swscanf(argv[2], L"%dx%d", &width, &height) != 2)
        return 2;
    const std::wstring option = argc == 4 ? argv[3] : L"/p ";
    WNDCLASSW hostClass {};
    hostClass.lpfnWndProc = HostProc;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    hostClass.lpszClassName = L"PreviewHost";
    RegisterClassW(&hostClass);
    RECT frame { 0, 0, width, height };
    AdjustWindowRect(&frame, WS_POPUP, FALSE);
    HWND host = CreateWindowExW(0, hostClass.lpszClassName, L"preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
        40, 30, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, hostClass.hInstance, nullptr);
    if (!host)
        return 1;
    const std::wstring number = std::to_wstring(reinterpret_cast<std::uintptr_t>(host));
    std::printf("%ls\n", number.c_str());
    std::fflush(stdout);

    const std::wstring scr = ScrPath();
    std::wstring command = L"\"" + scr + L"\" " + option + number;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION saver {};
    if (!CreateProcessW(scr.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver))
        return 1;
    SetTimer(host, Lifetime, UINT(std::wcstoul(argv[1], nullptr, 10)), nullptr);
    SetTimer(host, Look, 500, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    const bool ended = WaitForSingleObject(saver.hProcess, option == L"/p " ? 2000 : 10000) == WAIT_OBJECT_0;
    std::printf("%s\n", ended ? "ended" : "still running");
    return ended ? 0 : 3;
}
