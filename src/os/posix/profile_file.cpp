#include "os/profile_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace zomka {
namespace {

using Result = ProfileWriteResult;

constexpr int MaxLinkHops = 40;
constexpr int SharedFileAttempts = 10; // reads of a shared file that changed meanwhile, before giving up
constexpr std::string_view TemporarySuffix = "XXXXXX"; // mkostemp's letters and digits

void (*replaceStepHook)(ReplaceStep) = nullptr;
FileSync fileSync = ::fsync;

void Reached(ReplaceStep step)
{
    if (replaceStepHook)
        replaceStepHook(step);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

Result FromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file-size limit, which binds like a full disk
        return Result::DiskFull;
    case EROFS:
        return Result::ReadOnly;
    case EACCES:
    case EPERM:
        return Result::FolderReadOnly;
    case ENOENT:
    case ENOTDIR:
        return Result::NoFolder;
    case EISDIR:
        return Result::NotAFile;
    case ELOOP:
        return Result::TooManyLinks;
    default:
        return Result::Failed;
    }
}

// "ZOMKA.INI" alone lies in the current folder.
fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Non-blocking, so a FIFO in the file's place cannot stall us on open.
int OpenForReading(const fs::path& file, int flags = 0)
{
    return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
}

std::optional<std::string> ReadUpTo(int fd, std::size_t limit, std::size_t expected)
{
    std::string bytes;
    bytes.reserve(std::min(expected, limit));
    char chunk[65536];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

// The kernel's rule for links in sticky world-writable folders
// (protected_symlinks), kept whether or not the kernel is set to keep it: there
// a link is followed only when it is ours or the folder owner's, so no other
// user of a shared folder can point our save at a file of ours.
bool MayFollow(const struct stat& link, const fs::path& folder)
{
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// Resolves every link on the way to the file, in its folders too, checking
// each, so that writing replaces the target and leaves the links alone. The
// result names no link at all; a missing file at its end is a new file.
Result FollowLinks(fs::path& file)
{
    std::error_code error;
    fs::path resolved = file.is_absolute() ? file.root_path() : fs::current_path(error);
    if (error)
        return Result::Failed;
    std::vector<fs::path> ahead; // the parts still to walk, the next one last
    const auto walk = [&ahead](const fs::path& path) {
        const std::size_t at = ahead.size();
        for (const fs::path& part : path.relative_path())
            ahead.insert(ahead.begin() + static_cast<std::ptrdiff_t>(at), part);
    };
    walk(file);
    int links = 0;
    while (!ahead.empty()) {
        const fs::path part = ahead.back();
        ahead.pop_back();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        const fs::path next = resolved / part;
        struct stat info;
        if (::lstat(next.c_str(), &info) != 0) {
            if (errno == ENOENT && ahead.empty()) {
                resolved = next;
                break;
            }
            return errno == ENOENT ? Result::NoFolder : FromErrno(errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = next;
            continue;
        }
        if (++links > MaxLinkHops)
            return Result::TooManyLinks;
        if (!MayFollow(info, resolved))
            return Result::LinkRefused;
        const fs::path target = fs::read_symlink(next, error);
        if (error)
            return Result::Failed;
        if (target.is_absolute())
            resolved = target.root_path();
        walk(target);
    }
    file = resolved;
    return Result::Done;
}

std::string TemporaryPrefix(const fs::path& file)
{
    return "." + file.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    return name.size() == prefix.size() + TemporarySuffix.size() && name.starts_with(prefix)
        && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Old by its last write, by our clock; one dated ahead of it is young.
bool IsStale(const struct stat& info)
{
    const auto written = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return now - written > StaleTemporaryAge;
}

// A killed save leaves its temporary file behind. Ours are known by their name
// and owner. A save still running holds a lock on its own once it has made it,
// and before that its temporary is young; either spares it. Neither the pid
// nor the host in a name could: pids are reused, and a home folder may be
// shared between machines.
void RemoveStaleTemporaries(const fs::path& file)
{
    const fs::path folder = FolderOf(file);
    const std::string prefix = TemporaryPrefix(file);
    std::vector<fs::path> stale;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (IsTemporaryName(entry->path().filename().string(), prefix))
            stale.push_back(entry->path());
    for (const fs::path& candidate : stale) {
        FileDescriptor fd(OpenForReading(candidate, O_NOFOLLOW));
        struct stat info;
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && IsStale(info) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(candidate.c_str());
    }
}

// rename() needs only the folder to be writable, and access() always says yes
// to root, so a file with no write bit at all counts as read-only too.
bool MayReplace(const fs::path& file, mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(file.c_str(), W_OK) == 0;
}

struct ExistingFile {
    std::string bytes;
    std::optional<struct stat> info; // none: there is no file yet
};

// The whole current content of the file to rewrite and its owner and mode.
// The links are behind us, so one appearing now is refused.
Result ReadForRewrite(const fs::path& file, ExistingFile& existing)
{
    FileDescriptor fd(OpenForReading(file, O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return Result::Done;
        return errno == EACCES ? Result::Unreadable : FromErrno(errno);
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return FromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return Result::NotAFile;
    if (static_cast<std::uintmax_t>(info.st_size) > MaxProfileBytes)
        return Result::TooLarge;
    if (!MayReplace(file, info.st_mode))
        return Result::ReadOnly;
    std::optional<std::string> bytes = ReadUpTo(fd.get(), MaxProfileBytes + 1, static_cast<std::size_t>(info.st_size));
    if (!bytes)
        return FromErrno(errno);
    if (bytes->size() > MaxProfileBytes)
        return Result::TooLarge;
    existing = { std::move(*bytes), info };
    return Result::Done;
}

// A new file is 0644, like any settings file. A replaced one keeps its owner,
// group and mode. Only root may give a file away, so anyone else cannot
// replace a file of another owner without taking it: that is refused.
Result KeepOwnerAndMode(int fd, const std::optional<struct stat>& old)
{
    if (!old)
        return ::fchmod(fd, 0644) == 0 ? Result::Done : FromErrno(errno);
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return FromErrno(errno);
    if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
        return errno == EPERM ? Result::OwnerNotKept : FromErrno(errno);
    // After the owner: a change of owner clears the set-id bits.
    return ::fchmod(fd, old->st_mode & 07777) == 0 ? Result::Done : FromErrno(errno);
}

Result WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return FromErrno(errno);
        if (put == 0)
            return Result::DiskFull;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return Result::Done;
}

void SyncFolder(const fs::path& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        fileSync(fd.get());
}

// The rename's ENOENT means that the folder has gone, or only our temporary
// (removed by hand): the latter is no missing folder.
Result RenameFailure(int error, const fs::path& file)
{
    struct stat info;
    if (error == ENOENT && ::stat(FolderOf(file).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Result::Failed;
    return FromErrno(error);
}

// Whether the file is still the one that was read: another program's
// replacement is another file, and a write in place changes its time.
bool StillAsRead(const fs::path& file, const std::optional<struct stat>& read)
{
    struct stat now;
    if (::lstat(file.c_str(), &now) != 0)
        return !read && errno == ENOENT;
    return read && now.st_dev == read->st_dev && now.st_ino == read->st_ino && now.st_size == read->st_size
        && now.st_mtim.tv_sec == read->st_mtim.tv_sec && now.st_mtim.tv_nsec == read->st_mtim.tv_nsec;
}

// Writes a temporary file beside the old one and renames it over, so a reader
// or a crash sees either the old file or the new one, never a part. The lock
// on the temporary file lasts until it has its final name. With `onlyAsRead`,
// a file that changed since it was read is left as it is: nothing then.
std::optional<Result> ReplaceFile(
    const fs::path& file, std::string_view bytes, const std::optional<struct stat>& old, bool onlyAsRead = false)
{
    std::string name = (FolderOf(file) / (TemporaryPrefix(file) + std::string(TemporarySuffix))).string();
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return FromErrno(errno);
    Reached(ReplaceStep::TemporaryNamed);
    ::flock(fd.get(), LOCK_EX);
    Reached(ReplaceStep::TemporaryMade);
    Result result = KeepOwnerAndMode(fd.get(), old);
    if (result == Result::Done)
        result = WriteAll(fd.get(), bytes);
    if (result == Result::Done) {
        Reached(ReplaceStep::Written);
        if (fileSync(fd.get()) != 0)
            result = FromErrno(errno);
    }
    if (result == Result::Done) {
        Reached(ReplaceStep::Synced);
        if (onlyAsRead && !StillAsRead(file, old)) {
            ::unlink(name.c_str());
            return std::nullopt;
        }
        if (::rename(name.c_str(), file.c_str()) != 0)
            result = RenameFailure(errno, file);
    }
    if (result != Result::Done) {
        ::unlink(name.c_str());
        return result;
    }
    Reached(ReplaceStep::Replaced);
    SyncFolder(FolderOf(file));
    return Result::Done;
}

} // namespace

std::optional<std::string> ReadProfileFile(const fs::path& file)
{
    FileDescriptor fd(OpenForReading(file));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return ReadUpTo(fd.get(), MaxProfileBytes, static_cast<std::size_t>(info.st_size));
}

ProfileWriteResult RewriteProfileFile(const fs::path& file, const std::function<std::string(std::string_view)>& edit)
{
    fs::path target = file;
    if (const Result followed = FollowLinks(target); followed != Result::Done)
        return followed;
    RemoveStaleTemporaries(target);
    ExistingFile existing;
    if (const Result read = ReadForRewrite(target, existing); read != Result::Done)
        return read;
    return *ReplaceFile(target, edit(existing.bytes), existing.info);
}

ProfileWriteResult RewriteSharedFile(const fs::path& file, const std::function<std::string(std::string_view)>& edit)
{
    fs::path target = file;
    if (const Result followed = FollowLinks(target); followed != Result::Done)
        return followed;
    RemoveStaleTemporaries(target);
    for (int attempt = 0; attempt < SharedFileAttempts; ++attempt) {
        ExistingFile existing;
        if (const Result read = ReadForRewrite(target, existing); read != Result::Done)
            return read;
        if (const std::optional<Result> replaced = ReplaceFile(target, edit(existing.bytes), existing.info, true))
            return *replaced;
    }
    return Result::Failed;
}

void SetReplaceStepHook(void (*hook)(ReplaceStep))
{
    replaceStepHook = hook;
}

void SetFileSync(FileSync sync)
{
    fileSync = sync;
}

} // namespace zomka
