#pragma once
#include <string>

namespace zomka {

// True when another copy holding the lock `name` is running. The first caller
// takes the lock and keeps it for the life of the process; the kernel drops it
// when the process ends, however it ends, so a killed copy never blocks the next.
// The lock lives in $XDG_RUNTIME_DIR, or else in a private folder under /tmp.
bool PrevInstance(const std::string& name = "zomka1");

} // namespace zomka
