#pragma once
// Which screens the desktop has powered off: KWin's DPMS, screen by screen,
// and GNOME's power-save mode (mutter's display configuration), every screen
// at once. A dark screen shows nothing, so nothing need be drawn on it.
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QScreen;

namespace zomka {

class KwinDpms;

class DarkOutputs : public QObject {
    Q_OBJECT
public:
    // `changed` hears of each screen going dark or lit again.
    explicit DarkOutputs(std::function<void(QScreen*, bool dark)> changed);
    ~DarkOutputs() override;

    bool IsDark(const QScreen* screen) const;

private slots:
    void MutterChanged(const QString& interface, const QVariantMap& changed, const QStringList&);

private:
    void WatchKwin();
    void SetPowerSave(bool on);
    void Tell(const std::function<bool(const QScreen*)>& affected);

    std::function<void(QScreen*, bool)> changed_;
    std::unique_ptr<KwinDpms> kwin_;
    std::unique_ptr<QSocketNotifier> kwinReadable_;
    std::map<std::string, bool> kwinDark_; // by output name
    bool powerSave_ = false;               // mutter's, for every screen
};

} // namespace zomka
