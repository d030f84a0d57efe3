#pragma once
// For measuring: when ZOMKA1_TICK_COUNTER names a file, the number of the
// primary screen's ticks so far is written there, at most once a second.
// Every front end counts that session's ticks here.
#include <cstdint>
#include <string>

namespace zomka {

class TickCounterFile {
public:
    TickCounterFile();

    // `ticks` more ran at `nowNs`.
    void Count(int ticks, std::int64_t nowNs);

private:
    void Write() const;

    std::string path_;
    long ticks_ = 0;
    std::int64_t writtenNs_ = 0;
};

} // namespace zomka
