#include "desktop_bus.h"

#include "bus_names.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace zomka {
namespace {

// Every question to the desktop is answered at once or not at all: a start
// waits no longer than this.
constexpr int AnswerMilliseconds = 1000;

QDBusMessage AskLogind(const char* method)
{
    QDBusMessage question = QDBusMessage::createMethodCall(bus::Login, bus::LoginPath, bus::LoginManager, method);
    question.setAutoStartService(false);
    return question;
}

} // namespace

std::optional<QDBusConnection> SessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // Else libdbus would try to start a bus of its own (autolaunch).
    if (!(address && *address) && !(runtime && std::filesystem::exists(std::string(runtime) + "/bus", error)))
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() ? std::optional(bus) : std::nullopt;
}

DesktopBus::DesktopBus(std::optional<QDBusConnection> bus)
    : bus(std::move(bus))
{
    WatchLogindsLock();
    if (!this->bus)
        return;
    // Any path: KDE serves its screen saver at /ScreenSaver as well.
    for (const char* service : { bus::GnomeScreenSaver, bus::ScreenSaver })
        this->bus->connect(service, QString(), service, "ActiveChanged", this, SLOT(ActiveChanged(bool)));
    this->bus->connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected", this,
        SLOT(Disconnected(QDBusMessage)));
    this->bus->connect(bus::PolicyAgent, bus::PolicyAgentPath, bus::PolicyAgent, "InhibitionsChanged", this,
        SLOT(InhibitionsChanged(QDBusMessage)));
    powerManager
        = std::make_unique<QDBusServiceWatcher>(bus::PolicyAgent, *this->bus, QDBusServiceWatcher::WatchForOwnerChange);
    connect(powerManager.get(), &QDBusServiceWatcher::serviceOwnerChanged, this, &DesktopBus::inhibitionsChanged);
}

// Defined here, where QDBusServiceWatcher is a complete type; the unique_ptr could not delete it
// from the header.
DesktopBus::~DesktopBus() = default;

bool DesktopBus::Asks(const char* service, const char* path, const char* method, const QVariant& argument)
{
    if (!bus)
        return false;
    // The service name is passed a second time as the interface, so Asks fits only services that
    // name both alike.
    QDBusMessage question = QDBusMessage::createMethodCall(service, path, service, method);
    question.setAutoStartService(false); // a desktop that does not run one has none
    if (argument.isValid())
        question << argument;
    // The call blocks the thread, so no other event is handled meanwhile. A reply that is not a
    // bool makes the answer invalid and counts as no.
    const QDBusReply<bool> answer = bus->call(question, QDBus::Block, AnswerMilliseconds);
    return answer.isValid() && answer.value();
}

bool DesktopBus::LockOrBlankOn()
{
    // The second service is asked only if the first does not say yes, so two silent ones cost up
    // to 2000 milliseconds.
    return Asks(bus::GnomeScreenSaver, bus::GnomeScreenSaverPath, "GetActive")
        || Asks(bus::ScreenSaver, bus::ScreenSaverPath, "GetActive");
}

bool DesktopBus::Inhibited()
{
    // The constant is unsigned so that it travels as a D-Bus unsigned integer, the type of this
    // method's argument.
    return Asks(bus::PolicyAgent, bus::PolicyAgentPath, "HasInhibition", bus::ChangeScreenSettings);
}

void DesktopBus::InhibitionsChanged(const QDBusMessage&)
{
    emit inhibitionsChanged();
}

// The session's Lock from logind (loginctl lock-session, a lid closed): the
// locker that acts on it need not say so on the session bus (xss-lock). A
// system bus that is not there, or no session of ours, leaves nothing to watch.
void DesktopBus::WatchLogindsLock()
{
    QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected())
        return;
    const char* id = std::getenv("XDG_SESSION_ID");
    QDBusMessage question = AskLogind(id && *id ? "GetSession" : "GetSessionByPID");
    if (id && *id)
        question << QString::fromLocal8Bit(id);
    else
        question << static_cast<uint>(getpid());
    const QDBusReply<QDBusObjectPath> session = system.call(question, QDBus::Block, AnswerMilliseconds);
    if (session.isValid())
        system.connect(bus::Login, session.value().path(), bus::LoginSession, "Lock", this, SLOT(Locked()));
}

void DesktopBus::ActiveChanged(bool active)
{
    if (active)
        emit lockCame();
}

void DesktopBus::Locked()
{
    emit lockCame();
}

void DesktopBus::Disconnected(const QDBusMessage&)
{
    emit gone("zomka1: the session bus has gone; the idle launcher ends.");
}

} // namespace zomka
