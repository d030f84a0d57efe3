#pragma once
// What the desktop says on the session bus about starting a saver now: its
// own lock or blank, and KDE's inhibitions. Without a session bus it says
// nothing against a start.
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
    void gone(const QString& sentence);

private slots:
    void InhibitionsChanged(const QDBusMessage&);
    void Disconnected(const QDBusMessage&);

private:
    bool Asks(const char* service, const char* path, const char* method, const QVariant& argument = {});

    std::optional<QDBusConnection> bus;
    std::unique_ptr<QDBusServiceWatcher> powerManager;
};

} // namespace zomka
