#include "core/startup/start.h"

#include "qt/runtime/app.h"
#include "qt/runtime/desktop_scale.h"
#include "qt/runtime/host_window.h"
#include "qt/runtime/input_grab.h"
#include "run_display.h"
#include "os/instance.h"
#include "os/process_end.h"
#include "os/standard_streams.h"
#include "platform_choice.h"
#include "core/runtime/random_source.h"
#include "qt/resources/pictures.h"
#include "core/startup/run_options.h"
#include "core/startup/settings.h"
#include "qt/setup/frmsetup_window.h"
#include "qt/startup/idle/idle_launcher.h"
#include "xscreensaver_command.h"

#include <QApplication>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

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

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string userPlatform; // QT_QPA_PLATFORM as the user set it, before the program chose one

// The one sentence for a windowing system that is missing or refuses us, from
// what Qt was to start on.
std::string PlatformFailure()
{
    if (!userPlatform.empty() && userPlatform != "xcb" && !userPlatform.starts_with("xcb:"))
        return "zomka1: Qt cannot start the \"" + userPlatform + "\" platform that QT_QPA_PLATFORM names.";
    const std::string x = Variable("DISPLAY");
    const std::string onX = x.empty() ? "DISPLAY is not set" : "the X display \"" + x + "\" cannot be opened";
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    const std::string chosen = Variable("QT_QPA_PLATFORM");
    if (!wayland.empty() && (chosen.empty() || chosen.starts_with("wayland")))
        return "zomka1: the Wayland display \"" + wayland + "\" cannot be used, and " + onX + ".";
    return "zomka1: " + onX + ".";
}

QtMessageHandler qtHandler = nullptr;
bool platformStarting = false;

// Qt's start on a platform that cannot connect ends in a fatal message, an
// abort and advice to reinstall; here it ends in one sentence and status 1.
// The warnings about each platform it tried on the way say no more than that
// sentence, or nothing at all once another platform took over; so does the
// one about a missing XDG_RUNTIME_DIR, whose fallback is as designed.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (platformStarting && type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", PlatformFailure().c_str());
        End(1);
    }
    if (platformStarting && type != QtDebugMsg)
        return;
    qtHandler(type, context, text);
}

// The application object on the platform Qt picks, or the end of the program.
std::unique_ptr<QApplication> StartPlatform(int& argc, char** argv)
{
    qtHandler = qInstallMessageHandler(OnQtMessage);
    platformStarting = true;
    auto app = std::make_unique<QApplication>(argc, argv);
    platformStarting = false;
    return app;
}

// Each value of this run's options that cannot be read, named on a line.
void NameUnreadValues(const ParsedOptions& parsed)
{
    for (const std::string& complaint : parsed.complaints)
        std::fprintf(stderr, "%s\n", complaint.c_str());
}

// Hosts rely on a second start ending quietly with status 0; someone asking,
// or watching at a terminal, is told why.
[[noreturn]] void EndAsAnotherCopyRuns(StartMode mode, bool verbose)
{
    if (verbose || isatty(STDERR_FILENO))
        std::fputs(mode == StartMode::Configure ? "zomka1: the settings dialog is open already; this one ends.\n"
                                                : "zomka1: another copy is already running; this one ends.\n",
            stderr);
    End();
}

// Two savers never run at once, nor two dialogs; a dialog left open keeps no
// saver out. In hack mode one saver per host window: a host runs one on each monitor.
std::string LockName(StartMode mode, std::optional<XWindowId> hostId)
{
    if (mode == StartMode::Configure)
        return DialogLockName;
    return hostId ? HostLockName(*hostId) : SaverLockName;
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

// The host's window, watched until the saver ends.
std::unique_ptr<HostWindow> OpenHost(XWindowId id)
{
    auto host = std::make_unique<HostWindow>(id);
    if (host->isInputOnly()) {
        std::fprintf(
            stderr, "zomka1: XSCREENSAVER_WINDOW names an input-only window (0x%x), which cannot be drawn in.\n", id);
        End(1);
    }
    if (!host->isOpen()) {
        std::fprintf(stderr, "zomka1: XSCREENSAVER_WINDOW names no window (0x%x).\n", id);
        End(1);
    }
    RemoveLocksOfGoneHosts(SettingsFilePath().parent_path());
    return host;
}

void RunSaver(std::optional<XWindowId> hostId)
{
    if (const std::string why = WhyTheSaverCannotShow(); !why.empty()) {
        std::fprintf(stderr, "zomka1: %s\n", why.c_str());
        End(1);
    }
    const std::unique_ptr<HostWindow> host = hostId ? OpenHost(*hostId) : nullptr;
    QtRun display(host.get());
    SaverRun& run = display.run();
    if (host) // the saver ends with the host's window
        QObject::connect(host.get(), &HostWindow::gone, [&run] { run.EndSaver(); });
    OnTerminationSignal([&display](int sig) { display.EndBySignal(sig); });
    // xsecurelock sends SIGUSR1 when its password prompt closes: the parade
    // starts again, without the title.
    OnSignal(SIGUSR1, [&run] { run.Restart(); });
    if (!host)
        EndOnAnyKey([&run] { run.Key(); });
    QGuiApplication::setQuitOnLastWindowClosed(false); // the title's window goes before the run ends
    display.Start();
    QApplication::exec();
}

} // namespace

int Main(int argc, char** argv)
{
    OpenMissingStandardStreams();
    PrintEachWarningOnce();
    const std::string command = CommandText(argc, argv); // before Qt takes its own arguments out
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const std::optional<TextRequest> request = TextRequestFor(arguments)) {
        std::fputs(request == TextRequest::Usage ? UsageText().c_str() : "zomka1 " ZOMKA_VERSION "\n", stdout);
        return 0;
    }
    if (const std::optional<ListEdit> edit = ListEditFor(command)) {
        const ListEditReport report = EditXScreenSaverList(*edit, XScreenSaverFile(), XScreenSaverAppDefaults);
        std::fprintf(report.status == 0 ? stdout : stderr, "%s\n", report.line.c_str());
        return report.status;
    }
    if (const std::optional<IdleCommand> idle = IdleCommandFor(arguments))
        return RunIdleCommand(*idle, arguments, argc, argv);
    userPlatform = Variable("QT_QPA_PLATFORM");
    const std::optional<XWindowId> hostId = HostWindowId();
    if (!HaveDisplay()) {
        std::fputs("zomka1: no display to show the saver on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
        return 1;
    }
    if (!ChoosePlatformFromEnvironment()) { // after the host's X, before Qt picks one
        std::fprintf(stderr, "%s\n", PlatformFailure().c_str());
        return 1;
    }

    const ParsedOptions parsed = ParseRunOptions(arguments);
    const StartMode mode = ModeFor(command);

    if (mode == StartMode::Saver) {
        ThisRun = parsed.options;
        TakeOverScaling(ThisRun.scale); // the saver scales by whole pixels of its own; the dialog as Qt does
        // No input method: any key must reach the saver as a key and end it, and
        // none has to be looked for over D-Bus at every start.
        setenv("QT_IM_MODULE", "none", 1);
    }
    const std::unique_ptr<QApplication> app = StartPlatform(argc, argv);
    // Only once the display has answered: a copy that hangs or fails on its way
    // there must not keep the next one from starting.
    if (PrevInstance(LockName(mode, hostId), SettingsFilePath().parent_path()))
        EndAsAnotherCopyRuns(mode, parsed.options.verbose);
    AtEnd(RemoveOwnLockFile); // the lock goes at the end anyway; its file goes on a clean way out
    Randomness().Randomize();
    if (mode == StartMode::Saver)
        NameUnreadValues(parsed);
    QApplication::setWindowIcon(PictureIcon(Picture::ProgramIcon)); // the dialog shows its own, the ghost
    if (mode == StartMode::Configure) {
        FrmSetupWindow form;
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
