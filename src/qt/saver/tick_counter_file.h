#pragma once
// For measuring: when ZOMKA1_TICK_COUNTER names a file, the number of ticks so
// far is written there once a second, off the tick's own path.
#include <QObject>
#include <QTimer>

#include <string>

namespace zomka {

class TickCounterFile : public QObject {
public:
    TickCounterFile();

    void Count() { ++ticks_; }

private:
    void Write() const;

    std::string path_;
    QTimer timer_;
    long ticks_ = 0;
};

} // namespace zomka
