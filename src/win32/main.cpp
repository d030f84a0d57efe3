// The Windows program, so far only its frame: "/s" opens an empty window that
// a key or a click ends; every other command line ends at once.
#include "resource_ids.h"

#include <windows.h>

#include <iterator>

namespace {

LRESULT CALLBACK SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// "/s" or "/S", alone or before more arguments.
bool AsksToRun(const wchar_t* commandLine)
{
    while (*commandLine == L' ')
        ++commandLine;
    return commandLine[0] == L'/'
        && (commandLine[1] == L's' || commandLine[1] == L'S')
        && (commandLine[2] == L'\0' || commandLine[2] == L' ');
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    if (!AsksToRun(commandLine))
        return 0;

    WNDCLASSW saverClass {};
    saverClass.lpfnWndProc = SaverProc;
    saverClass.hInstance = instance;
    saverClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    saverClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    saverClass.lpszClassName = L"ZomkaSaver";
    if (!RegisterClassW(&saverClass))
        return 1;

    wchar_t name[64] {};
    LoadStringW(instance, IDS_DESCRIPTION, name, std::size(name));
    HWND window = CreateWindowExW(WS_EX_TOPMOST, saverClass.lpszClassName, name, WS_POPUP | WS_VISIBLE,
        0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
        nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
