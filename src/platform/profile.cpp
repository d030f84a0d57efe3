#include "profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

// A profile is a tiny file; anything bigger is read only this far, and is
// never rewritten, since its tail would be lost.
constexpr std::size_t MaxProfileBytes = 16 * 1024 * 1024;
constexpr int MaxLinkHops = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: the other bytes may be halves of Shift-JIS characters.
bool NamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// One line: [begin, contentEnd) is its text, [contentEnd, end) its line ending,
// which is empty for a last line without one. A CR before the LF or at the very
// end belongs to the ending.
struct Line {
    std::size_t begin, contentEnd, end;
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) { }

    std::optional<Line> Next()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const std::size_t lf = text_.find('\n', pos_);
        Line line { pos_, lf == std::string_view::npos ? text_.size() : lf, 0 };
        line.end = lf == std::string_view::npos ? text_.size() : lf + 1;
        if (line.contentEnd > line.begin && text_[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        pos_ = line.end;
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

enum class LineKind { Blank, Comment, Header, Key, Other };

struct ParsedLine {
    LineKind kind;
    std::string_view name; // a header's section name or a key line's key
    std::string_view value; // everything after a key line's first '='
};

// A header's name runs from its first '[' to its last ']': our own section
// name holds ']' bytes inside its Shift-JIS characters.
ParsedLine Parse(std::string_view content)
{
    const std::string_view text = Trim(content);
    if (text.empty())
        return { LineKind::Blank, {}, {} };
    if (text.front() == ';')
        return { LineKind::Comment, {}, {} };
    if (text.front() == '[') {
        const std::size_t close = text.rfind(']');
        if (close == std::string_view::npos)
            return { LineKind::Other, {}, {} };
        return { LineKind::Header, Trim(text.substr(1, close - 1)), {} };
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return { LineKind::Other, {}, {} };
    return { LineKind::Key, Trim(text.substr(0, equals)), text.substr(equals + 1) };
}

// Where a key stands in a profile. Only the first section of the name counts,
// and in it only the first line of the key.
struct Location {
    bool sectionFound = false;
    std::optional<Line> keyLine;
    Line lastFilledLine {}; // the section's last non-blank line, its header at least
};

Location Locate(std::string_view text, std::string_view section, std::string_view key)
{
    Location where;
    bool inSection = false;
    LineReader lines(text);
    while (const std::optional<Line> line = lines.Next()) {
        const ParsedLine parsed = Parse(text.substr(line->begin, line->contentEnd - line->begin));
        if (parsed.kind == LineKind::Header) {
            if (where.sectionFound)
                break;
            inSection = NamesEqual(parsed.name, section);
            if (inSection) {
                where.sectionFound = true;
                where.lastFilledLine = *line;
            }
        } else if (inSection) {
            if (parsed.kind == LineKind::Key && NamesEqual(parsed.name, key)) {
                where.keyLine = *line;
                break;
            }
            if (parsed.kind != LineKind::Blank)
                where.lastFilledLine = *line;
        }
    }
    return where;
}

// An optional minus sign and digits, wrapped to 16 bits digit by digit as the
// original platform's 16-bit reader did, so no number of digits can overflow.
std::optional<std::int16_t> ParseValue(std::string_view text)
{
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::uint16_t magnitude = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        magnitude = static_cast<std::uint16_t>(magnitude * 10u + static_cast<unsigned>(text[digits] - '0'));
    if (digits == 0)
        return std::nullopt;
    return static_cast<std::int16_t>(negative ? static_cast<std::uint16_t>(0u - magnitude) : magnitude);
}

// New lines follow the file's first line ending. A new file gets CRLF, as the
// original platform wrote its profiles.
std::string_view LineEnding(std::string_view text)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos || (lf > 0 && text[lf - 1] == '\r'))
        return "\r\n";
    return "\n";
}

// Appends text, ending its last line if the file left it open.
void AppendEndedLines(std::string& out, std::string_view text, std::string_view eol)
{
    out += text;
    if (!text.empty() && text.back() != '\n')
        out += text.back() == '\r' ? "\n" : eol;
}

bool LastLineIsBlank(std::string_view text)
{
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    if (text.ends_with('\r'))
        text.remove_suffix(1);
    const std::size_t lf = text.rfind('\n');
    return Trim(lf == std::string_view::npos ? text : text.substr(lf + 1)).empty();
}

std::string WithSetting(std::string_view text, std::string_view section, std::string_view key,
    std::string_view value)
{
    const std::string_view eol = LineEnding(text);
    const std::string keyLine = std::string(key) + '=' + std::string(value);
    const Location where = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + keyLine.size() + 8);
    if (where.keyLine) {
        out += text.substr(0, where.keyLine->begin);
        out += keyLine;
        out += text.substr(where.keyLine->contentEnd);
    } else if (where.sectionFound) {
        AppendEndedLines(out, text.substr(0, where.lastFilledLine.end), eol);
        out += keyLine;
        out += eol;
        out += text.substr(where.lastFilledLine.end);
    } else {
        AppendEndedLines(out, text, eol);
        if (!text.empty() && !LastLineIsBlank(text))
            out += eol;
        out += '[';
        out += section;
        out += ']';
        out += eol;
        out += keyLine;
        out += eol;
    }
    return out;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) { }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Non-blocking, so a FIFO in the file's place cannot stall us on open.
int OpenForReading(const fs::path& file) { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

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

std::optional<std::string> ReadProfile(const fs::path& file)
{
    FileDescriptor fd(OpenForReading(file));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return ReadUpTo(fd.get(), MaxProfileBytes, static_cast<std::size_t>(info.st_size));
}

// The file a chain of symbolic links ends at, so that writing replaces the
// target and leaves the links alone.
std::optional<fs::path> FollowLinks(fs::path file)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return file;
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            return std::nullopt;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return std::nullopt;
}

// rename() needs only the folder to be writable, and access() always says yes
// to root, so a file with no write bit at all counts as read-only too.
bool MayReplace(const fs::path& file, mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(file.c_str(), W_OK) == 0;
}

struct ExistingFile {
    std::string bytes;
    mode_t mode;
};

// The whole current content of the file to rewrite and its permissions; an
// empty new file (0644, like any settings file) when there is none yet, nothing
// when it must be left alone.
std::optional<ExistingFile> ReadForRewrite(const fs::path& file)
{
    FileDescriptor fd(OpenForReading(file));
    if (fd.get() < 0)
        return errno == ENOENT ? std::optional<ExistingFile>(ExistingFile { {}, 0644 }) : std::nullopt;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<std::uintmax_t>(info.st_size) > MaxProfileBytes || !MayReplace(file, info.st_mode))
        return std::nullopt;
    std::optional<std::string> bytes = ReadUpTo(fd.get(), MaxProfileBytes + 1, static_cast<std::size_t>(info.st_size));
    if (!bytes || bytes->size() > MaxProfileBytes)
        return std::nullopt;
    return ExistingFile { std::move(*bytes), info.st_mode & 07777 };
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Writes a temporary file beside the old one and renames it over, so a reader
// or a crash sees either the old file or the new one, never a part.
bool ReplaceFile(const fs::path& file, std::string_view bytes, mode_t mode)
{
    std::string name = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    const bool written = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.Close() || !written || ::rename(name.c_str(), file.c_str()) != 0) {
        ::unlink(name.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

} // namespace

int GetPrivateProfileInt(std::string_view section, std::string_view key, int nDefault, const fs::path& file)
{
    const std::optional<std::string> text = ReadProfile(file);
    if (!text)
        return nDefault;
    const Location where = Locate(*text, section, key);
    if (!where.keyLine)
        return nDefault;
    const Line& line = *where.keyLine;
    const ParsedLine parsed = Parse(std::string_view(*text).substr(line.begin, line.contentEnd - line.begin));
    return ParseValue(parsed.value).value_or(nDefault);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
    const fs::path& file)
{
    // Line breaks would split the line, and an '=' would move the key's end.
    constexpr std::string_view breaks = "\r\n";
    if (section.find_first_of(breaks) != std::string_view::npos || value.find_first_of(breaks) != std::string_view::npos
        || key.find_first_of("\r\n=") != std::string_view::npos)
        return false;
    const std::optional<fs::path> target = FollowLinks(file);
    if (!target)
        return false;
    const std::optional<ExistingFile> old = ReadForRewrite(*target);
    if (!old)
        return false;
    return ReplaceFile(*target, WithSetting(old->bytes, section, key, value), old->mode);
}

} // namespace zomka
