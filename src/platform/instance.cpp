#include "instance.h"

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zomka {
namespace {

// A folder only this user can use: an existing one must be ours, a real folder
// (not a link) and closed to others.
bool PrivateFolder(const std::string& path)
{
    mkdir(path.c_str(), 0700);
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid()
        && (info.st_mode & 077) == 0;
}

std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateFolder(runtime))
        return runtime;
    const std::string fallback = "/tmp/zomka1-" + std::to_string(getuid());
    return PrivateFolder(fallback) ? fallback : std::string();
}

} // namespace

bool PrevInstance(const std::string& name)
{
    const std::string folder = LockFolder();
    if (folder.empty())
        return false; // nowhere safe to keep a lock: let this copy run
    const std::string path = folder + "/" + name + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false; // ours now; the descriptor stays open until the process ends
    close(fd);
    return true;
}

} // namespace zomka
