// zomka1.scr: the screen saver in Windows' convention. "/s" (and anything
// unknown) runs the title and then the parade on every monitor, "/p HWND"
// draws them into the Screen Saver Settings' little window; "/c[:HWND]" and
// no argument open the settings dialog.
#include "core/startup/scr_command_line.h"
#include "win32/setup/frmsetup_dialog.h"
#include "os/instance.h"
#include "core/runtime/random_source.h"
#include "win32/saver/saver_window.h"
#include "core/startup/cursor_loops.h"
#include "core/startup/run_options.h"
#include "win32/title/title_window.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace zomka;

// The title, then the parade; the parade covers the title before the title
// goes, so nothing else shows between them. With a host, both in its window.
void RunTitleThenParade(HINSTANCE instance, HWND host)
{
    const SaverSettings settings = SaverSettingsOfThisRun();
    Randomness().Randomize();
    std::unique_ptr<SaverWindows> parade;
    {
        TitleWindow title(instance, host);
        if (title.Run() && (!host || IsWindow(host)))
            parade = std::make_unique<SaverWindows>(instance, settings, host);
    }
    if (parade)
        parade->Run();
}

void RunSaver(HINSTANCE instance)
{
    HideCursorLoop(ShowCursor);
    RunTitleThenParade(instance, nullptr);
    ShowCursorLoop(ShowCursor);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    const ScrCommand command = ParseCommandLine(commandLine);
    switch (command.mode) {
    case ScrMode::Quiet:
        return 0;
    case ScrMode::Settings:
        // The same lock as the saver's, as on Linux: the dialog or the saver, never both.
        if (PrevInstance("zomka1", {}))
            return 0;
        RunSettingsDialog(instance, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(command.window)));
        return 0;
    case ScrMode::Preview: {
        const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(command.window));
        // One preview per host window: Windows may ask again for the same one.
        if (!IsWindow(host) || PrevInstance("zomka1-" + std::to_string(command.window), {}))
            return 0;
        RunTitleThenParade(instance, host);
        return 0;
    }
    case ScrMode::Saver:
        if (PrevInstance("zomka1", {}))
            return 0;
        RunSaver(instance);
        return 0;
    }
    return 0;
}
