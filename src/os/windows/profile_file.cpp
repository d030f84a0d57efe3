/*
 * Reads a profile up to a size limit, and rewrites it by replacement, never in place. A rewrite
 * clears stale temporaries, reads the current bytes, hands them to the caller's edit, writes the
 * result to a new file in the same folder and moves that over the old one. A failed read or write
 * stops it there, while a failed clearing is ignored. Win32 errors become a ProfileWriteResult
 * where they occur, since a later call may overwrite the last error. The step hook is the only
 * state kept between calls.
 */
#include "os/profile_file.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>

#include <windows.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

using Result = ProfileWriteResult;

constexpr int TemporaryNameTries = 100;
constexpr int TemporaryLetters = 6;

void (*replaceStepHook)(ReplaceStep) = nullptr;

void Reached(ReplaceStep step)
{
    if (replaceStepHook)
        replaceStepHook(step);
}

// Owns one Win32 handle and closes it once: close() resets it to INVALID_HANDLE_VALUE, so the
// destructor does nothing after an early close. Copying is deleted because two owners would close
// the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : handle_(handle)
    {
    }
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void close()
    {
        if (valid())
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// ERROR_ACCESS_DENIED becomes FolderReadOnly here, which fits a failed creation of the temporary.
// Opening the old file and moving over it give that code another meaning, so those callers test
// for it first.
Result FromError(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Result::DiskFull;
    case ERROR_WRITE_PROTECT:
        return Result::ReadOnly;
    case ERROR_ACCESS_DENIED:
        return Result::FolderReadOnly;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Result::NoFolder;
    case ERROR_DIRECTORY:
        return Result::NotAFile;
    case ERROR_CANT_RESOLVE_FILENAME:
        return Result::TooManyLinks;
    default:
        return Result::Failed;
    }
}

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Shared for reading and deleting, so a reader never stands in a save's way.
HANDLE OpenForReading(const fs::path& file)
{
    return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegularFile(HANDLE handle)
{
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

// Gives at most limit bytes, or nothing on a read error. A read of zero bytes is the end of the
// file, so an empty file gives an empty string, not nothing.
std::optional<std::string> ReadUpTo(HANDLE handle, std::size_t limit)
{
    std::string bytes;
    char chunk[65536];
    while (bytes.size() < limit) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
        if (!::ReadFile(handle, chunk, want, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

std::wstring TemporaryPrefix(const fs::path& file)
{
    return L"." + file.filename().wstring() + L".";
}

// Old by its last write, by our clock; one dated ahead of it is young.
bool IsStale(const FILETIME& written)
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // The signed cast gives a file dated ahead of the clock a negative age instead of a huge one.
    // In 100 ns ticks an hour is 36,000,000,000, so a file two hours old (72,000,000,000) is stale
    // and one of exactly an hour is not.
    const auto age = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>(
        static_cast<LONGLONG>(ticks(now) - ticks(written)));
    return age > StaleTemporaryAge;
}

// A killed save leaves its temporary file behind. A save still running holds
// its own open without delete sharing until it is written, and between
// closing it and moving it over the file it is young; either spares it.
void RemoveStaleTemporaries(const fs::path& file)
{
    const std::wstring pattern = (FolderOf(file) / (TemporaryPrefix(file) + L"??????")).wstring();
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsStale(found.ftLastWriteTime))
            ::DeleteFileW((FolderOf(file) / found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

Result ReadForRewrite(const fs::path& file, std::string& bytes)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // No file yet counts as Done with bytes left untouched, so edit starts from the caller's
        // empty string.
        return error == ERROR_FILE_NOT_FOUND ? Result::Done : FromError(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Result::NotAFile;
    Handle handle(OpenForReading(file));
    if (!handle.valid())
        return ::GetLastError() == ERROR_ACCESS_DENIED ? Result::Unreadable : FromError(::GetLastError());
    if (!IsRegularFile(handle.get()))
        return Result::NotAFile;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle.get(), &size))
        return FromError(::GetLastError());
    if (static_cast<unsigned long long>(size.QuadPart) > MaxProfileBytes)
        return Result::TooLarge;
    // MoveFileEx cannot replace a read-only file.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Result::ReadOnly;
    // Asks for one byte past the limit, so a file that grew after the size check shows up as too
    // large instead of being rewritten without its tail.
    std::optional<std::string> read = ReadUpTo(handle.get(), MaxProfileBytes + 1);
    if (!read)
        return FromError(::GetLastError());
    if (read->size() > MaxProfileBytes)
        return Result::TooLarge;
    bytes = std::move(*read);
    return Result::Done;
}

// A new name beside the file, made only by us (CREATE_NEW), open for writing
// with no sharing until it is written and flushed.
HANDLE MakeTemporary(const fs::path& file, fs::path& name)
{
    static constexpr wchar_t Letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // Both ends are inclusive and std::size counts the closing null: 63 - 2 = 61 is the index of
    // the last letter, '9'.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(Letters)) - 2);
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        std::wstring suffix;
        for (int i = 0; i < TemporaryLetters; ++i)
            suffix += Letters[pick(random)];
        name = FolderOf(file) / (TemporaryPrefix(file) + suffix);
        const HANDLE handle
            = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try; any other error goes straight back to
        // the caller.
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

Result WriteAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD put = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!::WriteFile(handle, bytes.data(), chunk, &put, nullptr))
            return FromError(::GetLastError());
        if (put == 0)
            return Result::DiskFull;
        // WriteFile may take fewer bytes than asked, so only those it reports are dropped and the
        // rest go round again.
        bytes.remove_prefix(put);
    }
    return Result::Done;
}

// Writes a temporary file beside the old one and moves it over with write
// through, so a reader or a crash sees either the old file or the new one.
Result ReplaceFile(const fs::path& file, std::string_view bytes)
{
    fs::path name;
    Handle handle(MakeTemporary(file, name));
    if (!handle.valid())
        return FromError(::GetLastError());
    Reached(ReplaceStep::TemporaryNamed);
    Reached(ReplaceStep::TemporaryMade);
    Result result = WriteAll(handle.get(), bytes);
    if (result == Result::Done) {
        Reached(ReplaceStep::Written);
        // The bytes must reach the disk before the move, or a crash could leave the file's name on
        // unwritten data.
        if (!::FlushFileBuffers(handle.get()))
            result = FromError(::GetLastError());
    }
    // The temporary was opened with no sharing, so it must be closed before it can be moved or,
    // after a failure, deleted.
    handle.close();
    if (result == Result::Done) {
        Reached(ReplaceStep::Synced);
        if (!::MoveFileExW(name.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            // The temporary could be created in this folder, so a denial now is put down to the
            // old file, not the folder.
            result = error == ERROR_ACCESS_DENIED ? Result::ReadOnly : FromError(error);
        }
    }
    if (result != Result::Done) {
        ::DeleteFileW(name.c_str());
        return result;
    }
    Reached(ReplaceStep::Replaced);
    return Result::Done;
}

} // namespace

std::optional<std::string> ReadProfileFile(const fs::path& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    Handle handle(OpenForReading(file));
    if (!handle.valid() || !IsRegularFile(handle.get()))
        return std::nullopt;
    // No extra byte here: a longer file is cut at the limit without an error.
    return ReadUpTo(handle.get(), MaxProfileBytes);
}

ProfileWriteResult RewriteProfileFile(const fs::path& file, const std::function<std::string(std::string_view)>& edit)
{
    RemoveStaleTemporaries(file);
    std::string existing;
    if (const Result read = ReadForRewrite(file, existing); read != Result::Done)
        return read;
    return ReplaceFile(file, edit(existing));
}

void SetReplaceStepHook(void (*hook)(ReplaceStep))
{
    replaceStepHook = hook;
}

} // namespace zomka
