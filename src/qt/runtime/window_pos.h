#pragma once
#include <cstdint>

class QWidget;

namespace zomka {

inline constexpr std::intptr_t HWND_TOPMOST = -1;
inline constexpr std::intptr_t HWND_NOTOPMOST = -2;
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;

// Only the stacking part is ours to keep: HWND_TOPMOST keeps the window above
// every normal window (standalone on X, it goes back on top whenever another
// covers it), HWND_NOTOPMOST lets it sink again. Position and size
// change unless the flags say otherwise.
bool SetWindowPos(QWidget* hWnd, std::intptr_t hWndInsertAfter, int X, int Y, int cx, int cy, unsigned wFlags);

} // namespace zomka
