#include "os/instance.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zomka {
namespace {

constexpr std::string_view LockSuffix = ".lock";

bool OursAlone(const struct stat& info)
{
    return info.st_uid == getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

struct Folder {
    std::string path;
    bool followLink; // whether the path may be a link: not one made in a shared folder, where anyone may plant one
};

// The places for locks, in the order they are tried.
std::vector<Folder> LockFolders(const std::string& fallbackFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temporary = std::getenv("TMPDIR");
    const std::string temp = temporary && temporary[0] == '/' ? temporary : "/tmp";
    return { { runtime ? runtime : "", false }, { temp + "/zomka1-" + std::to_string(getuid()), false },
        { fallbackFolder, true } };
}

// The folder opened, when only this user can write to it; made (0700) first
// if missing and `make`.
int OpenFolder(const Folder& folder, bool make)
{
    if (folder.path.empty() || folder.path[0] != '/')
        return -1;
    if (make)
        mkdir(folder.path.c_str(), 0700);
    const int fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.followLink ? 0 : O_NOFOLLOW));
    struct stat info { };
    if (fd >= 0 && fstat(fd, &info) == 0 && OursAlone(info))
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// The lock file `file` in `folder`, when it is a plain file of this user's.
int OpenLock(int folder, const std::string& file, bool create)
{
    const int fd
        = openat(folder, file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
    struct stat info { };
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid())
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// Whether the open file `fd` is still the one at `file` in `folder`.
bool StillAtItsPath(int folder, const std::string& file, int fd)
{
    struct stat opened { };
    struct stat atPath { };
    return fstat(fd, &opened) == 0 && fstatat(folder, file.c_str(), &atPath, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino;
}

enum class Outcome { Taken, Held, Unusable };

struct Lock {
    Outcome outcome;
    int fd = -1; // when taken
};

// A copy on its way out removes its lock file while it holds the lock; one that
// opened the file just before may then get the lock of a file no longer there,
// while a third copy makes a new one and locks that. So the lock counts only
// when the file locked is still the one at the path; when it is not, it is let
// go and the path tried again. Files are removed only by the holder of their
// lock, so the file at the path stays the holder's. (A file held but gone is a
// copy ending just then; it counts as running, as it was a moment before.)
Lock TakeLock(int folder, const std::string& file, bool create, const std::function<void()>& beforeLock)
{
    constexpr int Attempts = 16; // each lost only to a copy ending just then
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const int fd = OpenLock(folder, file, create);
        if (fd < 0)
            return { Outcome::Unusable };
        if (beforeLock)
            beforeLock();
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            close(fd);
            return { held ? Outcome::Held : Outcome::Unusable };
        }
        if (StillAtItsPath(folder, file, fd))
            return { Outcome::Taken, fd };
        close(fd);
    }
    return { Outcome::Unusable };
}

// The lock this process took, kept to its end.
struct OwnLock {
    int folder = -1;
    int fd = -1;
    std::string file;
} own;

} // namespace

bool PrevInstance(const std::string& name, const std::string& fallbackFolder)
{
    return PrevInstance(name, fallbackFolder, nullptr);
}

bool PrevInstance(const std::string& name, const std::string& fallbackFolder, const std::function<void()>& beforeLock)
{
    const std::string file = name + std::string(LockSuffix);
    for (const Folder& candidate : LockFolders(fallbackFolder)) {
        const int folder = OpenFolder(candidate, true);
        if (folder < 0)
            continue;
        const Lock lock = TakeLock(folder, file, true, beforeLock);
        if (lock.outcome == Outcome::Taken) {
            own = { folder, lock.fd, file };
            return false; // ours now; both descriptors stay open until the process ends
        }
        close(folder);
        if (lock.outcome == Outcome::Held)
            return true;
        // something else is in its place: try the next folder
    }
    return false; // nowhere safe to keep a lock: let this copy run
}

void RemoveOwnLockFile()
{
    if (own.fd < 0)
        return;
    if (StillAtItsPath(own.folder, own.file, own.fd))
        unlinkat(own.folder, own.file.c_str(), 0);
    own = {}; // the descriptors stay open: the lock itself goes with the process
}

bool InstanceRuns(const std::string& name, const std::string& fallbackFolder)
{
    for (const Folder& candidate : LockFolders(fallbackFolder)) {
        const int folder = OpenFolder(candidate, false);
        if (folder < 0)
            continue;
        errno = 0;
        const int fd = OpenLock(folder, name + std::string(LockSuffix), false);
        const bool missing = fd < 0 && errno == ENOENT;
        close(folder);
        if (missing)
            return false; // a copy would have made it here
        if (fd < 0)
            continue;
        const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        close(fd); // lets go of a lock taken by the try
        return held;
    }
    return false;
}

void RemoveStaleLocks(const std::string& fallbackFolder, const std::function<bool(std::string_view name)>& stale)
{
    for (const Folder& candidate : LockFolders(fallbackFolder)) {
        const int folder = OpenFolder(candidate, false);
        DIR* dir = folder >= 0 ? fdopendir(dup(folder)) : nullptr;
        while (const dirent* entry = dir ? readdir(dir) : nullptr) {
            const std::string_view file = entry->d_name;
            if (!file.ends_with(LockSuffix) || !stale(file.substr(0, file.size() - LockSuffix.size())))
                continue;
            const Lock lock = TakeLock(folder, entry->d_name, false, nullptr);
            if (lock.outcome == Outcome::Taken) {
                unlinkat(folder, entry->d_name, 0);
                close(lock.fd);
            }
        }
        if (dir)
            closedir(dir);
        if (folder >= 0)
            close(folder);
    }
}

} // namespace zomka
