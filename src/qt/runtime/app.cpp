/*
 * Joins the command line, runs a form modally in a nested event loop, thins out repeated Qt
 * messages and brings signals into Qt's event loop. Signal handlers run from a socket notifier, as
 * ordinary event-loop code. That notifier belongs to the application object, which must exist
 * before the first signal is watched.
 */
#include "app.h"

#include "os/signal_pipe.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <utility>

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
    // The form may be deleted while the loop runs; the guard then turns null, and no filter is
    // removed from a dead object.
    QPointer<QWidget> guard(&form);
    // Closing only hides the form, so the caller still has it afterwards.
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
// At namespace scope because the message handler, a plain function pointer, can capture nothing.
QtMessageHandler qtHandler = nullptr;
}

void PrintEachWarningOnce()
{
    qtHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        constexpr qsizetype Remembered = 1000; // beyond that, memory matters more than repeats
        static QSet<QString> printed;
        // Fatal messages pass even when repeated. Once 1000 texts are remembered, a new one is
        // printed each time it comes, while the remembered ones stay silent.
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

// The signals' descriptor, watched by Qt's event loop from the first watch on.
void HookIntoEventLoop(int descriptor)
{
    static bool hooked = false;
    // A failed watch leaves hooked false, so a later one can still attach; after that no second
    // notifier is made.
    if (descriptor < 0 || hooked)
        return;
    hooked = true;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, RunDueSignalHandlers);
}

} // namespace

void OnTerminationSignal(std::function<void(int sig)> handler)
{
    HookIntoEventLoop(WatchTerminationSignals(std::move(handler)));
}

void OnSignal(int sig, std::function<void()> handler)
{
    HookIntoEventLoop(WatchSignals({ sig }, [handler = std::move(handler)](int) { handler(); }));
}

} // namespace zomka
