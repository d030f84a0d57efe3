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
    Write(); // from the parade's start, even one that never ticks (a hidden host's)
}

void TickCounterFile::Count(int ticks, std::int64_t nowNs)
{
    ticks_ += ticks;
    if (path_.empty() || nowNs - writtenNs_ < 1'000'000'000)
        return;
    writtenNs_ = nowNs;
    Write();
}

void TickCounterFile::Write() const
{
    const std::string part = path_ + ".part"; // readers never see a half-written number
    std::ofstream(part, std::ios::trunc | std::ios::binary) << ticks_ << '\n';
    if (std::rename(part.c_str(), path_.c_str()) != 0) { // Windows renames onto no file
        std::remove(path_.c_str());
        std::rename(part.c_str(), path_.c_str());
    }
}

} // namespace zomka
