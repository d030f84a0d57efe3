// zomka1.scr: the screen saver in Windows' convention. "/s" (and anything
// unknown) runs the title and then the parade on every monitor, "/p HWND"
// draws them into the Screen Saver Settings' little window; "/c[:HWND]" and
// no argument open the settings dialog.
#include "core/startup/scr_command_line.h"
#include "core/startup/start.h"
#include "os/instance.h"
#include "run_display.h"
#include "win32/setup/frmsetup_window.h"

#include <windows.h>

#include <cstdint>
#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    using namespace zomka;
    const ScrCommand command = ParseCommandLine(commandLine);
    switch (command.mode) {
    case ScrMode::Quiet:
        return 0;
    case ScrMode::Settings:
        // A lock of its own, as on Linux: one dialog at a time, and the host may
        // start the saver while it is open.
        if (PrevInstance(DialogLockName, {}))
            return 0;
        RunSettingsDialog(instance, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(command.window)));
        return 0;
    case ScrMode::Preview: {
        const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(command.window));
        // One preview per host window: Windows may ask again for the same one.
        if (!IsWindow(host) || PrevInstance("zomka1-" + std::to_string(command.window), {}))
            return 0;
        WindowsRun(instance, host).Run();
        return 0;
    }
    case ScrMode::Saver:
        if (PrevInstance(SaverLockName, {}))
            return 0;
        WindowsRun(instance, nullptr).Run();
        return 0;
    }
    return 0;
}
