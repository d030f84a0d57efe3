#pragma once
// The title card in the middle of the screen where the window system places
// windows itself. A Wayland compositor may put a small window anywhere (mutter
// puts it in the top-left corner), but it gives a full-screen one the whole
// output: there the card stands at its place on a full-screen window that is
// clear but for it. What shows around the card is the compositor's affair.
#include <memory>

class QWidget;

namespace zomka {

// Whether the window system, not the program, places the program's windows.
bool WindowsArePlacedForUs();

// A clear full-screen window on the primary screen, shown, with `title` on it
// at the title's place there. The title is the stage's child while it
// lasts: take the title away before the stage.
std::unique_ptr<QWidget> ClearStageFor(QWidget& title);

} // namespace zomka
