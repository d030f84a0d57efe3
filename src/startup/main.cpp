#include "start.h"

#include "cursor_loops.h"
#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/instance.h"
#include "platform/random_source.h"
#include "platform/screen.h"
#include "saver/form1.h"
#include "setup/frmsetup.h"
#include "settings.h"
#include "shared_values.h"
#include "title/title2.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace zomka {
namespace {

bool HaveDisplay()
{
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

void RunSaver()
{
    const ScreenMetrics screen = Screen();
    Shared.ScreenWidthPixels = screen.Width / screen.TwipsPerPixelX;
    Shared.RedValue = uRed.Clamp(ReadSetting(uRed.key, uRed.defaultValue));
    Shared.GreenValue = uGreen.Clamp(ReadSetting(uGreen.key, uGreen.defaultValue));
    Shared.BlueValue = uBlue.Clamp(ReadSetting(uBlue.key, uBlue.defaultValue));
    HideCursorLoop(ShowCursor);
    OnTerminationSignal(EndSaver);

    { // the title is gone before the saver comes up
        title2 title(screen, EndSaver);
        ShowModal(title);
    }
    Form1 form(Randomness(), EndSaver);
    ShowModal(form);
}

} // namespace

int Main(int argc, char** argv)
{
    if (!HaveDisplay()) {
        std::fputs("zomka1: no display to show the saver on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
        return 1;
    }
    const std::string command = CommandText(argc, argv); // before Qt takes its own arguments out

    if (PrevInstance())
        End();
    Randomness().Randomize();

    QApplication app(argc, argv);
    if (ModeFor(command) == StartMode::Configure) {
        frmSetup form;
        ShowModal(form);
        End();
    }
    RunSaver();
    return 0;
}

} // namespace zomka

int main(int argc, char** argv)
{
    return zomka::Main(argc, argv);
}
