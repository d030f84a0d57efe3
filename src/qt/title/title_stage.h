#pragma once
// The title card in the middle of the screen where the window system places
// windows itself. A Wayland compositor may put a small window anywhere (mutter
// puts it in the top-left corner), but it gives a full-screen one the whole
// output: there the card stands at its place on a full-screen window that is
// clear but for it. What shows around the card is the compositor's affair.
class QWidget;

namespace zomka {

// Whether the window system, not the program, places the program's windows.
bool WindowsArePlacedForUs();

// Shows `title`, placed on the primary screen, on a clear full-screen window
// there until the title is closed; the title is a window of its own again
// after.
void ShowOnClearStage(QWidget& title);

} // namespace zomka
