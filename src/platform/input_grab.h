#pragma once
class QWidget;

namespace zomka {

enum class Grab { Keyboard, KeyboardAndPointer };

// A saver form ends on input anywhere, so it takes the keyboard (and the
// pointer) once shown. The window may not be viewable yet, so this keeps
// trying for a moment. A form inside a host's window takes nothing: the host
// owns its input.
void TakeInput(QWidget& form, Grab what);

} // namespace zomka
