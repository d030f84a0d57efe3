#include "app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zomka {

std::string CommandText(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

std::string AppPath()
{
    return QCoreApplication::applicationDirPath().toStdString();
}

void ShowModal(QWidget& form)
{
    QEventLoop loop;
    QPointer<QWidget> guard(&form);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A close event on a widget ends in a hide; watch for it.
    struct CloseWatcher : QObject {
        QEventLoop* loop;
        explicit CloseWatcher(QEventLoop* l)
            : loop(l)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher(&loop);
    form.installEventFilter(&watcher);
    form.show();
    loop.exec();
    if (guard)
        form.removeEventFilter(&watcher);
}

namespace {
std::vector<std::function<void()>> endSteps;
}

void AtEnd(std::function<void()> step)
{
    [[maybe_unused]] static const int atExit = std::atexit(RunEndSteps); // for a return from main
    endSteps.push_back(std::move(step));
}

void RunEndSteps()
{
    const auto steps = std::exchange(endSteps, {});
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)();
}

void End(int status)
{
    RunEndSteps();
    std::fflush(nullptr);
    std::_Exit(status);
}

void EndBySignal(int sig)
{
    RunEndSteps();
    std::fflush(nullptr);
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    std::_Exit(128 + sig); // as a shell reports such an end, should the signal not end the process
}

namespace {
QtMessageHandler qtHandler = nullptr;
}

void PrintEachWarningOnce()
{
    qtHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        constexpr qsizetype Remembered = 1000; // beyond that, memory matters more than repeats
        static QSet<QString> printed;
        if (type != QtFatalMsg && printed.contains(message))
            return;
        if (printed.size() < Remembered)
            printed.insert(message);
        if (qtHandler)
            qtHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
}

namespace {

// One byte on the socket means "look at the flags". A handler never blocks:
// while a signal's flag is up its byte is already on its way, so a storm of
// signals writes at most one byte per kind, and the write end does not block.
int signalPipe[2] = { -1, -1 };
std::atomic<bool> pending[NSIG];

struct Watch {
    std::vector<int> numbers;
    std::function<void(int sig)> handler;
};
std::vector<Watch> watches;

void ForwardSignal(int sig)
{
    if (pending[sig].exchange(true))
        return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void RunPendingHandlers()
{
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) { }
    for (const Watch& watch : watches) {
        int due = 0;
        for (int sig : watch.numbers) {
            if (pending[sig].exchange(false) && !due)
                due = sig;
        }
        if (due)
            watch.handler(due);
    }
}

void WatchSignals(std::vector<int> numbers, std::function<void(int sig)> handler)
{
    static_assert(std::atomic<bool>::is_always_lock_free); // safe to touch in a signal handler
    if (signalPipe[0] < 0) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
            return;
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, RunPendingHandlers);
    }
    struct sigaction action { };
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : numbers)
        sigaction(sig, &action, nullptr);
    watches.push_back({ std::move(numbers), std::move(handler) });
}

} // namespace

void OnTerminationSignal(std::function<void(int sig)> handler)
{
    WatchSignals({ SIGTERM, SIGINT, SIGHUP }, std::move(handler));
}

void OnSignal(int sig, std::function<void()> handler)
{
    WatchSignals({ sig }, [handler = std::move(handler)](int) { handler(); });
}

} // namespace zomka
