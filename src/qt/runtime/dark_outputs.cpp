/*
 * Merges two sources into one answer per screen: KWin's state by output name, read from a Wayland
 * socket, and mutter's single power-save flag, read over D-Bus. Each source stores its news first
 * and then goes through Tell, which hands the callback the merged state from IsDark. So a screen
 * can be reported as still dark when only one of the two has lit it again. Both work through Qt's
 * event loop, and either may be absent.
 */
#include "dark_outputs.h"

#include "kwin_dpms.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>

#include <wayland-client.h>

namespace zomka {
namespace {

constexpr const char* DisplayConfig = "org.gnome.Mutter.DisplayConfig";
constexpr const char* DisplayConfigPath = "/org/gnome/Mutter/DisplayConfig";
constexpr const char* Properties = "org.freedesktop.DBus.Properties";
constexpr const char* PowerSaveMode = "PowerSaveMode"; // 0 on; 1 standby, 2 suspend, 3 off

} // namespace

DarkOutputs::DarkOutputs(std::function<void(QScreen*, bool dark)> changed)
    : changed_(std::move(changed))
{
    WatchKwin();
    // mutter's: whether it runs or not, a bus without it answers nothing.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the first Get, so a change made between the two is still heard.
    bus.connect(DisplayConfig, DisplayConfigPath, Properties, "PropertiesChanged", this,
        SLOT(MutterChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get = QDBusMessage::createMethodCall(DisplayConfig, DisplayConfigPath, Properties, "Get");
    get << DisplayConfig << PowerSaveMode;
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> mode = *call;
        // With no mutter on the bus the call ends in an error, and the flag keeps its value.
        if (mode.isValid())
            SetPowerSave(mode.value().variant().toInt() != 0);
        call->deleteLater();
    });
}

// Defined here, where KwinDpms is a complete type, as its unique_ptr needs.
DarkOutputs::~DarkOutputs() = default;

// KWin's protocol, over a connection of our own: Qt 6.4 does not share its own.
void DarkOutputs::WatchKwin()
{
    if (QGuiApplication::platformName() != "wayland")
        return;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return;
    kwin_ = KwinDpms::Watch(display, [this](const std::string& output, bool lit) {
        kwinDark_[output] = !lit;
        const QString name = QString::fromStdString(output);
        Tell([&name](const QScreen* screen) { return screen->name() == name; });
    });
    if (!kwin_)
        return;
    kwinReadable_ = std::make_unique<QSocketNotifier>(kwin_->fd(), QSocketNotifier::Read);
    connect(kwinReadable_.get(), &QSocketNotifier::activated, this, [this] {
        if (!kwin_->Dispatch())
            kwinReadable_->setEnabled(false); // a closed connection stays readable
    });
}

bool DarkOutputs::IsDark(const QScreen* screen) const
{
    // An output KWin has not spoken of counts as lit.
    const auto found = kwinDark_.find(screen->name().toStdString());
    return powerSave_ || (found != kwinDark_.end() && found->second);
}

void DarkOutputs::MutterChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == DisplayConfig && changed.contains(PowerSaveMode))
        SetPowerSave(changed.value(PowerSaveMode).toInt() != 0);
}

void DarkOutputs::SetPowerSave(bool on)
{
    // Only the step between on and off counts: going from standby (1) to off (3) is true both
    // times and tells nobody.
    if (on == powerSave_)
        return;
    powerSave_ = on;
    Tell([](const QScreen*) { return true; });
}

void DarkOutputs::Tell(const std::function<bool(const QScreen*)>& affected)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (affected(screen))
            changed_(screen, IsDark(screen));
    }
}

} // namespace zomka
