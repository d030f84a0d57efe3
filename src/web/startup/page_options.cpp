/*
 * Reads the page's settings from a query and writes a choice back as one. ParsePageQuery splits
 * the text before decoding it, so an encoded "&" or "=" stays part of its name or value. It
 * handles setup, seed and ticks itself and passes the rest to ParseRunOptions as command line
 * arguments; its own complaints come before that parser's.
 */
#include "page_options.h"

#include <charconv>
#include <climits>

namespace zomka {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A "%" that starts no escape stays as it is, as browsers keep it.
std::string Decoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, a comma. Both digits are then skipped so they are not
            // read as text.
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

template <typename Number>
std::optional<Number> Whole(std::string_view text)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12px" yields 12 with `end` at the
    // "p"; only a number that fills the text counts. Overflow sets `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Complaint(std::string_view name, std::optional<std::string_view> value, std::string_view fallback)
{
    // "seed=" has an empty value and is quoted as such; "seed" alone has none.
    const std::string given = value ? ", not \"" + std::string(*value) + "\"" : ", and none follows";
    return "zomka1: " + std::string(name) + " wants a whole number" + given + "; " + std::string(fallback) + ".";
}

} // namespace

PageOptions ParsePageQuery(std::string_view query)
{
    PageOptions page;
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::string name = Decoded(pair.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = Decoded(pair.substr(equals + 1));

        if (name == "setup") {
            page.setup = true;
        } else if (name == "seed") {
            // The last one counts, even if unreadable: "seed=5&seed=x" leaves no seed.
            page.seed = value ? Whole<std::uint64_t>(*value) : std::nullopt;
            if (!page.seed)
                page.complaints.push_back(Complaint(name, value, "the start is random"));
        } else if (name == "ticks") {
            const auto ticks = value ? Whole<int>(*value) : std::nullopt;
            // 0 is accepted; a negative count is treated like an unreadable one.
            page.ticks = ticks && *ticks >= 0 ? ticks : std::nullopt;
            if (!page.ticks)
                page.complaints.push_back(Complaint(name, value, "the parade does not stop"));
        } else {
            arguments.push_back("--" + name + (value ? "=" + *value : ""));
        }
    }
    // The views point into `arguments`, so they are made only after its last push_back, which
    // could move the strings.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    ParsedOptions parsed = ParseRunOptions(views);
    page.run = parsed.options;
    page.complaints.insert(page.complaints.end(), parsed.complaints.begin(), parsed.complaints.end());
    return page;
}

std::string ChoiceQuery(int delay, int red, int green, int blue, bool ghostMode)
{
    // For example, 2, 0, 0, 128 and true give "delay=2&backdrop=0,0,128&ghost".
    return "delay=" + std::to_string(delay) + "&backdrop=" + std::to_string(red) + "," + std::to_string(green) + ","
        + std::to_string(blue) + (ghostMode ? "&ghost" : "&no-ghost");
}

} // namespace zomka
