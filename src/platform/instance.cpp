#include "instance.h"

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

} // namespace

bool PrevInstance(const std::string& name, const std::string& fallbackFolder)
{
    for (const Folder& candidate : LockFolders(fallbackFolder)) {
        const int folder = OpenFolder(candidate, true);
        if (folder < 0)
            continue;
        const int fd = OpenLock(folder, name + std::string(LockSuffix), true);
        close(folder);
        if (fd < 0)
            continue; // something else is in its place: try the next folder
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return false; // ours now; the descriptor stays open until the process ends
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        if (held)
            return true;
    }
    return false; // nowhere safe to keep a lock: let this copy run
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
            const int fd = OpenLock(folder, std::string(file), false);
            if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0)
                unlinkat(folder, entry->d_name, 0);
            if (fd >= 0)
                close(fd);
        }
        if (dir)
            closedir(dir);
        if (folder >= 0)
            close(folder);
    }
}

} // namespace zomka
