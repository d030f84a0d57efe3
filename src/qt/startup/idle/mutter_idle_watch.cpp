// GNOME, on Wayland and on X11: mutter's idle monitor on the session bus. Its
// idle watch fires once each time the idle time reaches ours, and holds while
// gnome-session has an idle inhibitor (GNOME's apps, and
// org.freedesktop.ScreenSaver's Inhibit through gsd-screensaver-proxy); the
// idle time is never polled, which would pass that by.
#include "bus_names.h"
#include "idle_watch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace zomka {
namespace {

// mutter replaced (gnome-shell restarting on X11) comes back within this
// time; gone for longer, the session has ended.
constexpr std::chrono::seconds ReturnTime(5);

class MutterIdleWatch : public IdleWatch {
    Q_OBJECT
public:
    MutterIdleWatch(QDBusConnection bus, std::chrono::milliseconds idleTime);

    // False when the monitor does not take our watch.
    bool AddIdleWatch();
    std::string Description() const override { return "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor)"; }

private slots:
    void WatchFired(uint id);

private:
    QDBusMessage Call(const char* method);
    void OwnerChanged(const QString& newOwner);

    QDBusConnection bus;
    std::chrono::milliseconds idleTime;
    uint idleWatch = 0;
    uint activeWatch = 0;
    QDBusServiceWatcher owner;
    QTimer returnWait;
};

MutterIdleWatch::MutterIdleWatch(QDBusConnection bus, std::chrono::milliseconds idleTime)
    : bus(bus)
    , idleTime(idleTime)
    , owner(bus::MutterIdleMonitor, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    bus.connect(bus::MutterIdleMonitor, bus::MutterIdleMonitorPath, bus::MutterIdleMonitor, "WatchFired", this,
        SLOT(WatchFired(uint)));
    connect(&owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { OwnerChanged(newOwner); });
    returnWait.setSingleShot(true);
    returnWait.setInterval(ReturnTime);
    connect(&returnWait, &QTimer::timeout, this,
        [this] { emit gone("zomka1: GNOME's idle monitor has gone; the idle launcher ends."); });
}

QDBusMessage MutterIdleWatch::Call(const char* method)
{
    return QDBusMessage::createMethodCall(
        bus::MutterIdleMonitor, bus::MutterIdleMonitorPath, bus::MutterIdleMonitor, method);
}

bool MutterIdleWatch::AddIdleWatch()
{
    QDBusMessage add = Call("AddIdleWatch");
    add << static_cast<qulonglong>(idleTime.count());
    const QDBusReply<uint> reply = bus.call(add);
    idleWatch = reply.isValid() ? reply.value() : 0;
    return idleWatch != 0;
}

void MutterIdleWatch::WatchFired(uint id)
{
    if (id == idleWatch && id != 0) {
        const QDBusReply<uint> reply = bus.call(Call("AddUserActiveWatch")); // fires once, on the next input
        activeWatch = reply.isValid() ? reply.value() : 0;
        emit idled();
    } else if (id == activeWatch && id != 0) {
        activeWatch = 0;
        emit resumed();
    }
}

// Watches live with the monitor that took them: a new one gets ours anew.
void MutterIdleWatch::OwnerChanged(const QString& newOwner)
{
    idleWatch = activeWatch = 0;
    if (newOwner.isEmpty()) {
        returnWait.start();
        return;
    }
    returnWait.stop();
    emit resumed();
    if (!AddIdleWatch())
        emit gone("zomka1: GNOME's new idle monitor refuses a watch; the idle launcher ends.");
}

} // namespace

std::unique_ptr<IdleWatch> MakeMutterIdleWatch(QDBusConnection bus, std::chrono::milliseconds idleTime)
{
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(bus::MutterIdleMonitor))
        return nullptr;
    auto watch = std::make_unique<MutterIdleWatch>(bus, idleTime);
    return watch->AddIdleWatch() ? std::move(watch) : nullptr;
}

} // namespace zomka

#include "mutter_idle_watch.moc"
