/*
 * Builds the text of a desktop entry that starts the idle launcher, or gives none when a word
 * cannot be carried. The program's path is checked first; then the program, the option, the
 * minutes and the further arguments each pass through ExecArgument and are joined with spaces.
 * Escaping happens in two layers, the Exec line's and then the string value's, and their order
 * must stay as it is.
 */
#include "autostart_entry.h"

#include "core/startup/run_options.h"
#include "core/startup/start.h"

#include <algorithm>
#include <vector>

namespace zomka {
namespace {

// Characters that make an argument need quotes in an Exec line.
constexpr std::string_view Reserved = " \t\"'\\><~|&;$*?#()`";

// Escapes of a string value, which apply after the Exec line's own.
std::string AsStringValue(std::string_view text)
{
    std::string value;
    for (char c : text) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

bool IsControl(char c)
{
    // Without the cast, a platform with signed char would see the bytes of UTF-8 letters as
    // negative and take them for control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// The bytes of the UTF-8 sequence that `lead` begins; 0 where it begins none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up give 0.
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

// As GLib checks it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text)
{
    constexpr char32_t Least[] = { 0, 0, 0x80, 0x800, 0x10000 }; // by length: below is overlong
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // Checked before the inner loop, which would otherwise read past the end of a cut-off
        // sequence.
        if (length == 0 || i + length > text.size())
            return false;
        // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < Least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string WhyNotStartable(std::string_view program)
{
    // Not ranges::any_of: the web build's standard library lacks it.
    if (std::any_of(program.begin(), program.end(), IsControl))
        return "holds a control character, which an Exec line cannot carry";
    if (!IsUtf8(program))
        return "is not UTF-8 text, the only text the desktop reads in an entry";
    if (program.find('%') != std::string_view::npos)
        return "holds a \"%\", which the desktop's reader keeps escaped when it looks for the program";
    return {};
}

std::optional<std::string> ExecArgument(std::string_view argument)
{
    std::string quoted;
    // An empty argument must become a pair of quotes, or it would vanish between the spaces.
    bool needsQuotes = argument.empty();
    for (char c : argument) {
        if (IsControl(c))
            return std::nullopt;
        needsQuotes |= Reserved.find(c) != std::string_view::npos;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%'; // a field code otherwise
    }
    // A backslash ends up as four: doubled in the loop, then each doubled again here. Likewise $5
    // becomes "\$5" and finally "\\$5", quotes included.
    return AsStringValue(needsQuotes ? '"' + quoted + '"' : quoted);
}

std::optional<std::string> AutostartEntry(
    std::string_view program, std::string_view minutes, std::span<const std::string> arguments)
{
    if (!WhyNotStartable(program).empty())
        return std::nullopt;
    std::vector<std::string> words { std::string(program), "--" + std::string(IdleOption), std::string(minutes) };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::string exec;
    for (const std::string& word : words) {
        const std::optional<std::string> argument = ExecArgument(word);
        if (!argument)
            return std::nullopt;
        // No argument comes back empty, so exec is empty for the first word only and no space
        // leads the line.
        exec += (exec.empty() ? "" : " ") + *argument;
    }
    // TryExec takes the bare path, so it gets the string value's escapes but no quotes.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name="
        + std::string(SaverName())
        + " idle launcher\n"
          "Comment=Starts the screen saver when the desktop has been idle long enough\n"
          "Exec="
        + exec + "\nTryExec=" + AsStringValue(program)
        + "\n"
          "Icon=zomka1\n";
}

} // namespace zomka
