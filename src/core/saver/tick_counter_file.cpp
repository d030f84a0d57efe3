#include "tick_counter_file.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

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
    // C's stdio and to_chars, not a stream or printf: the page carries neither.
    if (std::FILE* out = std::fopen(part.c_str(), "wb")) {
        char text[24];
        char* end = std::to_chars(text, text + sizeof text - 1, ticks_).ptr;
        *end = '\n';
        std::fwrite(text, 1, static_cast<std::size_t>(end + 1 - text), out);
        std::fclose(out);
    }
    if (std::rename(part.c_str(), path_.c_str()) != 0) { // Windows renames onto no file
        std::remove(path_.c_str());
        std::rename(part.c_str(), path_.c_str());
    }
}

} // namespace zomka
