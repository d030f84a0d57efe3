/*
 * Turns a DpmsWatch into a Qt signal: the constructor starts a timer if the watch gives an
 * interval, or else a socket notifier, and both lead to Read, which emits darkChanged.
 */
#include "screen_power.h"

#include "dpms_watch.h"

#include <QGuiApplication>

namespace zomka {

std::unique_ptr<ScreenPower> ScreenPower::OfDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect never returns null, and even a failed connection must be disconnected to
        // free it.
        xcb_disconnect(connection);
        return nullptr;
    }
    auto watch = std::make_unique<DpmsWatch>(connection);
    if (!watch->present())
        return nullptr;
    return std::make_unique<ScreenPower>(std::move(watch));
}

ScreenPower::ScreenPower(std::unique_ptr<DpmsWatch> watch)
    : watch_(std::move(watch))
{
    if (const auto every = watch_->askEvery()) {
        connect(&ask_, &QTimer::timeout, this, &ScreenPower::Read);
        ask_.start(*every);
        return;
    }
    news_ = std::make_unique<QSocketNotifier>(watch_->descriptor(), QSocketNotifier::Read);
    connect(news_.get(), &QSocketNotifier::activated, this, &ScreenPower::Read);
}

ScreenPower::~ScreenPower() = default;

bool ScreenPower::dark() const
{
    return watch_->dark();
}

void ScreenPower::Read()
{
    if (!watch_->Read())
        return;
    // Only one of the two was set up, but resetting a null notifier or stopping an idle timer does
    // nothing.
    if (!watch_->present()) {
        news_.reset(); // a closed connection stays readable
        ask_.stop();
    }
    emit darkChanged(watch_->dark());
}

} // namespace zomka
