/*
 * Paints the settings dialog's picture box and registers its window class. The box's address
 * arrives as the creation parameter and is kept in the window's user data, from which later
 * messages fetch it to paint.
 */
#include "setup_controls.h"

#include "window_class.h"

namespace zomka {
namespace {

LRESULT CALLBACK PictureBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CreateWindowExW must be given a PictureBox as its last argument, since this dereferences it
    // unchecked. The box learns its handle here, before creation returns.
    if (message == WM_NCCREATE) {
        auto* box = static_cast<PictureBox*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        box->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    }
    const auto* box = reinterpret_cast<const PictureBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (box) {
            box->Paint();
            return 0;
        }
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
    // Each paint makes its own brush, so keeping it would leak a GDI object every time.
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
