#pragma once
// What tells the launcher that the desktop has been idle for its time, and
// that input came: one of the desktop's own idle interfaces.
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <string>

class QDBusConnection;

namespace zomka {

class IdleWatch : public QObject {
    Q_OBJECT
public:
    // For --verbose: what is watched ("GNOME's idle monitor").
    virtual std::string Description() const = 0;

signals:
    void idled();                       // once each time the idle time reaches the launcher's
    void resumed();                     // input after that
    void gone(const QString& sentence); // the display or the desktop went: the session has ended
};

// Each backend is made only where its desktop offers it; `whyNot` is left
// empty where it is simply absent, and holds the one sentence where it is
// there but cannot be used (and no other backend may stand in).
std::unique_ptr<IdleWatch> MakeMutterIdleWatch(QDBusConnection bus, std::chrono::milliseconds idleTime);
std::unique_ptr<IdleWatch> MakeWaylandIdleWatch(std::chrono::milliseconds idleTime, std::string& whyNot);
std::unique_ptr<IdleWatch> MakeX11IdleWatch(std::chrono::milliseconds idleTime, std::string& whyNot);

} // namespace zomka
