#include "xscreensaver_list.h"

#include "core/startup/start.h"
#include "core/startup/xscreensaver_reading.h"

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

// Heads the system's list where the add copies it into a file that had none,
// so that the remove knows to take the copy out too.
constexpr std::string_view CopiedListNote
    = "# XScreenSaver's own list, copied by zomka1 --add-to-xscreensaver; zomka1\n"
      "# --remove-from-xscreensaver takes it out again while it is unchanged.\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == '\n'; });
}

using xscreensaver::FileLine;
using xscreensaver::KeyIs;
using xscreensaver::Reading;
using xscreensaver::ReadChar;
using xscreensaver::Resource;

// The last resource of that key, which is the one XScreenSaver keeps.
const Resource* FindResource(const Reading& reading, bool (*isKey)(std::string_view key))
{
    const auto found = std::find_if(reading.resources.rbegin(), reading.resources.rend(),
        [&](const Resource& resource) { return isKey(resource.key); });
    return found == reading.resources.rend() ? nullptr : &*found;
}

bool IsProgramsKey(std::string_view key)
{
    return KeyIs(key, "programs");
}

bool IsSelectedKey(std::string_view key)
{
    return KeyIs(key, "selected");
}

bool IsDefaultProgramsKey(std::string_view key)
{
    return key == "*programs" || key == "XScreenSaver.programs" || key == "XScreenSaver*programs";
}

struct Separator {
    std::size_t begin, end; // the "\n" that ends an entry
};

struct Entry {
    std::size_t begin; // its first byte, the '-' of a disabled one
    std::size_t end;   // after its last character that is not blank
    std::optional<Separator> separator;
    std::string program; // its command's first word, without the folders
    std::string text;    // as XScreenSaver runs it, without the blanks behind it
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

// The entries as XScreenSaver cuts the value it kept: at each "\n", every
// entry starting after the spaces, tabs and line breaks before it (a "\r"
// starts one), even an entry of nothing but a "\r".
std::vector<Entry> EntriesOf(const Resource& resource)
{
    const std::vector<ReadChar>& value = resource.value;
    const auto [valueBegin, valueEnd] = resource.Trimmed();
    std::vector<Entry> entries;
    for (std::size_t i = valueBegin; i < valueEnd;) {
        while (value[i].c == ' ' || value[i].c == '\t' || value[i].c == '\n')
            ++i;
        std::size_t stop = i;
        while (stop < valueEnd && value[stop].c != '\n')
            ++stop;
        std::string text;
        std::size_t end = value[stop - 1].end;
        for (std::size_t k = i; k < stop; ++k)
            text += value[k].c;
        for (std::size_t k = stop; k-- > i;)
            if (!IsBlank(value[k].c)) {
                end = value[k].end;
                break;
            }
        // The last entry's "\n" is among the trimmed characters behind it.
        std::size_t breakAt = stop;
        while (breakAt < value.size() && value[breakAt].c != '\n')
            ++breakAt;
        std::optional<Separator> separator;
        if (breakAt < value.size())
            separator = Separator { value[breakAt].begin, value[breakAt].end };
        std::string program = ProgramOf(text);
        text.erase(text.find_last_not_of(" \t\r") + 1);
        entries.push_back({ value[i].begin, end, separator, std::move(program), std::move(text) });
        i = stop + 1;
    }
    return entries;
}

struct List {
    Reading reading;
    Resource resource;
    std::vector<Entry> entries;

    const std::vector<FileLine>& Lines() const { return reading.lines; }
    std::size_t LineOf(std::size_t at) const { return reading.LineOf(at); }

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
    Reading reading = xscreensaver::Read(text);
    const Resource* resource = FindResource(reading, IsProgramsKey);
    if (!resource)
        return std::nullopt;
    Resource kept = *resource;
    std::vector<Entry> entries = EntriesOf(kept);
    return List { std::move(reading), std::move(kept), std::move(entries) };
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
    const Reading reading = xscreensaver::Read(text);
    const Resource* resource = FindResource(reading, IsSelectedKey);
    if (!resource)
        return text;
    auto [first, last] = resource->Trimmed();
    if (first < last && resource->value[first].c == '+')
        ++first;
    std::string digits;
    for (std::size_t i = first; i < last; ++i) {
        const ReadChar& read = resource->value[i];
        if (read.c < '0' || read.c > '9' || read.end != read.begin + 1 || read.begin != resource->value[first].begin + (i - first))
            return text; // not a number, or one written with escapes or over lines
        digits += read.c;
    }
    if (digits.empty() || !AtLeast(digits, from))
        return text;
    return text.replace(resource->value[first].begin, digits.size(), Stepped(digits, by));
}

// The system's list as the settings app copies it into a new file: the
// app-defaults' lines, the last entry's line continued into an empty one.
std::optional<std::string> DefaultList(std::string_view appDefaults)
{
    const Reading reading = xscreensaver::Read(appDefaults);
    const std::vector<FileLine>& lines = reading.lines;
    const Resource* resource = FindResource(reading, IsDefaultProgramsKey);
    if (!resource)
        return std::nullopt;
    const auto textOf = [&](std::size_t i) {
        const std::size_t begin = i == resource->firstLine ? resource->valueBegin : lines[i].begin;
        return appDefaults.substr(begin, lines[i].end - begin);
    };
    const FileLine& last = lines[resource->lastLine];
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
    const std::vector<FileLine>& lines = list.Lines();
    const FileLine& lastLine = lines[list.resource.lastLine];
    // The file's very end, without a line break, would cut off a last "\n".
    const auto lastLineAt = [&](std::size_t at) { return at == file.size() ? OurEntry() : OurLine(false); };
    if (list.entries.empty()) {
        if (list.resource.lastLine > list.resource.firstLine
            && IsBlank(file.substr(lastLine.begin, lastLine.end - lastLine.begin)))
            return { lastLine.begin, OurLine(true) };
        return { lastLine.end, "\\\n" + lastLineAt(lastLine.end) };
    }
    const Entry& last = list.entries.back();
    if (!last.separator) // "… maze -root": the new last entry goes without its "\n" too
        return { last.end, " \\n\\\n" + OurEntry() };
    const FileLine& line = lines[list.LineOf(last.separator->end - 1)];
    if (line.continues) // "… maze -root \n\" and an empty line, as the settings app ends its list
        return { std::min(line.end + 1, file.size()), OurLine(true) };
    return { line.end, "\\\n" + lastLineAt(line.end) }; // "… maze -root \n", the list's last line
}

// The bytes that entry `index` takes: its whole lines when it has lines of its
// own, so that no empty continuation stays behind; as the last entry, the
// backslash or the separator before it too, which the entry before gets back.
std::pair<std::size_t, std::size_t> BytesOf(std::string_view file, const List& list, std::size_t index)
{
    const Entry& entry = list.entries[index];
    const std::vector<FileLine>& lines = list.Lines();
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
    const FileLine& endLine = lines[list.LineOf(entry.separator->end - 1)];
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

// What XScreenSaver makes of a file besides the list and "selected:": every
// other setting, in order, as it reads it.
std::vector<std::pair<std::string, std::string>> OtherSettings(const Reading& reading)
{
    const Resource* list = FindResource(reading, IsProgramsKey);
    const Resource* selected = FindResource(reading, IsSelectedKey);
    std::vector<std::pair<std::string, std::string>> settings;
    for (const Resource& resource : reading.resources) {
        if (&resource == list || &resource == selected)
            continue;
        const auto [begin, end] = resource.Trimmed();
        std::string value;
        for (std::size_t i = begin; i < end; ++i)
            value += resource.value[i].c;
        settings.emplace_back(resource.key, std::move(value));
    }
    return settings;
}

std::vector<std::string> EntryTexts(const List& list)
{
    std::vector<std::string> texts;
    for (const Entry& entry : list.entries)
        texts.push_back(entry.text);
    return texts;
}

// Whether `after` reads as `before` with the list's entries `entries` and
// every other setting but "selected:" unchanged.
bool ReadsAs(std::string_view before, std::string_view after, const std::vector<std::string>& entries)
{
    const std::optional<List> list = ListOf(after);
    return list && EntryTexts(*list) == entries
        && OtherSettings(xscreensaver::Read(before)) == OtherSettings(list->reading);
}

// zomka1 added to a file that has a list.
ListChange AddedTo(std::string_view file, const List& list)
{
    if (list.LastOfOurs())
        return {};
    const Insertion insertion = AtTheEnd(file, list);
    std::string text(file);
    text.insert(insertion.at, insertion.text);
    const int entry = static_cast<int>(list.entries.size());
    return { ListChange::Outcome::Changed, WithSelectedShifted(std::move(text), entry, 1), entry + 1 };
}

// A file without a list, with the system's list that the add put in after it.
std::string WithCopiedList(std::string_view file, std::string_view defaults)
{
    return (file.empty() ? std::string(NewFileHeader) : std::string(file) + "\n") + std::string(CopiedListNote)
        + std::string(defaults);
}

} // namespace

ListChange WithZomka1(std::string_view file, std::string_view appDefaults)
{
    const std::optional<List> list = ListOf(file);
    std::string started(file);
    if (!list) {
        const std::optional<std::string> defaults = DefaultList(appDefaults);
        if (!defaults)
            return { ListChange::Outcome::NoDefaultList, {}, 0 };
        started = WithCopiedList(file, *defaults);
    }
    const std::optional<List> startedList = list ? list : ListOf(started);
    if (!startedList)
        return { ListChange::Outcome::WouldChangeMore, {}, 0 };
    ListChange added = AddedTo(started, *startedList);
    if (added.outcome != ListChange::Outcome::Changed)
        return added;
    // Whatever the file's shape, the add keeps its promises or is not made:
    // the list gains zomka1 at its end and nothing else changes, and taking
    // it out gives back the very bytes it found.
    std::vector<std::string> entries = EntryTexts(*startedList);
    const std::string ours = OurEntry();
    entries.push_back(ours.substr(ours.find_first_not_of(" \t")));
    if (!ReadsAs(file, added.text, entries) || WithoutZomka1(added.text, appDefaults).text != file)
        return { ListChange::Outcome::WouldChangeMore, {}, 0 };
    return added;
}

ListChange WithoutZomka1(std::string_view file, std::string_view appDefaults)
{
    std::string text(file);
    bool changed = false;
    for (std::optional<List> list = ListOf(text); list && list->LastOfOurs(); list = ListOf(text)) {
        const std::size_t index = *list->LastOfOurs();
        const auto [begin, end] = BytesOf(text, *list, index);
        std::string without = text;
        without.erase(begin, end - begin);
        without = WithSelectedShifted(std::move(without), static_cast<int>(index) + 1, -1);
        std::vector<std::string> entries = EntryTexts(*list);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        if (!ReadsAs(text, without, entries))
            return { ListChange::Outcome::WouldChangeMore, {}, 0 };
        text = std::move(without);
        changed = true;
    }
    if (!changed)
        return {};
    // The system's list that the add copied, as it copied it, goes with it.
    if (const std::optional<std::string> defaults = DefaultList(appDefaults)) {
        const std::string copied = std::string(CopiedListNote) + *defaults;
        if (text == std::string(NewFileHeader) + copied)
            text.clear();
        else if (text.ends_with("\n" + copied))
            text.resize(text.size() - copied.size() - 1);
    }
    return { ListChange::Outcome::Changed, std::move(text), 0 };
}

} // namespace zomka
