#pragma once
#include <functional>

class QWidget;

namespace zomka {

// A saver form ends on input anywhere, so once shown it takes the keyboard and
// the pointer, each on its own: the window may not be viewable yet, and another
// program (an open menu) may hold one of them for a moment. On X, should either
// still be another's after a while, the program ends with a line on stderr
// rather than cover the screen while input goes to a window under it. A form
// inside a host's window takes nothing: the host owns its input.
void TakeInput(QWidget& form);

// Standalone on X, any key that reaches us calls `end`, even one sent to a
// window that is already gone: a key pressed as the title hands over to the
// saver would otherwise be lost.
void EndOnAnyKey(std::function<void()> end);

} // namespace zomka
