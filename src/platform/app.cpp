/*
 * Joins the arguments, finds the program's folder, shows a form and waits in a nested event loop,
 * ends the process, and turns termination signals into calls on the event loop. A signal travels
 * from ForwardSignal through a socket pair to a notifier that calls the handler, so the
 * QCoreApplication must exist before OnTerminationSignal is called.
 */
#include "app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>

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
    // The form may be destroyed while the loop runs; the guard is then null, and the filter is not
    // removed from a dead object.
    QPointer<QWidget> guard(&form);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A close event on a widget ends in a hide; watch for it.
    struct CloseWatcher : QObject {
        QEventLoop* loop;
        explicit CloseWatcher(QEventLoop* l) : loop(l) { }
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

void End(int status)
{
    // _Exit need not flush stdio buffers, so pending output is written first.
    std::fflush(nullptr);
    std::_Exit(status);
}

namespace {
int signalPipe[2] = { -1, -1 };

void ForwardSignal(int)
{
    // A signal handler may make only async-signal-safe calls: write is one, Qt's are not.
    const char byte = 1;
    [[maybe_unused]] auto written = write(signalPipe[1], &byte, 1);
}
} // namespace

void OnTerminationSignal(std::function<void()> handler)
{
    // The pair is made once and reused by later calls; if that fails, the signals keep their
    // current action.
    if (signalPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] { handler(); });
    struct sigaction action {};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        sigaction(sig, &action, nullptr);
}

} // namespace zomka
