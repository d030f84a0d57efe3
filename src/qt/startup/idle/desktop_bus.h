#pragma once
// What the desktop says on the session bus about starting a saver now: its
// own lock or blank, and KDE's inhibitions; and when its lock takes over
// (there, and logind's Lock on the system bus). Without a bus it says nothing.
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class QDBusMessage;
class QDBusServiceWatcher;

namespace zomka {

// The session bus where one is to be had: named by DBUS_SESSION_BUS_ADDRESS
// or at $XDG_RUNTIME_DIR/bus. None is ever started for the launcher.
std::optional<QDBusConnection> SessionBus();

class DesktopBus : public QObject {
    Q_OBJECT
public:
    explicit DesktopBus(std::optional<QDBusConnection> bus);
    ~DesktopBus() override;

    // GNOME's or the freedesktop screen saver says it is active.
    bool LockOrBlankOn();
    // KDE's power manager holds the screen (HasInhibition, screen settings).
    bool Inhibited();

signals:
    void inhibitionsChanged(); // added, removed, or the power manager came or went
    void lockCame();           // the desktop's lock or blank has taken over the screen
    void gone(const QString& sentence);

private slots:
    void InhibitionsChanged(const QDBusMessage&);
    void ActiveChanged(bool active);
    void Locked();
    void Disconnected(const QDBusMessage&);

private:
    bool Asks(const char* service, const char* path, const char* method, const QVariant& argument = {});
    void WatchLogindsLock();

    std::optional<QDBusConnection> bus;
    std::unique_ptr<QDBusServiceWatcher> powerManager;
};

} // namespace zomka
