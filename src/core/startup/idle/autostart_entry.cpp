/*
 * Builds the text of a desktop entry that runs a program with the idle option, the minutes and
 * further arguments. Each word passes through ExecArgument, which escapes twice: for the Exec
 * line's quoting, then for the string value that carries it. A word that cannot be carried makes
 * the whole entry fail.
 */
#include "autostart_entry.h"

#include "core/startup/run_options.h"
#include "core/startup/start.h"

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

} // namespace

std::optional<std::string> ExecArgument(std::string_view argument)
{
    std::string quoted;
    // An empty argument needs quotes too, or it would vanish between two spaces.
    bool needsQuotes = argument.empty();
    for (char c : argument) {
        // The cast matters where char is signed: UTF-8 bytes would be negative there and count as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        needsQuotes |= Reserved.find(c) != std::string_view::npos;
        // A backslash ends up fourfold: a\b becomes a\\b here, then "a\\\\b" with the quotes and
        // the string value's escapes.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%'; // a field code otherwise
    }
    return AsStringValue(needsQuotes ? '"' + quoted + '"' : quoted);
}

std::optional<std::string> AutostartEntry(
    std::string_view program, std::string_view minutes, std::span<const std::string> arguments)
{
    std::vector<std::string> words { std::string(program), "--" + std::string(IdleOption), std::string(minutes) };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::string exec;
    for (const std::string& word : words) {
        const std::optional<std::string> argument = ExecArgument(word);
        if (!argument)
            return std::nullopt;
        exec += (exec.empty() ? "" : " ") + *argument;
    }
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
