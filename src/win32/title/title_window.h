#pragma once
// The title card on Windows: the title picture with the somersault frames
// revealed in turn, centred on the primary monitor or in a host's window.
#include <windows.h>

namespace zomka {

// Shows the title until its timeline unloads it: true then. False when a key
// ended the program instead, or the host went away. With a host the title is
// a child of it that takes no input.
bool RunTitle(HINSTANCE instance, HWND host);

} // namespace zomka
