/*
 * Undoes the saver's cursor hiding before it ends the program.
 */
#include "start.h"

#include "cursor_loops.h"
#include "platform/app.h"
#include "platform/cursor.h"

namespace zomka {

void EndSaver()
{
    ShowCursorLoop(ShowCursor);
    End();
}

} // namespace zomka
