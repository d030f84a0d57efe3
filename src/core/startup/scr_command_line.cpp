#include "scr_command_line.h"

#include <limits>

namespace zomka {
namespace {

std::wstring_view TrimmedLeft(std::wstring_view text)
{
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t'))
        text.remove_prefix(1);
    return text;
}

// A whole unsigned decimal number up to the first blank; 0 when there is none.
std::uint64_t WindowNumber(std::wstring_view text)
{
    text = TrimmedLeft(text);
    const std::size_t end = text.find_first_of(L" \t");
    const std::wstring_view digits = text.substr(0, end);
    if (digits.empty())
        return 0;
    std::uint64_t value = 0;
    for (const wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            return 0;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - L'0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

ScrCommand ParseCommandLine(std::wstring_view line)
{
    line = TrimmedLeft(line);
    if (line.empty())
        return { ScrMode::Settings };
    if (line.size() < 2 || line[0] != L'/')
        return { ScrMode::Saver };

    const wchar_t letter = line[1] | 0x20; // either case
    const std::wstring_view rest = line.substr(2);
    // The letter stands alone, or a colon or a blank brings its window.
    const bool alone = rest.empty() || rest.front() == L' ' || rest.front() == L'\t' || rest.front() == L':';
    if (!alone)
        return { ScrMode::Saver };
    const std::uint64_t window = WindowNumber(rest.empty() ? rest : rest.substr(1));
    switch (letter) {
    case L'c':
        return { ScrMode::Settings, window };
    case L'p':
        // No window to draw in: nothing to show, and covering the screen
        // would be the wrong answer to a request for a preview.
        return { window ? ScrMode::Preview : ScrMode::Quiet, window };
    case L'a':
        return { ScrMode::Quiet };
    default:
        return { ScrMode::Saver };
    }
}

} // namespace zomka
