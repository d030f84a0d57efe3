/*
 * Paints the settings dialog's picture box and registers its window class. The procedure looks up
 * the PictureBox attached to the window and has it paint itself from its current colour and
 * border.
 */
#include "setup_controls.h"

#include "win32/runtime/window_class.h"

namespace zomka {
namespace {

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const PictureBox* box = Attached<PictureBox>(window, message, lParam);
    switch (message) {
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (box) {
            box->Paint();
            return 0;
        }
        // With no box attached, DefWindowProcW validates the region; otherwise WM_PAINT would keep
        // coming.
        break;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

void PictureBox::Paint() const
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client {};
    GetClientRect(window, &client);
    const HBRUSH fill = CreateSolidBrush(back);
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    if (border)
        ::FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window, &paint);
}

bool RegisterPictureBoxClass(HINSTANCE instance)
{
    return RegisterWindowClass(instance, PictureBoxClass, PictureBoxProc);
}

} // namespace zomka
