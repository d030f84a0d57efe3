#pragma once

namespace zomka {

// The cursor's display count: each call moves it by one, up for true, down for
// false, and returns the new count. While it is below 0 the pointer is hidden
// over the program's windows.
int ShowCursor(bool bShow);

} // namespace zomka
