/*
 * Checks how the launcher's command line is split between two readers: IdleCommandFor picks out
 * the launcher's own option, and ParseRunOptions reads the saver's options around it.
 * SaverArguments then turns the parsed options back into words for the saver's process, which has
 * to read them as the same options. Commands are written as plain strings and split at spaces by
 * ReadCommand.
 */
#include "command_words.h"
#include "core/startup/idle/idle_command.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

using std::chrono::milliseconds;

// Builds an expected result; whatever a case leaves out stays empty or zero, so a stray complaint
// or time in the actual result fails the comparison.
IdleCommand Command(IdleAction action, std::string minutes = {}, milliseconds time = {}, std::string complaint = {})
{
    IdleCommand command;
    command.action = action;
    command.minutes = std::move(minutes);
    command.idleTime = time;
    command.complaint = std::move(complaint);
    return command;
}

std::optional<IdleCommand> IdleCommandForCommand(const std::string& command)
{
    // The split words live only inside ReadCommand, so the result has to hold its own text.
    return test::ReadCommand(command, IdleCommandFor);
}

TEST(IdleCommandFor, TheFirstLauncherOptionAnywhereWithItsMinutes)
{
    const std::string wanted = "zomka1: --idle wants a number of minutes from 0.01 to 1440, with a point for a "
                               "fraction (10, 0.5)";
    // The action is kept even when the minutes are bad: the complaint, not a missing command,
    // marks the failure. An empty optional means that no launcher option was found, and a longer
    // word such as "--idlex" is not one.
    const std::pair<const char*, std::optional<IdleCommand>> cases[] = {
        { "--idle 10", Command(IdleAction::Launch, "10", milliseconds(600'000)) },
        { "-idle=0.05", Command(IdleAction::Launch, "0.05", milliseconds(3'000)) },
        { "--ghost --idle 1 --delay 20", Command(IdleAction::Launch, "1", milliseconds(60'000)) },
        { "--idle-autostart 2.5", Command(IdleAction::AutostartOn, "2.5", milliseconds(150'000)) },
        { "--no-idle-autostart", Command(IdleAction::AutostartOff) },
        { "--no-idle-autostart --idle 3", Command(IdleAction::AutostartOff) },
        { "--idle 3 --no-idle-autostart", Command(IdleAction::Launch, "3", milliseconds(180'000)) },
        { "--idle 1,5", Command(IdleAction::Launch, {}, {}, wanted + ", not \"1,5\".") },
        { "--idle --delay 5", Command(IdleAction::Launch, {}, {}, wanted + ", not \"--delay\".") },
        { "--idle", Command(IdleAction::Launch, {}, {}, wanted + ", and none follows.") },
        { "--idle=", Command(IdleAction::Launch, {}, {}, wanted + ", not \"\".") },
        { "--idle 0", Command(IdleAction::Launch, {}, {}, wanted + ", not \"0\".") },
        { "--idlex 5", std::nullopt },
        { "idle 5", std::nullopt },
        { "--delay 5 --ghost", std::nullopt },
        { "/c", std::nullopt },
    };
    for (const auto& [command, expected] : cases)
        EXPECT_EQ(IdleCommandForCommand(command), expected) << command;
}

// The launcher's options are never a value of the saver's, and leave the
// saver's options around them as they are.
TEST(IdleCommandFor, NeverTheValueOfASaversOption)
{
    // Here --delay is followed by a launcher option, so it counts as having no value and stays
    // unset, while --ghost after the minutes is still read.
    const ParsedOptions parsed = test::ParseCommand("--delay --idle 0.05 --ghost");
    EXPECT_EQ(parsed.complaints,
        std::vector<std::string> { "zomka1: --delay wants a number of milliseconds, and none follows; the settings' "
                                   "tick is used." });
    EXPECT_FALSE(parsed.options.delay);
    EXPECT_EQ(parsed.options.obakeFlag, 0);
}

TEST(SaverArguments, TheSaverReadsBackEveryOptionOfTheLaunchers)
{
    // The last command holds values out of range, such as 300, -1 and 99. Whatever the first parse
    // makes of them, the words written from its result must parse without a complaint.
    for (const char* command : { "", "--delay 20", "--ghost", "--no-ghost", "--backdrop #0A78E6", "--scale 2",
             "--scale auto", "--verbose", "--no-title",
             "--delay=5000 --ghost=0 --backdrop 300,-1,7 --scale 99 --verbose --no-title" }) {
        const RunOptions launchers = test::ParseCommand(command).options;
        const std::vector<std::string> arguments = SaverArguments(launchers);
        // These views point into `arguments`, which has to stay alive and unchanged while they are
        // read.
        const std::vector<std::string_view> words(arguments.begin(), arguments.end());
        const ParsedOptions savers = ParseRunOptions(words);
        EXPECT_EQ(savers.options, launchers) << command;
        EXPECT_TRUE(savers.complaints.empty()) << command;
    }
    // The words come in a fixed form, not as typed: the ghost option precedes the backdrop
    // although it was given after it, and hexadecimal 0A, 78, E6 becomes 10,120,230.
    EXPECT_EQ(SaverArguments(test::ParseCommand("--backdrop #0A78E6 --no-ghost").options),
        (std::vector<std::string> { "--no-ghost", "--backdrop", "10,120,230" }));
}

} // namespace
} // namespace zomka
