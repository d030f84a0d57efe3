#include "xscreensaver_list.h"

#include "core/startup/start.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zomka {
namespace {

constexpr std::string_view Program = "zomka1";

// Written where a new file starts, as the settings app heads its files.
constexpr std::string_view NewFileHeader = "# XScreenSaver Preferences File\n"
                                           "# Written by zomka1.\n"
                                           "# https://www.jwz.org/xscreensaver/\n"
                                           "\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == '\n'; });
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

struct Line {
    std::size_t begin;
    std::size_t end; // before its line break, or at the text's end
    bool continues;  // a backslash before the line break joins the next line to it
};

std::vector<Line> LinesOf(std::string_view text)
{
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        lines.push_back({ begin, end, newline != std::string_view::npos && end > begin && text[end - 1] == '\\' });
        begin = end + 1;
    }
    return lines;
}

struct Resource {
    std::size_t firstLine, lastLine;
    std::size_t valueBegin; // the byte after the key's colon
};

// The last resource of that key, as XScreenSaver reads its files: lines
// joined at a backslash before the line break, comments and blank lines
// passed over, the last of a key winning.
std::optional<Resource> FindResource(
    std::string_view text, const std::vector<Line>& lines, bool (*isKey)(std::string_view key))
{
    std::optional<Resource> found;
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t last = first;
        while (lines[last].continues && last + 1 < lines.size())
            ++last;
        const std::string_view line = text.substr(lines[first].begin, lines[first].end - lines[first].begin);
        const std::size_t key = line.find_first_not_of(" \t\r");
        const std::size_t colon = line.find(':');
        if (key != std::string_view::npos && std::string_view("#!;").find(line[key]) == std::string_view::npos
            && colon != std::string_view::npos && colon > key && isKey(line.substr(key, colon - key)))
            found = Resource { first, last, lines[first].begin + colon + 1 };
        first = last + 1;
    }
    return found;
}

bool IsProgramsKey(std::string_view key)
{
    return EqualIgnoringCase(key, "programs");
}

bool IsSelectedKey(std::string_view key)
{
    return EqualIgnoringCase(key, "selected");
}

bool IsDefaultProgramsKey(std::string_view key)
{
    return key == "*programs" || key == "XScreenSaver.programs" || key == "XScreenSaver*programs";
}

// A character of a resource's value and the bytes it was read from.
struct ValueChar {
    char c;
    std::size_t begin, end;
};

// The value as XScreenSaver reads it: the continuations' backslashes and line
// breaks dropped, then "\n", "\r", "\t" and "\x" read as escapes.
std::vector<ValueChar> ValueOf(std::string_view text, const std::vector<Line>& lines, const Resource& resource)
{
    std::vector<ValueChar> joined;
    for (std::size_t i = resource.firstLine; i <= resource.lastLine; ++i) {
        const Line& line = lines[i];
        const std::size_t end = line.continues ? line.end - 1 : line.end;
        for (std::size_t at = i == resource.firstLine ? resource.valueBegin : line.begin; at < end; ++at)
            joined.push_back({ text[at], at, at + 1 });
    }
    std::vector<ValueChar> value;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined[i].c != '\\') {
            value.push_back(joined[i]);
            continue;
        }
        if (i + 1 == joined.size())
            break;
        const char next = joined[i + 1].c;
        const char read = next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        value.push_back({ read, joined[i].begin, joined[i + 1].end });
        ++i;
    }
    return value;
}

struct Separator {
    std::size_t begin, end; // the "\n" that ends an entry
};

struct Entry {
    std::size_t begin; // its first byte, the '-' of a disabled one
    std::size_t end;   // after its last character that is not blank
    std::optional<Separator> separator;
    std::string program; // its command's first word, without the folders
};

// The program an entry runs, read as XScreenSaver reads an entry: "-" when
// disabled, a visual ("GL:"), a name in quotes, then the command.
std::string ProgramOf(std::string_view entry)
{
    const auto skipBlanks = [&entry] { entry.remove_prefix(std::min(entry.find_first_not_of(" \t\r"), entry.size())); };
    if (entry.starts_with('-'))
        entry.remove_prefix(1);
    skipBlanks();
    const std::size_t visual = entry.find_first_of(": \t\r\"");
    if (visual != std::string_view::npos && entry[visual] == ':') {
        entry.remove_prefix(visual + 1);
        skipBlanks();
    }
    if (entry.starts_with('"')) {
        entry.remove_prefix(std::min(entry.find('"', 1), entry.size() - 1) + 1);
        skipBlanks();
    }
    std::string_view word = entry.substr(0, entry.find_first_of(" \t\r"));
    if (const std::size_t slash = word.rfind('/'); slash != std::string_view::npos)
        word.remove_prefix(slash + 1);
    return std::string(word);
}

std::vector<Entry> EntriesOf(const std::vector<ValueChar>& value)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < value.size();) {
        std::size_t stop = i;
        while (stop < value.size() && value[stop].c != '\n')
            ++stop;
        std::string text;
        std::optional<std::size_t> begin, end;
        for (std::size_t k = i; k < stop; ++k) {
            if (!begin && IsBlank(value[k].c))
                continue;
            begin = begin.value_or(value[k].begin);
            text += value[k].c;
            if (!IsBlank(value[k].c))
                end = value[k].end;
        }
        std::optional<Separator> separator;
        if (stop < value.size())
            separator = Separator { value[stop].begin, value[stop].end };
        if (begin)
            entries.push_back({ *begin, *end, separator, ProgramOf(text) });
        i = stop + 1;
    }
    return entries;
}

struct List {
    std::vector<Line> lines;
    Resource resource;
    std::vector<Entry> entries;

    // The physical line that holds that byte.
    std::size_t LineOf(std::size_t at) const
    {
        const auto after = std::ranges::upper_bound(lines, at, {}, &Line::begin);
        return static_cast<std::size_t>(after - lines.begin()) - 1;
    }

    std::optional<std::size_t> LastOfOurs() const
    {
        for (std::size_t i = entries.size(); i-- > 0;)
            if (entries[i].program == Program)
                return i;
        return std::nullopt;
    }
};

std::optional<List> ListOf(std::string_view text)
{
    std::vector<Line> lines = LinesOf(text);
    const std::optional<Resource> resource = FindResource(text, lines, IsProgramsKey);
    if (!resource)
        return std::nullopt;
    std::vector<Entry> entries = EntriesOf(ValueOf(text, lines, *resource));
    return List { std::move(lines), *resource, std::move(entries) };
}

// Columns as the settings app counts them: a tab to the next multiple of 8,
// every other byte one.
std::size_t ColumnAfter(std::string_view text)
{
    std::size_t column = 0;
    for (char c : text)
        column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
}

// Tabs, then spaces, from one column to another, as the settings app pads.
std::string Padding(std::size_t from, std::size_t to)
{
    std::string padding;
    for (; from < to / 8 * 8; from = (from / 8 + 1) * 8)
        padding += '\t';
    padding.append(to > from ? to - from : 0, ' ');
    return padding;
}

// zomka1's entry as the settings app writes it: the name in quotes ending two
// columns before the command's column, 32.
std::string OurEntry()
{
    const std::string name = "\"" + std::string(SaverName()) + "\"";
    std::string entry = Padding(0, 32 - std::min<std::size_t>(name.size() + 2, 32)) + name + " ";
    return entry + Padding(ColumnAfter(entry), 32) + std::string(XScreenSaverCommand);
}

// The entry on a line of its own: its "\n" at column 75, and a backslash when
// the list goes on.
std::string OurLine(bool continued)
{
    const std::string entry = OurEntry();
    return entry + Padding(ColumnAfter(entry), 75) + " \\n" + (continued ? "\\\n" : "");
}

// The decimal number `digits` one up or down (`by` is 1 or -1), spelled as
// before: its leading zeros kept, so that "07" goes to "08" and back, and no
// number too big to grow.
std::string Stepped(std::string_view digits, int by)
{
    const std::size_t zeros = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    std::string number(digits.substr(zeros));
    std::size_t at = number.size();
    if (by > 0) {
        while (at > 0 && number[at - 1] == '9')
            number[--at] = '0';
        if (at == 0)
            number.insert(number.begin(), '1');
        else
            ++number[at - 1];
    } else {
        while (number[at - 1] == '0')
            number[--at] = '9';
        --number[at - 1];
        if (number.size() > 1 && number.front() == '0')
            number.erase(0, 1);
    }
    return std::string(zeros, '0') + number;
}

// Whether the decimal number `digits` is `from` or more.
bool AtLeast(std::string_view digits, int from)
{
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const std::string bound = std::to_string(from);
    return digits.size() != bound.size() ? digits.size() > bound.size() : digits >= bound;
}

// The number of "selected:", the entry that "one" mode runs, moved by `by`
// when it names an entry at `from` or after: it names a hack by its place.
// XScreenSaver reads it as a decimal number with an optional sign; one with a
// minus sign names no entry that moves, and none is respelled.
std::string WithSelectedShifted(std::string text, int from, int by)
{
    const std::vector<Line> lines = LinesOf(text);
    const std::optional<Resource> resource = FindResource(text, lines, IsSelectedKey);
    if (!resource || resource->firstLine != resource->lastLine)
        return text;
    const std::size_t lineEnd = lines[resource->firstLine].end;
    std::size_t begin = resource->valueBegin, end = lineEnd;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (begin < end && text[begin] == '+')
        ++begin;
    const std::string_view digits = std::string_view(text).substr(begin, end - begin);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos || !AtLeast(digits, from))
        return text;
    return text.replace(begin, end - begin, Stepped(digits, by));
}

// The system's list as the settings app copies it into a new file: the
// app-defaults' lines, the last entry's line continued into an empty one.
std::optional<std::string> DefaultList(std::string_view appDefaults)
{
    const std::vector<Line> lines = LinesOf(appDefaults);
    const std::optional<Resource> resource = FindResource(appDefaults, lines, IsDefaultProgramsKey);
    if (!resource)
        return std::nullopt;
    const auto textOf = [&](std::size_t i) {
        const std::size_t begin = i == resource->firstLine ? resource->valueBegin : lines[i].begin;
        return appDefaults.substr(begin, lines[i].end - begin);
    };
    const Line& last = lines[resource->lastLine];
    const bool endsEmpty
        = resource->lastLine > resource->firstLine && !last.continues && IsBlank(textOf(resource->lastLine));
    std::string list = "programs:";
    for (std::size_t i = resource->firstLine; i <= resource->lastLine; ++i)
        list.append(textOf(i)).append(i == resource->lastLine && !endsEmpty && !last.continues ? "\\\n" : "\n");
    if (!endsEmpty)
        list += '\n';
    return list;
}

// Where zomka1's entry goes: after the last entry, in that entry's shape.
struct Insertion {
    std::size_t at;
    std::string text;
};

Insertion AtTheEnd(std::string_view file, const List& list)
{
    const std::vector<Line>& lines = list.lines;
    const Line& lastLine = lines[list.resource.lastLine];
    if (list.entries.empty()) {
        if (list.resource.lastLine > list.resource.firstLine
            && IsBlank(file.substr(lastLine.begin, lastLine.end - lastLine.begin)))
            return { lastLine.begin, OurLine(true) };
        return { lastLine.end, "\\\n" + OurLine(false) };
    }
    const Entry& last = list.entries.back();
    if (!last.separator) // "… maze -root": the new last entry goes without its "\n" too
        return { last.end, " \\n\\\n" + OurEntry() };
    const Line& line = lines[list.LineOf(last.separator->end - 1)];
    if (line.continues) // "… maze -root \n\" and an empty line, as the settings app ends its list
        return { std::min(line.end + 1, file.size()), OurLine(true) };
    return { line.end, "\\\n" + OurLine(false) }; // "… maze -root \n", the list's last line
}

// The bytes that entry `index` takes: its whole lines when it has lines of its
// own, so that no empty continuation stays behind; as the last entry, the
// backslash or the separator before it too, which the entry before gets back.
std::pair<std::size_t, std::size_t> BytesOf(std::string_view file, const List& list, std::size_t index)
{
    const Entry& entry = list.entries[index];
    const std::vector<Line>& lines = list.lines;
    const std::size_t firstLine = list.LineOf(entry.begin);
    const bool ownLines = firstLine > list.resource.firstLine
        && IsBlank(file.substr(lines[firstLine].begin, entry.begin - lines[firstLine].begin));
    if (!entry.separator) {
        if (index > 0) {
            const Entry& before = list.entries[index - 1];
            std::size_t from = before.separator->begin;
            if (from > before.end && IsBlank(file[from - 1]))
                --from;
            return { from, entry.end };
        }
        return { ownLines ? lines[firstLine - 1].end - 1 : entry.begin, entry.end };
    }
    const Line& endLine = lines[list.LineOf(entry.separator->end - 1)];
    std::size_t after = entry.separator->end;
    while (after < endLine.end && IsBlank(file[after]))
        ++after;
    const bool lineGoesOn = endLine.continues && after == endLine.end - 1;
    if (ownLines && lineGoesOn)
        return { lines[firstLine].begin, std::min(endLine.end + 1, file.size()) };
    if (ownLines && after == endLine.end)
        return { lines[firstLine - 1].end - 1, endLine.end };
    if (after == endLine.end) { // the last one on a line with others: the blanks before it go too
        std::size_t from = entry.begin;
        const std::size_t floor = index > 0 ? list.entries[index - 1].separator->end : list.resource.valueBegin;
        while (from > floor && IsBlank(file[from - 1]))
            --from;
        return { from, endLine.end };
    }
    return { entry.begin, after };
}

} // namespace

ListChange WithZomka1(std::string_view file, std::string_view appDefaults)
{
    const std::optional<List> list = ListOf(file);
    if (!list) {
        const std::optional<std::string> defaults = DefaultList(appDefaults);
        if (!defaults)
            return { ListChange::Outcome::NoDefaultList, {}, 0 };
        std::string started
            = IsBlank(file) ? std::string(NewFileHeader) : std::string(file) + (file.ends_with('\n') ? "\n" : "\n\n");
        return WithZomka1(started + *defaults, {});
    }
    if (list->LastOfOurs())
        return {};
    const Insertion insertion = AtTheEnd(file, *list);
    std::string text(file);
    text.insert(insertion.at, insertion.text);
    const int entry = static_cast<int>(list->entries.size());
    return { ListChange::Outcome::Changed, WithSelectedShifted(std::move(text), entry, 1), entry + 1 };
}

ListChange WithoutZomka1(std::string_view file)
{
    std::string text(file);
    bool changed = false;
    for (std::optional<List> list = ListOf(text); list && list->LastOfOurs(); list = ListOf(text)) {
        const std::size_t index = *list->LastOfOurs();
        const auto [begin, end] = BytesOf(text, *list, index);
        text.erase(begin, end - begin);
        text = WithSelectedShifted(std::move(text), static_cast<int>(index) + 1, -1);
        changed = true;
    }
    if (!changed)
        return {};
    return { ListChange::Outcome::Changed, std::move(text), 0 };
}

} // namespace zomka
