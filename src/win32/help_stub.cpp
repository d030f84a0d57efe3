// Stands in for the help viewer until it is built: shows nothing.
#include "platform/win_help_win32.h"

namespace zomka {

bool ShowHelp(HWND, const std::string&, unsigned)
{
    return false;
}

} // namespace zomka
