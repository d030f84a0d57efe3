#include "idle_launcher.h"

#include "autostart_file.h"
#include "blank_warning.h"
#include "core/startup/idle/idle_cycle.h"
#include "core/startup/settings.h"
#include "core/startup/start.h"
#include "desktop_bus.h"
#include "idle_watch.h"
#include "os/instance.h"
#include "qt/runtime/app.h"
#include "saver_child.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace zomka {
namespace {

// One launcher per session, beside the saver's own lock.
constexpr const char* LauncherLockName = "zomka1-idle";

// A variable that is set but empty counts as not set.
bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// The running program, for an autostart entry: where it lies now.
std::string ThisProgramPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the bare name is used, which leaves finding the program to the
    // search path.
    return error ? "zomka1" : path.string();
}

void Say(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
}

// The first of the desktop's idle interfaces that it offers, in this order:
// GNOME's, then Wayland's, then X's; or the one sentence why there is none.
// `blankCheck` says whether GNOME's is the one.
std::unique_ptr<IdleWatch> ChooseIdleWatch(const std::optional<QDBusConnection>& bus,
    std::chrono::milliseconds idleTime, std::string& whyNot, BlankCheck& blankCheck)
{
    std::unique_ptr<IdleWatch> watch = bus ? MakeMutterIdleWatch(*bus, idleTime) : nullptr;
    blankCheck = watch ? BlankCheck::LauncherOnGnome : BlankCheck::Launcher;
    if (!watch && whyNot.empty() && Set("WAYLAND_DISPLAY"))
        watch = MakeWaylandIdleWatch(idleTime, whyNot);
    if (!watch && whyNot.empty() && Set("DISPLAY"))
        watch = MakeX11IdleWatch(idleTime, whyNot);
    if (!watch && whyNot.empty())
        whyNot = "zomka1: there is no idle time to watch here: no GNOME idle monitor on the session bus, and no "
                 "Wayland or X display that can be opened.";
    return watch;
}

// SIGPIPE that another process sent ends the launcher as the rest do; the
// one a write to a closed stderr raises is no reason to end (the write fails).
void OnPipeSignal(int, siginfo_t* info, void*)
{
    if (info->si_pid != getpid())
        kill(getpid(), SIGTERM);
}

// Every signal whose default would end the launcher ends it as SIGTERM does,
// on the event loop: the saver goes and the X server's time is put back. Only
// a fault (SIGSEGV, SIGABRT ...) and SIGKILL end it otherwise; the X watch
// leaves what the next launcher needs for those on the display.
void EndCleanlyOnEverySignal(const std::function<void()>& end)
{
    OnTerminationSignal([end](int) { end(); });
    for (int sig : { SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,
             SIGSTKFLT })
        OnSignal(sig, end);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        OnSignal(sig, end);
    struct sigaction pipe { };
    pipe.sa_sigaction = OnPipeSignal;
    pipe.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&pipe.sa_mask);
    sigaction(SIGPIPE, &pipe, nullptr);
}

const char* HoldBackSentence(HoldBack reason)
{
    switch (reason) {
    case HoldBack::SaverRuns:
        return "zomka1: the desktop is idle, but a saver runs already; no other starts.";
    case HoldBack::DesktopLocked:
        return "zomka1: the desktop is idle, but its own lock or blank is on; no saver starts.";
    case HoldBack::Inhibited:
        return "zomka1: the desktop is idle, but KDE's power manager holds the screen (an inhibition); the saver "
               "waits.";
    case HoldBack::None:
        break;
    }
    return "";
}

int RunLauncher(const IdleCommand& command, const RunOptions& options, int argc, char** argv)
{
    const std::chrono::milliseconds idleTime = command.idleTime;
    const std::string lockFolder = SettingsFilePath().parent_path();
    if (PrevInstance(LauncherLockName, lockFolder)) {
        // The session has the launcher it asked for: nothing failed.
        Say("zomka1: an idle launcher runs in this session already; this one ends.");
        return 0;
    }
    QCoreApplication app(argc, argv);
    // Before the X server's time is set: the saver and that time are put back on the way out.
    EndCleanlyOnEverySignal([&] { app.exit(0); });
    const std::optional<QDBusConnection> bus = SessionBus();
    std::string whyNot;
    BlankCheck blankCheck = BlankCheck::Launcher;
    const std::unique_ptr<IdleWatch> watch = ChooseIdleWatch(bus, idleTime, whyNot, blankCheck);
    if (!watch) {
        Say(whyNot);
        return 1;
    }
    if (const std::string warning = BlankWarning(blankCheck, idleTime); !warning.empty()) {
        Say(warning); // and the launcher runs anyway: the user may change the setting
        NotifyOncePerLogin(bus, warning);
    }
    const bool verbose = options.verbose;
    if (verbose)
        Say("zomka1: watching " + watch->Description() + "; the saver starts after " + command.minutes
            + " idle minutes.");

    DesktopBus desktop(bus);
    SaverChild saver(SaverArguments(options));
    IdleCycle cycle(
        [&] {
            HoldBack reason = HoldBack::None;
            if (InstanceRuns(SaverLockName, lockFolder))
                reason = HoldBack::SaverRuns;
            else if (desktop.LockOrBlankOn())
                reason = HoldBack::DesktopLocked;
            else if (desktop.Inhibited())
                reason = HoldBack::Inhibited;
            if (verbose && reason != HoldBack::None)
                Say(HoldBackSentence(reason));
            return reason;
        },
        [&] {
            const bool started = saver.Start();
            if (!started)
                Say("zomka1: the saver cannot be started.");
            else if (verbose)
                Say("zomka1: the desktop is idle; the saver starts (process " + std::to_string(saver.Pid()) + ").");
            return started;
        });
    QObject::connect(watch.get(), &IdleWatch::idled, [&] { cycle.Idled(); });
    QObject::connect(watch.get(), &IdleWatch::resumed, [&] {
        if (verbose)
            Say("zomka1: input; the idle time starts again.");
        cycle.Resumed();
    });
    QObject::connect(&saver, &SaverChild::ended, [&] {
        if (verbose)
            Say("zomka1: the saver has ended.");
        cycle.SaverEnded();
    });
    QObject::connect(&desktop, &DesktopBus::inhibitionsChanged, [&] { cycle.LookAgain(); });
    // The lock screen is the user's now: nothing of ours runs under it. The
    // saver's end makes this idle time spent, so the next one comes after the unlock.
    QObject::connect(&desktop, &DesktopBus::lockCame, [&] {
        if (saver.Pid() <= 0)
            return;
        if (verbose)
            Say("zomka1: the desktop's own lock or blank has come; the saver ends.");
        saver.End();
    });
    const auto sessionEnded = [&](const QString& sentence) {
        Say(sentence.toStdString());
        app.exit(0);
    };
    QObject::connect(watch.get(), &IdleWatch::gone, sessionEnded);
    QObject::connect(&desktop, &DesktopBus::gone, sessionEnded);
    const int status = app.exec();
    RemoveOwnLockFile(); // the lock itself goes with the process
    return status;
}

} // namespace

int RunIdleCommand(const IdleCommand& command, std::span<const std::string_view> arguments, int argc, char** argv)
{
    if (!command.complaint.empty()) {
        Say(command.complaint);
        return 1;
    }
    const ParsedOptions parsed = ParseRunOptions(arguments);
    for (const std::string& complaint : parsed.complaints)
        Say(complaint);
    if (command.action == IdleAction::Launch)
        return RunLauncher(command, parsed.options, argc, argv);
    const AutostartOutcome outcome = ChangeAutostart(command, parsed.options, ThisProgramPath());
    std::fprintf(outcome.status == 0 ? stdout : stderr, "%s\n", outcome.message.c_str());
    if (command.action == IdleAction::AutostartOn && outcome.status == 0)
        if (const std::string warning = BlankWarning(BlankCheck::Autostart, command.idleTime); !warning.empty())
            Say(warning);
    return outcome.status;
}

} // namespace zomka
