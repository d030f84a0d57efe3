/*
 * Translates between command-line words and the launcher's options, in both directions.
 * IdleCommandFor acts on the first launcher option it finds and ignores the words after it, apart
 * from that option's value; SaverArguments spells parsed run options out again as words.
 */
#include "idle_command.h"

#include "idle_minutes.h"

namespace zomka {
namespace {

struct LauncherOption {
    std::string_view name;
    IdleAction action;
};

constexpr LauncherOption Actions[] = {
    { IdleOption, IdleAction::Launch },
    { IdleAutostartOption, IdleAction::AutostartOn },
    { NoIdleAutostartOption, IdleAction::AutostartOff },
};

} // namespace

std::optional<IdleCommand> IdleCommandFor(std::span<const std::string_view> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        if (!word.starts_with('-'))
            continue;
        // One dash or two are accepted alike.
        word.remove_prefix(word.starts_with("--") ? 2 : 1);
        const std::size_t equals = word.find('=');
        // Without an equals sign the position is npos, and substr then takes the whole word.
        const std::string_view name = word.substr(0, equals);
        for (const auto& [known, action] : Actions) {
            if (name != known)
                continue;
            IdleCommand command;
            command.action = action;
            if (action == IdleAction::AutostartOff)
                return command;
            // The value follows the equals sign or is the next word, whatever that looks like. It
            // stays unset when neither exists, which lets the complaint tell a missing value from
            // a bad one.
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos)
                value = word.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[i + 1];
            const auto time = value ? ParseIdleMinutes(*value) : std::nullopt;
            if (!time) {
                command.complaint = IdleMinutesComplaint("--" + std::string(known), value);
                return command;
            }
            command.minutes = *value;
            command.idleTime = *time;
            return command;
        }
    }
    return std::nullopt;
}

std::vector<std::string> SaverArguments(const RunOptions& options)
{
    std::vector<std::string> arguments;
    // An option that was not set adds no word.
    if (options.delay)
        arguments.insert(arguments.end(), { "--delay", std::to_string(*options.delay) });
    if (options.obakeFlag)
        arguments.emplace_back(*options.obakeFlag == 0 ? "--ghost" : "--no-ghost");
    if (const auto& colour = options.backdrop)
        arguments.insert(arguments.end(),
            { "--backdrop",
                std::to_string(colour->red) + "," + std::to_string(colour->green) + ","
                    + std::to_string(colour->blue) });
    if (options.scale)
        arguments.insert(arguments.end(), { "--scale", std::to_string(*options.scale) });
    if (options.verbose)
        arguments.emplace_back("--verbose");
    // The title is the reverse case: a word is added only when it is off.
    if (!options.title)
        arguments.emplace_back("--no-title");
    return arguments;
}

} // namespace zomka
