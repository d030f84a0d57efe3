#include "profile_text.h"

#include <cstdint>
#include <optional>

namespace zomka {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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
    explicit LineReader(std::string_view text)
        : text_(text)
    {
    }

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
    std::string_view name;  // a header's section name or a key line's key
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

// A Windows editor may save the file in UTF-8 with a byte-order mark first:
// the mark is no part of the first line, and a save keeps it.
std::string_view ByteOrderMark(std::string_view text)
{
    constexpr std::string_view utf8 = "\xEF\xBB\xBF";
    return text.starts_with(utf8) ? utf8 : std::string_view();
}

} // namespace

std::string WithProfileString(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view mark = ByteOrderMark(text);
    text.remove_prefix(mark.size());
    const std::string_view eol = LineEnding(text);
    const std::string keyLine = std::string(key) + '=' + std::string(value);
    const Location where = Locate(text, section, key);
    std::string out(mark);
    out.reserve(mark.size() + text.size() + section.size() + keyLine.size() + 8);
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

int ProfileInt(std::string_view text, std::string_view section, std::string_view key, int nDefault)
{
    text.remove_prefix(ByteOrderMark(text).size());
    const Location where = Locate(text, section, key);
    if (!where.keyLine)
        return nDefault;
    const Line& line = *where.keyLine;
    const ParsedLine parsed = Parse(text.substr(line.begin, line.contentEnd - line.begin));
    return ParseValue(parsed.value).value_or(nDefault);
}

bool FitsOnOneLine(std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view breaks = "\r\n";
    return section.find_first_of(breaks) == std::string_view::npos
        && value.find_first_of(breaks) == std::string_view::npos
        && key.find_first_of("\r\n=") == std::string_view::npos;
}

} // namespace zomka
