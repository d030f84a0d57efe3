// saver_poke: tells the saver's windows what Windows tells them when the
// session is locked, a remote session is disconnected, the display changes
// or the display's power, for the tests under Wine, which sends none of them
// on its own; and reports where those windows are.
//   saver_poke lock | unlock | remote-disconnect | remote-connect
//                              WM_WTSSESSION_CHANGE to every window of the saver
//   saver_poke display-off | display-on | display-dimmed
//                              WM_POWERBROADCAST with the console display's state
//   saver_poke display WxH     the display to that size; WM_DISPLAYCHANGE follows
//   saver_poke windows         "WxH+X+Y" of every window of the saver, one a line
// Ends with 0, with 1 when there is no window of the saver or the change
// failed, with 2 for a command line it does not know.
#include <windows.h>
#include <wtsapi32.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK AddSaverWindow(HWND window, LPARAM list)
{
    wchar_t name[32] {};
    GetClassNameW(window, name, 32);
    if (std::wstring(name) == L"ZomkaSaver")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> SaverWindows()
{
    std::vector<HWND> windows;
    EnumWindows(AddSaverWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

int Tell(WPARAM change)
{
    const std::vector<HWND> windows = SaverWindows();
    for (HWND window : windows)
        SendMessageW(window, WM_WTSSESSION_CHANGE, change, 0);
    return windows.empty() ? 1 : 0;
}

// Windows hands a window the setting in its own memory; a message sent from
// another process carries only the pointer. So the setting is written into
// the saver's process first, as Windows' own delivery would have it there.
int TellDisplayState(DWORD state)
{
    const std::vector<HWND> windows = SaverWindows();
    struct {
        POWERBROADCAST_SETTING head;
        DWORD rest; // Data holds the DWORD state
    } setting {};
    setting.head.PowerSetting = GUID_CONSOLE_DISPLAY_STATE;
    setting.head.DataLength = sizeof state;
    std::memcpy(setting.head.Data, &state, sizeof state);
    for (HWND window : windows) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
        void* there = process ? VirtualAllocEx(process, nullptr, sizeof setting, MEM_COMMIT, PAGE_READWRITE) : nullptr;
        const bool written = there && WriteProcessMemory(process, there, &setting, sizeof setting, nullptr);
        if (written)
            SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(there));
        if (there)
            VirtualFreeEx(process, there, 0, MEM_RELEASE);
        if (process)
            CloseHandle(process);
        if (!written)
            return 1;
    }
    return windows.empty() ? 1 : 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc >= 2 ? argv[1] : L"";
    if (argc == 2 && command == L"lock")
        return Tell(WTS_SESSION_LOCK);
    if (argc == 2 && command == L"unlock")
        return Tell(WTS_SESSION_UNLOCK);
    if (argc == 2 && command == L"remote-disconnect")
        return Tell(WTS_REMOTE_DISCONNECT);
    if (argc == 2 && command == L"remote-connect")
        return Tell(WTS_REMOTE_CONNECT);
    if (argc == 2 && command == L"display-off")
        return TellDisplayState(0);
    if (argc == 2 && command == L"display-on")
        return TellDisplayState(1);
    if (argc == 2 && command == L"display-dimmed")
        return TellDisplayState(2);
    if (argc == 2 && command == L"windows") {
        const std::vector<HWND> windows = SaverWindows();
        for (HWND window : windows) {
            RECT r {};
            GetWindowRect(window, &r);
            std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
        }
        return windows.empty() ? 1 : 0;
    }
    int width = 0, height = 0;
    if (argc == 3 && command == L"display" && std::swscanf(argv[2], L"%dx%d", &width, &height) == 2) {
        DEVMODEW mode {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = DWORD(width);
        mode.dmPelsHeight = DWORD(height);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        return ChangeDisplaySettingsW(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
    }
    return 2;
}
