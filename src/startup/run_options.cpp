/*
 * Turns command-line words into settings that hold for one run, and builds the usage text.
 * ParseRunOptions looks up each dashed word in the Options table and hands its value to that row's
 * take function, which fills the RunOptions or refuses. UsageText prints the same table, so a new
 * row is both parsed and listed. The OfThisRun functions read the shared ThisRun and fall back to
 * the settings file, so an option counts for them only once it is in ThisRun.
 */
#include "run_options.h"

#include "settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

namespace zomka {
namespace {

// A whole number in decimal; one too large for any range saturates, so that it
// is clamped like any other out-of-range value.
std::optional<int> WholeNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing characters refuse the whole text: "12x" stops at the x. A number too long for long
    // long still has all its digits read, so it passes here and saturates below.
    if (text.empty() || stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? INT_MIN : INT_MAX;
    if (error != std::errc())
        return std::nullopt;
    // 3000000000 fits long long but not int, and becomes INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads exactly two digits, so the caller must pass at least two characters; Colour's length test
// sees to that. "1g" stops after one digit and is refused.
std::optional<int> HexByte(std::string_view text)
{
    unsigned value = 0; // unsigned: no sign is read
    const auto [stop, error] = std::from_chars(text.data(), text.data() + 2, value, 16);
    return error == std::errc() && stop == text.data() + 2 ? std::optional<int>(value) : std::nullopt;
}

// "R,G,B" in decimal, each clamped like the settings file's, or "#RRGGBB".
std::optional<BackdropColour> Colour(std::string_view text)
{
    if (text.size() == 7 && text.front() == '#') {
        // "#FF8000" gives 255, 128 and 0.
        const auto red = HexByte(text.substr(1)), green = HexByte(text.substr(3)), blue = HexByte(text.substr(5));
        if (!red || !green || !blue)
            return std::nullopt;
        return BackdropColour { *red, *green, *blue };
    }
    std::array<int, 3> components {};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::size_t comma = text.find(',');
        // A comma must follow the first two numbers but not the third: "1,2" fails on the second,
        // "1,2,3,4" on the third.
        if ((comma == std::string_view::npos) != (i + 1 == components.size()))
            return std::nullopt;
        const auto number = WholeNumber(text.substr(0, comma));
        if (!number)
            return std::nullopt;
        components[i] = *number;
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return BackdropColour { uRed.Clamp(components[0]), uGreen.Clamp(components[1]), uBlue.Clamp(components[2]) };
}

// One row of the table. An empty value marks a switch, which takes no argument; its take cannot
// fail, so its wants and fallback stay empty.
struct Option {
    std::string_view name;
    std::string_view value; // its placeholder in the usage; none for a switch
    std::string_view meaning;
    // Takes the value into the options; false when it cannot be read.
    bool (*take)(RunOptions& options, std::string_view value);
    std::string_view wants;    // for a value that cannot be read: what it should have been,
    std::string_view fallback; // and what the run uses instead
};

constexpr Option Options[] = {
    { "delay", "MS", "the animation's tick in milliseconds, 1 to 1000 (HSCROLL)",
        [](RunOptions& options, std::string_view value) {
            const auto number = WholeNumber(value);
            // Out of range is not an error: the number is brought into HSCROLL's range and no
            // complaint follows.
            if (number)
                options.delay = HSCROLL.Clamp(*number);
            return number.has_value();
        },
        "a number of milliseconds", "the settings' tick is used" },
    { "ghost", "", "ghost mode on for this run (ObakeFlg 0)",
        [](RunOptions& options, std::string_view) {
            options.obakeFlag = 0;
            return true;
        },
        "", "" },
    { "no-ghost", "", "ghost mode off for this run (ObakeFlg -1)",
        [](RunOptions& options, std::string_view) {
            options.obakeFlag = -1;
            return true;
        },
        "", "" },
    { "backdrop", "R,G,B", "the backdrop colour, each 0 to 255, or #RRGGBB",
        [](RunOptions& options, std::string_view value) {
            const auto colour = Colour(value);
            if (colour)
                options.backdrop = colour;
            return colour.has_value();
        },
        "R,G,B or #RRGGBB", "the settings' colour is used" },
    { "scale", "N|auto", "each pixel as N x N screen pixels, 1 to 8; auto: as the desktop asks",
        [](RunOptions& options, std::string_view value) {
            // Cleared first, since an empty scale means auto: after "--scale 3", a later "--scale
            // auto" undoes the 3.
            options.scale.reset();
            if (value == "auto")
                return true;
            const auto number = WholeNumber(value);
            if (number)
                options.scale = std::clamp(*number, SmallestChosenScale, LargestChosenScale);
            return number.has_value();
        },
        "a number or auto", "auto is used" },
};

// Names must match whole and in exact case; null means no such option.
const Option* Find(std::string_view name)
{
    const auto found = std::ranges::find(Options, name, &Option::name);
    return found == std::end(Options) ? nullptr : &*found;
}

} // namespace

// Goes left to right, so the later of two readable values for one option wins. Words without a
// dash and unknown names are passed over silently; an unreadable value adds a complaint and
// parsing goes on.
ParsedOptions ParseRunOptions(std::span<const std::string_view> arguments)
{
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        if (!word.starts_with('-'))
            continue;
        word.remove_prefix(word.starts_with("--") ? 2 : 1);
        const std::size_t equals = word.find('=');
        const Option* option = Find(word.substr(0, equals));
        // A switch given a value, such as "--ghost=1", is passed over too.
        if (!option || (option->value.empty() && equals != std::string_view::npos))
            continue;
        // The text after "=", or else the next argument, which is consumed even if it begins with
        // a dash: "--delay -5" reads -5. With no argument left the value stays empty, and take
        // refuses it.
        std::string_view value;
        if (equals != std::string_view::npos)
            value = word.substr(equals + 1);
        else if (!option->value.empty() && i + 1 < arguments.size())
            value = arguments[++i];
        if (!option->take(parsed.options, value))
            parsed.complaints.push_back("zomka1: --" + std::string(option->name) + " wants "
                + std::string(option->wants) + ", not \"" + std::string(value) + "\"; " + std::string(option->fallback)
                + ".");
    }
    return parsed;
}

BackdropColour BackdropOfThisRun()
{
    // A colour from the command line replaces all three stored components at once.
    if (ThisRun.backdrop)
        return *ThisRun.backdrop;
    return { ReadClamped(uRed), ReadClamped(uGreen), ReadClamped(uBlue) };
}

int TickOfThisRun()
{
    return ThisRun.delay ? *ThisRun.delay : ReadClamped(HSCROLL);
}

std::int16_t ObakeFlagOfThisRun()
{
    // The test is whether a flag was given, not what it is: 0 means ghost mode on and must still
    // win over the file.
    return ThisRun.obakeFlag ? *ThisRun.obakeFlag : ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
}

SaverSettings SaverSettingsOfThisRun()
{
    return { BackdropOfThisRun(), TickOfThisRun(), ObakeFlagOfThisRun() };
}

// The whole command text must match, so "--help" beside another argument is no request.
std::optional<TextRequest> TextRequestFor(std::string_view commandText)
{
    for (std::string_view help : { "--help", "-help", "-h" })
        if (commandText == help)
            return TextRequest::Usage;
    for (std::string_view version : { "--version", "-version" })
        if (commandText == version)
            return TextRequest::Version;
    return std::nullopt;
}

std::string UsageText()
{
    std::string text = "usage: zomka1 [OPTION]...   runs the saver\n"
                       "       zomka1 /c            opens the settings dialog\n"
                       "\n"
                       "Options for this run only (one dash or two); they override ~/.config/ZOMKA.INI\n"
                       "and are never written to it:\n";
    for (const Option& option : Options) {
        std::string synopsis = "  --" + std::string(option.name);
        if (!option.value.empty())
            synopsis += " " + std::string(option.value);
        // Pads to 22 characters so that the meanings line up, with at least two spaces after a
        // longer synopsis: "  --ghost" has 9 and gains 13.
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 22), ' ');
        text += synopsis + std::string(option.meaning) + "\n";
    }
    text += "\nAny other argument (a host's --root, --window-id) is passed over.\n";
    return text;
}

} // namespace zomka
