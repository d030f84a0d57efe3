#include "core/startup/start.h"

#include "core/startup/cursor_loops.h"
#include "os/process_end.h"
#include "qt/runtime/cursor.h"

namespace zomka {

namespace {

// What the saver gives back on its way out. Its windows and its hold on the
// keyboard and the pointer go with the process's connection to the display.
void RestoreTheDesktop()
{
    ShowCursorLoop(ShowCursor);
}

} // namespace

void EndSaver()
{
    RestoreTheDesktop();
    End();
}

void EndSaverBySignal(int sig)
{
    RestoreTheDesktop();
    EndBySignal(sig);
}

} // namespace zomka
