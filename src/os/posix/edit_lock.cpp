/*
 * Takes the lock in three steps: open or create the file, flock it, then check that the path still
 * names it. The constructor repeats them until it holds the lock, fails or runs out of patience.
 */
#include "os/edit_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

constexpr std::chrono::milliseconds PollEvery { 10 };

// Whether `fd` is still the file at `path`. A holder removes the file before
// it lets go, so a lock won on a file that is gone holds nothing.
bool IsAt(int fd, const fs::path& path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

EditLock::EditLock(const fs::path& file, std::chrono::milliseconds patience)
    : path_(file.parent_path() / (file.filename().string() + ".lock"))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // A link in the file's place makes open fail, which leaves the state Unusable.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0)
            return;
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return;
        }
        const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
        // Kept now, since close may change errno.
        const int error = errno;
        if (locked == 0 && IsAt(fd, path_)) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
        if (locked != 0 && error != EWOULDBLOCK)
            return;
        // Checked after a try, so a patience of 0 still makes one. A lock won on a removed file is
        // retried at once, without this check.
        if (locked != 0 && std::chrono::steady_clock::now() >= deadline) {
            state_ = State::Busy;
            return;
        }
        if (locked != 0)
            std::this_thread::sleep_for(PollEvery);
    }
}

// Were the lock let go first, another edit could take it and have its file removed here.
EditLock::~EditLock()
{
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

} // namespace zomka
