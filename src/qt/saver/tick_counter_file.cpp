/*
 * Publishes a running count through a one-second timer, which stays stopped when no path is given.
 */
#include "tick_counter_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zomka {

TickCounterFile::TickCounterFile()
{
    const char* file = std::getenv("ZOMKA1_TICK_COUNTER");
    if (!file || !*file)
        return;
    path_ = file;
    connect(&timer_, &QTimer::timeout, this, &TickCounterFile::Write);
    timer_.start(1000);
}

void TickCounterFile::Write() const
{
    const std::string part = path_ + ".part"; // readers never see a half-written number
    // The unnamed stream is flushed and closed when this statement ends, so the rename moves a
    // complete file.
    std::ofstream(part, std::ios::trunc) << ticks_ << '\n';
    std::rename(part.c_str(), path_.c_str());
}

} // namespace zomka
