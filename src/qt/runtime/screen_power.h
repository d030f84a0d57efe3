#pragma once
// The monitors' power on Qt's event loop: on X, its server's DPMS watched on
// a connection of its own, so nothing of it passes through Qt's.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace zomka {

class DpmsWatch;

class ScreenPower : public QObject {
    Q_OBJECT
public:
    // On X with DPMS; null elsewhere (Wayland, Xvfb), where no monitor is
    // taken as dark.
    static std::unique_ptr<ScreenPower> OfDisplay();

    explicit ScreenPower(std::unique_ptr<DpmsWatch> watch);
    ~ScreenPower() override;

    // Every monitor is powered down.
    bool dark() const;

signals:
    void darkChanged(bool dark);

private:
    void Read();

    std::unique_ptr<DpmsWatch> watch_;
    std::unique_ptr<QSocketNotifier> news_; // where the server tells
    QTimer ask_;                            // where it is asked
};

} // namespace zomka
