#include "saver_child.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zomka {
namespace {

// The running program's own file, even once a newer one has been installed
// over it or it has been deleted.
constexpr const char* ThisProgram = "/proc/self/exe";

// The path to start the saver through. The kernel names a process after the
// file name it was started through, and /proc/self/exe would make every
// saver "exe" in ps, top and pgrep; so it is the running program's path while
// that still names the running program's file, else /proc/self/exe.
std::string ProgramPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink(ThisProgram, error);
    if (!error && std::filesystem::equivalent(path, ThisProgram, error))
        return path;
    return ThisProgram;
}

// Asking a saver to end: it ends at once on SIGTERM; one that does not is
// killed after this long.
constexpr int EndingTenthsOfASecond = 20;

} // namespace

SaverChild::SaverChild(std::vector<std::string> arguments)
    : arguments(std::move(arguments))
{
}

SaverChild::~SaverChild()
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int tenth = 0; tenth < EndingTenthsOfASecond; ++tenth) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(100'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool SaverChild::Start()
{
    if (pid > 0)
        return false;
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe between fork and exec.
    const std::string program = ProgramPath();
    char name[] = "zomka1";
    std::vector<char*> argv { name };
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // the launcher killed outright takes its saver along
        if (getppid() != parent)
            _exit(0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    pid = child;
    exitWatch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); // glibc 2.36 declares it for C only
    if (exitWatch < 0) { // a kernel before 5.3: a saver whose end goes unseen would be the last
        std::fprintf(stderr, "zomka1: the saver's end cannot be watched (pidfd_open: %s).\n", std::strerror(errno));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return false;
    }
    notifier = std::make_unique<QSocketNotifier>(exitWatch, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &SaverChild::Reap);
    return true;
}

void SaverChild::End()
{
    if (pid > 0)
        kill(pid, SIGTERM);
}

void SaverChild::Reap()
{
    if (waitpid(pid, nullptr, WNOHANG) != pid)
        return;
    notifier.reset();
    close(exitWatch);
    exitWatch = -1;
    pid = -1;
    emit ended();
}

} // namespace zomka
