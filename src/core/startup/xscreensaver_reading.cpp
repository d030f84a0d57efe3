#include "xscreensaver_reading.h"

#include <algorithm>
#include <iterator>

namespace zomka::xscreensaver {
namespace {

// What the reader trims from both ends of a line and of a value.
bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The buffer the reader reads a line into starts at this size and grows by
// as much for each line it joins; it never shrinks, and the size decides
// where a long line is cut, which matters below.
constexpr std::size_t BufferStep = 1024;

// The reader's escapes, read left to right: "\n", "\r", "\t", and a backslash
// before any other character stands for that character. A backslash at the
// very end ends the line there.
std::vector<ReadChar> Unescaped(const std::vector<ReadChar>& line)
{
    std::vector<ReadChar> read;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].c != '\\') {
            read.push_back(line[i]);
            continue;
        }
        if (i + 1 == line.size())
            break;
        const char next = line[i + 1].c;
        read.push_back({ next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next, line[i].begin,
            line[i + 1].end });
        ++i;
    }
    return read;
}

std::vector<FileLine> LinesOf(std::string_view text, const std::vector<std::size_t>& joinedBreaks)
{
    std::vector<FileLine> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        lines.push_back({ begin, end, std::binary_search(joinedBreaks.begin(), joinedBreaks.end(), end) });
        begin = end + 1;
    }
    return lines;
}

} // namespace

std::pair<std::size_t, std::size_t> Resource::Trimmed() const
{
    std::size_t begin = 0, end = value.size();
    while (begin < end && IsTrimmed(value[begin].c))
        ++begin;
    while (end > begin && IsTrimmed(value[end - 1].c))
        --end;
    return { begin, end };
}

std::size_t Reading::LineOf(std::size_t at) const
{
    const auto after = std::upper_bound(
        lines.begin(), lines.end(), at, [](std::size_t place, const FileLine& line) { return place < line.begin; });
    return static_cast<std::size_t>(after - lines.begin()) - 1;
}

bool KeyIs(std::string_view key, std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return key.size() == name.size()
        && std::equal(key.begin(), key.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

// A line at a time, as the C library's fgets reads one into the buffer: up
// to its line break, or as much as there is room for. A backslash before the
// last byte read joins the next line and drops that byte with it: the line
// break, or, where the line did not fit or the file ends without one, a byte
// of the line itself. A line of two bytes or fewer is never joined. A zero
// byte ends the buffer's text, and the rest that was read with it is lost.
// Then the escapes; a line that, trimmed, is empty or starts with '#', '!' or
// ';' is passed over, and so is one without a colon.
Reading Read(std::string_view text)
{
    std::vector<std::size_t> joinedBreaks;
    std::vector<Resource> resources;
    std::vector<std::pair<std::size_t, std::size_t>> spans; // the bytes each resource was read from
    std::vector<ReadChar> buffer;
    std::size_t at = 0, bufferSize = BufferStep;
    const auto readLine = [&](std::size_t room) {
        if (at == text.size())
            return false;
        const std::size_t stop = std::min(text.size(), at + room);
        while (at < stop) {
            buffer.push_back({ text[at], at, at + 1 });
            if (text[at++] == '\n')
                break;
        }
        buffer.erase(
            std::find_if(buffer.begin(), buffer.end(), [](const ReadChar& read) { return read.c == '\0'; }), buffer.end());
        return true;
    };
    for (std::size_t begin = at; readLine(bufferSize - 2); begin = at) {
        while (buffer.size() > 2 && (buffer.back().c != '\n' || buffer[buffer.size() - 2].c == '\\')) {
            if (buffer[buffer.size() - 2].c == '\\') {
                if (buffer.back().c == '\n')
                    joinedBreaks.push_back(buffer.back().begin);
                buffer.resize(buffer.size() - 2);
            }
            bufferSize += BufferStep;
            if (!readLine(bufferSize - buffer.size() - 2))
                break;
        }
        std::vector<ReadChar> line = Unescaped(buffer);
        buffer.clear();
        // The line break that ended the line is none of its value.
        if (!line.empty() && line.back().c == '\n' && line.back().end - line.back().begin == 1)
            line.pop_back();
        const auto first
            = std::find_if_not(line.begin(), line.end(), [](const ReadChar& read) { return IsTrimmed(read.c); });
        if (first == line.end() || std::string_view("#!;").find(first->c) != std::string_view::npos)
            continue;
        const auto colon = std::find_if(first, line.end(), [](const ReadChar& read) { return read.c == ':'; });
        if (colon == line.end())
            continue;
        std::string key;
        std::transform(first, colon, std::back_inserter(key), [](const ReadChar& read) { return read.c; });
        spans.emplace_back(begin, at);
        resources.push_back({ 0, 0, std::move(key), colon->end, std::vector<ReadChar>(colon + 1, line.end()) });
    }
    Reading reading { LinesOf(text, joinedBreaks), std::move(resources) };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        reading.resources[i].firstLine = reading.LineOf(spans[i].first);
        reading.resources[i].lastLine = reading.LineOf(spans[i].second - 1);
    }
    return reading;
}

} // namespace zomka::xscreensaver
