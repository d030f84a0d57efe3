/*
 * Reads the options that hold for one run and puts them ahead of the stored settings.
 * ParseRunOptions takes each argument apart with Split, finds its row in the Options table, and
 * lets the row's take function write into RunOptions; a value that take refuses is complained of.
 * The functions ending in OfThisRun prefer what ThisRun holds and read the setting otherwise. The
 * parse returns its result and leaves ThisRun as it is, so the caller has to store it there before
 * those functions are used. TextRequestFor is a separate pass over the arguments, and UsageText
 * prints the same table.
 */
#include "run_options.h"

#include "settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <utility>

namespace zomka {
namespace {

// A whole number in decimal; one too large for any range saturates, so that it
// is clamped like any other out-of-range value.
std::optional<int> WholeNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Anything left over refuses the text, and this comes before the overflow test: from_chars
    // goes on past the digits of a number too large, so twenty nines saturate while twenty nines
    // and an "x" give none.
    if (text.empty() || stop != end)
        return std::nullopt;
    // from_chars leaves `value` alone on overflow, so the sign has to come from the text.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? INT_MIN : INT_MAX;
    if (error != std::errc())
        return std::nullopt;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads exactly two characters, so `text` must hold at least two; whatever follows them is
// ignored. The test on `stop` refuses a pair such as "1g".
std::optional<int> HexByte(std::string_view text)
{
    unsigned value = 0; // unsigned: no sign is read
    const auto [stop, error] = std::from_chars(text.data(), text.data() + 2, value, 16);
    return error == std::errc() && stop == text.data() + 2 ? std::optional<int>(value) : std::nullopt;
}

// "R,G,B" in decimal, each clamped like the settings file's, or "#RRGGBB".
std::optional<BackdropColour> Colour(std::string_view text)
{
    // The length test guarantees that HexByte finds its two characters at 1, 3 and 5. "#FF8000"
    // becomes 255, 128, 0, which is in range without a clamp.
    if (text.size() == 7 && text.front() == '#') {
        const auto red = HexByte(text.substr(1)), green = HexByte(text.substr(3)), blue = HexByte(text.substr(5));
        if (!red || !green || !blue)
            return std::nullopt;
        return BackdropColour { *red, *green, *blue };
    }
    std::array<int, 3> components {};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::size_t comma = text.find(',');
        // A comma has to follow the first and second number and none the third: "1,2" fails at the
        // second, "1,2,3,4" at the third.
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

// One row drives the parse, the complaint and the usage. An empty `value` marks a switch, which
// does not take the next argument; a `take` that returns false makes Complaint join `wants` and
// `fallback` into one sentence.
struct Option {
    std::string_view name;
    std::string_view value; // its placeholder in the usage; none for a switch
    std::string_view meaning;
    // Takes the value into the options (none: nothing follows, or a switch
    // stands alone); false when it cannot be read.
    bool (*take)(RunOptions& options, std::optional<std::string_view> value);
    std::string_view wants;    // for a value that cannot be read: what it should have been,
    std::string_view fallback; // and what the run uses instead
};

constexpr Option Options[] = {
    { "delay", "MS", "the animation's tick in milliseconds, 1 to 1000 (HSCROLL)",
        [](RunOptions& options, std::optional<std::string_view> value) {
            const auto number = value ? WholeNumber(*value) : std::nullopt;
            if (number)
                options.delay = HSCROLL.Clamp(*number);
            return number.has_value();
        },
        "a number of milliseconds", "the settings' tick is used" },
    { "ghost", "", "ghost mode on for this run (ObakeFlg 0); --ghost=0 is off",
        [](RunOptions& options, std::optional<std::string_view> value) {
            if (value && value != "1" && value != "0")
                return false;
            // Without a value the comparison with "0" is false, so a bare --ghost sets 0, which is
            // on; --ghost=0 sets -1.
            options.obakeFlag = value == "0" ? -1 : 0;
            return true;
        },
        "1 or 0", "the settings' ghost mode is used" },
    { "no-ghost", "", "ghost mode off for this run (ObakeFlg -1)",
        [](RunOptions& options, std::optional<std::string_view> value) {
            if (!value)
                options.obakeFlag = -1;
            return !value;
        },
        "no value", "the settings' ghost mode is used" },
    { "backdrop", "R,G,B", "the backdrop colour, each 0 to 255, or #RRGGBB",
        [](RunOptions& options, std::optional<std::string_view> value) {
            const auto colour = value ? Colour(*value) : std::nullopt;
            if (colour)
                options.backdrop = colour;
            return colour.has_value();
        },
        "R,G,B or #RRGGBB", "the settings' colour is used" },
    { "scale", "N|auto", "each pixel as N x N screen pixels, 1 to 8; auto: as the desktop asks",
        [](RunOptions& options, std::optional<std::string_view> value) {
            // Cleared first, so that "auto" and an unreadable value both end as auto, even after
            // an earlier --scale=3.
            options.scale.reset();
            if (value == "auto")
                return true;
            const auto number = value ? WholeNumber(*value) : std::nullopt;
            if (number)
                options.scale = std::clamp(*number, SmallestChosenScale, LargestChosenScale);
            return number.has_value();
        },
        "a number or auto", "auto is used" },
    { "no-title", "", "the parade at once, without the title card",
        [](RunOptions& options, std::optional<std::string_view> value) {
            if (!value)
                options.title = false;
            return !value;
        },
        "no value", "the title comes first" },
    { "verbose", "", "says why a start ends at once (another copy runs)",
        [](RunOptions& options, std::optional<std::string_view> value) {
            if (!value)
                options.verbose = true;
            return !value;
        },
        "no value", "it is passed over" },
};

// The options that ask for a text; the parse passes them over.
constexpr std::pair<std::string_view, TextRequest> TextRequests[] = {
    { "help", TextRequest::Usage },
    { "h", TextRequest::Usage },
    { "version", TextRequest::Version },
};

// Not ranges::find: the web build's standard library lacks it.
const Option* Find(std::string_view name)
{
    const auto found = std::find_if(
        std::begin(Options), std::end(Options), [name](const Option& option) { return option.name == name; });
    return found == std::end(Options) ? nullptr : &*found;
}

std::optional<TextRequest> RequestNamed(std::string_view name)
{
    for (const auto& [known, request] : TextRequests)
        if (name == known)
            return request;
    return std::nullopt;
}

// An argument that starts with a dash, taken apart.
struct OptionWord {
    std::string_view name;                    // without its dashes
    std::optional<std::string_view> attached; // the value after "="
};

// The first "=" divides the word. "--delay=" has an attached value that is empty, which is not the
// same as none: the next argument is not taken for it. At most two dashes go, so "---ghost" keeps
// one and matches no option.
std::optional<OptionWord> Split(std::string_view word)
{
    if (!word.starts_with('-'))
        return std::nullopt;
    word.remove_prefix(word.starts_with("--") ? 2 : 1);
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos)
        return OptionWord { word, std::nullopt };
    return OptionWord { word.substr(0, equals), word.substr(equals + 1) };
}

// One of ours, with one dash or two: never the value of the option before it.
bool IsOurOption(std::string_view argument)
{
    // "-5" names nothing of ours, so "--delay -5" reads it as a value, while in "--backdrop
    // --ghost" the second word stays an option. The launcher's names are listed here because the
    // Options table lacks them.
    const std::optional<OptionWord> word = Split(argument);
    constexpr std::string_view launcher[] = { IdleOption, IdleAutostartOption, NoIdleAutostartOption };
    return word
        && (Find(word->name) || RequestNamed(word->name)
            || std::find(std::begin(launcher), std::end(launcher), word->name) != std::end(launcher));
}

// For --delay=abc this gives: zomka1: --delay wants a number of milliseconds, not "abc"; the
// settings' tick is used.
std::string Complaint(const Option& option, std::optional<std::string_view> value)
{
    const std::string given = value ? ", not \"" + std::string(*value) + "\"" : ", and none follows";
    return "zomka1: --" + std::string(option.name) + " wants " + std::string(option.wants) + given + "; "
        + std::string(option.fallback) + ".";
}

// A host that passes thousands of bad values gets a few lines, not thousands.
std::string RestCounted(std::size_t rest)
{
    return "zomka1: " + std::to_string(rest)
        + (rest == 1 ? " more value could not be read, and is passed over likewise."
                     : " more values could not be read, and are passed over likewise.");
}

} // namespace

ParsedOptions ParseRunOptions(std::span<const std::string_view> arguments)
{
    ParsedOptions parsed;
    std::size_t unread = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::optional<OptionWord> word = Split(arguments[i]);
        const Option* option = word ? Find(word->name) : nullptr;
        // Arguments that are not in the table pass without a complaint, since a host may add its
        // own.
        if (!option)
            continue;
        std::optional<std::string_view> value = word->attached;
        // A switch leaves the next argument alone: in "--ghost 0" the 0 is passed over and ghost
        // mode is on. Where an argument is taken as the value, ++i keeps the loop from reading it
        // a second time.
        if (!value && !option->value.empty() && i + 1 < arguments.size() && !IsOurOption(arguments[i + 1]))
            value = arguments[++i];
        // `take` has to run first, as `unread` grows only when it refuses. Counting goes on past
        // the limit, so with three refusals more than MostComplaintsNamed the last line says 3.
        if (!option->take(parsed.options, value) && ++unread <= MostComplaintsNamed)
            parsed.complaints.push_back(Complaint(*option, value));
    }
    if (unread > MostComplaintsNamed)
        parsed.complaints.push_back(RestCounted(unread - MostComplaintsNamed));
    return parsed;
}

BackdropColour BackdropOfThisRun()
{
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
    // The stored flag comes back unclamped: 0 means ghost mode and any other value means none, so
    // there is no range to keep.
    return ThisRun.obakeFlag ? *ThisRun.obakeFlag : ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue);
}

SaverSettings SaverSettingsOfThisRun()
{
    // Each part is settled by itself, so an override for the tick leaves the colour and the ghost
    // flag to the settings.
    return { BackdropOfThisRun(), TickOfThisRun(), ObakeFlagOfThisRun() };
}

std::optional<TextRequest> TextRequestFor(std::span<const std::string_view> arguments)
{
    for (std::string_view argument : arguments) {
        const std::optional<OptionWord> word = Split(argument);
        // "--help=x" carries a value and asks for nothing. A "--help" behind "--delay" does count,
        // and IsOurOption keeps the parse from taking it as the delay's value.
        if (word && !word->attached)
            if (const std::optional<TextRequest> request = RequestNamed(word->name))
                return request;
    }
    return std::nullopt;
}

std::string UsageText()
{
    std::string text = "usage: zomka1 [OPTION]...   runs the saver\n"
                       "       zomka1 /c            opens the settings dialog\n"
                       "       zomka1 --idle MINUTES [OPTION]...\n"
                       "                            stays on, running the saver with those options\n"
                       "                            whenever the desktop has been idle that long\n"
                       "                            (a fraction after a point: 0.5 is 30 seconds)\n"
                       "       zomka1 --idle-autostart MINUTES [OPTION]...\n"
                       "                            does so from each login on, through an entry in\n"
                       "                            ~/.config/autostart; --no-idle-autostart removes it\n"
                       "       zomka1 --help        prints this (-h too); --version prints the version\n"
                       "       zomka1 --add-to-xscreensaver       puts it in XScreenSaver's list (~/.xscreensaver)\n"
                       "       zomka1 --remove-from-xscreensaver  takes it out again\n"
                       "\n"
                       "Options for this run only (one dash or two); they override the settings file\n"
        + SettingsFilePath().string() + " and are never written to it:\n";
    for (const Option& option : Options) {
        std::string synopsis = "  --" + std::string(option.name);
        if (!option.value.empty())
            synopsis += " " + std::string(option.value);
        // Pads to 22 characters, or two spaces past a longer synopsis: "  --delay MS" has 12
        // characters and gets ten spaces.
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 22), ' ');
        text += synopsis + std::string(option.meaning) + "\n";
    }
    text += "\nAny other argument (a host's --root, --window-id) is passed over.\n";
    text += "Only \"/c\" alone, in lower case, opens the dialog: \"/C\" or \"/c --ghost\" runs the\n"
            "saver. --help and --version work anywhere on the line; the first one wins.\n";
    return text;
}

} // namespace zomka
