#include "start.h"

#include "cursor_loops.h"
#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/desktop_scale.h"
#include "platform/input_grab.h"
#include "platform/instance.h"
#include "platform/platform_choice.h"
#include "platform/random_source.h"
#include "platform/scaled_frame.h"
#include "resources/art/pictures.h"
#include "saver/form1.h"
#include "saver/form_place.h"
#include "platform/host_window.h"
#include "setup/frmsetup.h"
#include "settings.h"
#include "shared_values.h"
#include "title/title2.h"

#include <QApplication>
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>

namespace zomka {
namespace {

// xautolock starts its locker with stdout and stderr closed. The X connection
// would then take descriptor 2, and the first warning anyone prints would
// corrupt it; so closed standard streams lead to /dev/null instead.
void OpenMissingStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY); // the lowest free descriptor: this one
    }
}

bool HaveDisplay()
{
    for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Hack mode: a screen-saver host made a window for us and named it. Nothing
// when the saver is to make windows of its own; a value that names no window
// ends the program.
std::optional<XWindowId> HostWindowId()
{
    const char* text = std::getenv(HostWindowVariable);
    if (!text || !*text)
        return std::nullopt;
    const std::optional<XWindowId> id = ParseWindowId(text);
    if (!id) {
        std::fprintf(stderr, "zomka1: XSCREENSAVER_WINDOW=\"%s\" is not a window id.\n", text);
        End(1);
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fputs("zomka1: XSCREENSAVER_WINDOW names an X window, but DISPLAY is not set.\n", stderr);
        End(1);
    }
    qputenv("QT_QPA_PLATFORM", "xcb"); // the host's window is an X window, whatever the session
    return id;
}

// The host's window, watched until the saver ends; the saver ends with it.
std::unique_ptr<HostWindow> OpenHost(XWindowId id)
{
    auto host = std::make_unique<HostWindow>(id);
    if (host->isInputOnly()) {
        std::fprintf(stderr, "zomka1: XSCREENSAVER_WINDOW names an input-only window (0x%x), which cannot be drawn in.\n",
            id);
        End(1);
    }
    if (!host->isOpen()) {
        std::fprintf(stderr, "zomka1: XSCREENSAVER_WINDOW names no window (0x%x).\n", id);
        End(1);
    }
    RemoveLocksOfGoneHosts(SettingsFilePath().parent_path());
    QObject::connect(host.get(), &HostWindow::gone, [] { EndSaver(); });
    return host;
}

// The parade fills the host's window and follows it when it is resized.
void ShowParadeIn(HostWindow& host)
{
    const FormPlace place = HostPlace(host.size());
    Form1 form(Randomness(), EndSaver, place);
    host.Embed(form, CoveredRect(place));
    QObject::connect(&host, &HostWindow::resized, &form, [&form](QSize size) {
        Shared.ScreenWidthPixels = size.width();
        form.Reshape(HostPlace(size));
    });
    ShowModal(form);
}

// A parade on every screen, each at its own size; the primary screen's form
// runs the modal display.
void ShowParadeOnEveryScreen()
{
    std::vector<std::unique_ptr<Form1>> others;
    for (const QScreen* other : QGuiApplication::screens()) {
        if (other == QGuiApplication::primaryScreen())
            continue;
        others.push_back(std::make_unique<Form1>(Randomness(), EndSaver, PlaceOn(other)));
        others.back()->show();
    }
    Form1 form(Randomness(), EndSaver, PrimaryPlace());
    ShowModal(form);
}

void RunSaver(std::optional<XWindowId> hostId)
{
    if (const std::string why = WhyTheSaverCannotShow(); !why.empty()) {
        std::fprintf(stderr, "zomka1: %s\n", why.c_str());
        End(1);
    }
    const std::unique_ptr<HostWindow> host = hostId ? OpenHost(*hostId) : nullptr;
    const ScaledFrame frame = host ? FrameInHost(host->size()) : FrameOn(QGuiApplication::primaryScreen());
    Shared.ScreenWidthPixels = frame.screen.Width / frame.screen.TwipsPerPixelX;
    Shared.RedValue = ReadClamped(uRed);
    Shared.GreenValue = ReadClamped(uGreen);
    Shared.BlueValue = ReadClamped(uBlue);
    HideCursorLoop(ShowCursor);
    OnTerminationSignal(EndSaver);
    if (!host)
        EndOnAnyKey(EndSaver);

    { // the title is gone before the saver comes up
        title2 title(frame, EndSaver);
        if (host)
            host->Embed(title, TitleRect(frame));
        ShowModal(title);
    }
    if (host)
        ShowParadeIn(*host);
    else
        ShowParadeOnEveryScreen();
}

} // namespace

int Main(int argc, char** argv)
{
    OpenMissingStandardStreams();
    PrintEachWarningOnce();
    const std::optional<XWindowId> hostId = HostWindowId();
    ChoosePlatformFromEnvironment(); // after the host's X, before Qt picks one
    if (!HaveDisplay()) {
        std::fputs("zomka1: no display to show the saver on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
        return 1;
    }
    const std::string command = CommandText(argc, argv); // before Qt takes its own arguments out

    // In hack mode one copy per host window: a host runs one on each monitor.
    if (PrevInstance(hostId ? HostLockName(*hostId) : "zomka1", SettingsFilePath().parent_path()))
        End();
    Randomness().Randomize();

    if (ModeFor(command) == StartMode::Saver)
        TakeOverScaling(); // the saver scales by whole pixels of its own; the dialog as Qt does
    QApplication app(argc, argv);
    QApplication::setWindowIcon(PictureIcon(Picture::ProgramIcon)); // the dialog shows its own, the ghost
    if (ModeFor(command) == StartMode::Configure) {
        frmSetup form;
        ShowModal(form);
        End();
    }
    RunSaver(hostId);
    return 0;
}

} // namespace zomka

int main(int argc, char** argv)
{
    return zomka::Main(argc, argv);
}
