#include "os/instance.h"

#include <windows.h>

namespace zomka {

// A named mutex in the session's namespace, held until the process ends;
// Windows drops it however the process ends. No folder is needed.
bool PrevInstance(const std::string& name, const std::string&)
{
    const std::wstring wide(name.begin(), name.end()); // lock names are ASCII
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + wide).c_str());
    return mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

} // namespace zomka
