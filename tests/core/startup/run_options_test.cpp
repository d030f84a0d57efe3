/*
 * Checks how a command line becomes the options of one run, which start mode or text output it
 * asks for, and how those options rank against stored settings. The parsing tests are tables: a
 * command string goes through test::ParseCommand, and the options and complaints that come back
 * are compared with expectations built from a default RunOptions. The last test goes one step
 * further. It puts the parsed options in the shared ThisRun, writes a scratch settings file and
 * reads the effective values through the OfThisRun functions, which consult both. ThisRun outlives
 * a test, so whoever sets it has to clear it again.
 */
#include "command_words.h"
#include "core/startup/run_options.h"
#include "core/startup/start.h"

#include "settings_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zomka {
namespace {

// Builds an expectation from the defaults plus the one change the lambda makes, so a table row
// names only the fields its command should touch. The auto parameter makes this a template, and
// each lambda is passed without a std::function.
RunOptions With(auto set)
{
    RunOptions options;
    set(options);
    return options;
}

TEST(RunOptions, EachOptionInBothDashForms)
{
    struct Case {
        const char* command;
        RunOptions expected;
    };
    // The flag's stored value is not the number typed: 0 means ghost mode on and -1 means off, so
    // --ghost=1 gives 0 and -ghost=0 gives -1. The rows with a repeated switch show that a later
    // one replaces an earlier one, and --scale auto after --scale 2 leads back to the default.
    const Case cases[] = {
        { "--delay 40", With([](RunOptions& o) { o.delay = 40; }) },
        { "-delay 40", With([](RunOptions& o) { o.delay = 40; }) },
        { "--delay=40", With([](RunOptions& o) { o.delay = 40; }) },
        { "--ghost", With([](RunOptions& o) { o.obakeFlag = 0; }) },
        { "-ghost", With([](RunOptions& o) { o.obakeFlag = 0; }) },
        { "--no-ghost", With([](RunOptions& o) { o.obakeFlag = -1; }) },
        { "-no-ghost", With([](RunOptions& o) { o.obakeFlag = -1; }) },
        { "--ghost --no-ghost", With([](RunOptions& o) { o.obakeFlag = -1; }) }, // the last one wins
        { "--ghost=1", With([](RunOptions& o) { o.obakeFlag = 0; }) },
        { "-ghost=0", With([](RunOptions& o) { o.obakeFlag = -1; }) },
        { "--ghost --ghost=0", With([](RunOptions& o) { o.obakeFlag = -1; }) },
        { "--verbose", With([](RunOptions& o) { o.verbose = true; }) },
        { "-verbose", With([](RunOptions& o) { o.verbose = true; }) },
        { "--no-title", With([](RunOptions& o) { o.title = false; }) },
        { "-no-title", With([](RunOptions& o) { o.title = false; }) },
        { "--backdrop 10,120,230", With([](RunOptions& o) {
             o.backdrop = BackdropColour { 10, 120, 230 };
         }) },
        { "-backdrop #0A78e6", With([](RunOptions& o) {
             // Hex digits are accepted in either case and pairwise: 0A is 10, 78 is 120, e6 is
             // 230, the same colour as the decimal row above.
             o.backdrop = BackdropColour { 10, 120, 230 };
         }) },
        { "--scale 3", With([](RunOptions& o) { o.scale = 3; }) },
        { "-scale 2", With([](RunOptions& o) { o.scale = 2; }) },
        { "--scale 2 --scale auto", RunOptions {} },
        { "", RunOptions {} },
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = test::ParseCommand(c.command);
        // This goes through the equality operator of RunOptions, so a newly added field is tested
        // here only if that operator compares it.
        EXPECT_EQ(parsed.options, c.expected) << c.command;
        EXPECT_TRUE(parsed.complaints.empty()) << c.command;
    }
}

// The ranges' own cases are in settings_test.cpp beside this file; here, that
// the options meet them, and that a number too long for any integer does too.
TEST(RunOptions, OutOfRangeValuesAreClampedLikeTheFiles)
{
    struct Case {
        const char* command;
        RunOptions expected;
    };
    // These rows pin the ranges: delay 1 to 1000, scale 1 to 8, each colour channel 0 to 255. The
    // twenty-digit numbers exceed even an unsigned 64-bit integer, so the parser has to keep the
    // sign and go to the nearer end instead of wrapping or rejecting them. The negative one also
    // shows that a leading dash alone does not stop an argument from being a value.
    const Case cases[] = {
        { "--delay 0", With([](RunOptions& o) { o.delay = 1; }) },
        { "--delay 99999999999999999999", With([](RunOptions& o) { o.delay = 1000; }) },
        { "--delay -99999999999999999999", With([](RunOptions& o) { o.delay = 1; }) },
        { "--backdrop 300,-5,256", With([](RunOptions& o) {
             // Channels are clamped one by one: 300 becomes 255, -5 becomes 0 and 256 becomes 255.
             o.backdrop = BackdropColour { 255, 0, 255 };
         }) },
        { "--scale 0", With([](RunOptions& o) { o.scale = 1; }) },
        { "--scale 9", With([](RunOptions& o) { o.scale = 8; }) },
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = test::ParseCommand(c.command);
        EXPECT_EQ(parsed.options, c.expected) << c.command;
        // Clamping is silent; only a value that cannot be read as a number earns a complaint.
        EXPECT_TRUE(parsed.complaints.empty()) << c.command;
    }
}

// A value that cannot be read, or is missing, is named on one line and changes
// nothing; the saver still starts. A bad scale means auto.
TEST(RunOptions, ValuesThatCannotBeReadAreNamedAndPassedOver)
{
    struct Case {
        const char* command;
        RunOptions expected;
        // Searched for as a part of the complaint, so a row may give the whole sentence or just
        // the option it must name.
        const char* complaint;
    };
    // An unreadable delay keeps an earlier good one: --delay 40 --delay 5ms ends at 40. Scale
    // differs: --scale 2 --scale x ends at auto, the default, not at 2. When an option stands
    // where a value should be, the value counts as missing and that option still takes effect, so
    // --scale -delay=5 gives one complaint and a delay of 5.
    const Case cases[] = {
        { "--delay fast", {},
            "zomka1: --delay wants a number of milliseconds, not \"fast\"; the settings' tick is used." },
        { "--delay 40 --delay 5ms", With([](RunOptions& o) { o.delay = 40; }), "--delay" },
        { "--delay", {}, "--delay" },
        { "--delay 1.5", {}, "--delay" },
        { "--backdrop red", {},
            "zomka1: --backdrop wants R,G,B or #RRGGBB, not \"red\"; the settings' colour is used." },
        { "--backdrop 1,2", {}, "--backdrop" },
        { "--backdrop 1,2,3,4", {}, "--backdrop" },
        { "--backdrop 1,,3", {}, "--backdrop" },
        { "--backdrop #12345", {}, "--backdrop" },
        { "--backdrop #12345G", {}, "--backdrop" },
        { "--backdrop #-10000", {}, "--backdrop" },
        { "--scale big", {}, "zomka1: --scale wants a number or auto, not \"big\"; auto is used." },
        { "--scale 2 --scale x", {}, "--scale" },
        { "--ghost --delay", With([](RunOptions& o) { o.obakeFlag = 0; }), "--delay" },
        // A value is never one of our own options, with one dash or two.
        { "--delay --ghost", With([](RunOptions& o) { o.obakeFlag = 0; }),
            "zomka1: --delay wants a number of milliseconds, and none follows; the settings' tick is used." },
        { "--delay -ghost", With([](RunOptions& o) { o.obakeFlag = 0; }), "--delay wants" },
        { "--backdrop --scale 2", With([](RunOptions& o) { o.scale = 2; }), "--backdrop wants" },
        { "--scale -delay=5", With([](RunOptions& o) { o.delay = 5; }), "--scale wants" },
        { "--delay --verbose", With([](RunOptions& o) { o.verbose = true; }), "--delay wants" },
        { "--delay --help", {}, "--delay wants" },
        { "--delay -h", {}, "--delay wants" },
        { "--delay --version", {}, "--delay wants" },
        // A switch reads no value but --ghost's 1 or 0.
        { "--ghost=yes", {}, "zomka1: --ghost wants 1 or 0, not \"yes\"; the settings' ghost mode is used." },
        { "--ghost=", {}, "--ghost wants" },
        { "--ghost --ghost=10", With([](RunOptions& o) { o.obakeFlag = 0; }), "--ghost wants" },
        { "--no-ghost=1", {}, "--no-ghost wants no value, not \"1\"" },
        { "--verbose=1", {}, "--verbose wants no value" },
        { "--no-title=0", {}, "zomka1: --no-title wants no value, not \"0\"; the title comes first." },
        { "--delay --no-title", With([](RunOptions& o) { o.title = false; }), "--delay wants" },
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = test::ParseCommand(c.command);
        EXPECT_EQ(parsed.options, c.expected) << c.command;
        // An assertion that ends the test, because the next lines index the first complaint and an
        // empty vector has none. The exact count also catches a bad value that is reported twice.
        ASSERT_EQ(parsed.complaints.size(), 1u) << c.command;
        EXPECT_NE(parsed.complaints[0].find(c.complaint), std::string::npos) << parsed.complaints[0];
        EXPECT_EQ(parsed.complaints[0].find('\n'), std::string::npos) << parsed.complaints[0];
    }
}

// Hosts add their own arguments; ours are read among them.
TEST(RunOptions, UnknownArgumentsArePassedOverSilently)
{
    // Names must match whole: -delayed begins like -delay, and if it were taken for it, the 9
    // would replace the 5. The values of unknown options, such as 0x1234 and 3, are passed over as
    // well.
    const ParsedOptions parsed
        = test::ParseCommand("--root --window-id 0x1234 --delay 5 -ghost /s --fps --speed 3 -delayed 9");
    EXPECT_EQ(parsed.options, With([](RunOptions& o) {
        o.delay = 5;
        o.obakeFlag = 0;
    }));
    EXPECT_TRUE(parsed.complaints.empty());
    // Near misses leave the defaults: bare dashes, three dashes, a name without a dash, and --help
    // with a value attached.
    EXPECT_TRUE(test::ParseCommand("-root - -- ---delay 5 delay 5 --help=x").options == RunOptions {});
}

// A host that passes thousands of bad values gets a few lines, then their count.
TEST(RunOptions, ManyBadValuesAreNamedAFewThenCounted)
{
    struct Case {
        int bad;
        std::size_t lines;
        const char* last;
    };
    // Five values are named, and one further line counts the rest. So 5 bad values give 5 lines, 6
    // give 5 plus "1 more value", and 10000 give 5 plus 9995. The rows for 6 and 10000 also cover
    // the singular and plural wording.
    const Case cases[] = {
        { 5, 5, "\"x4\"" },
        { 6, 6, "zomka1: 1 more value could not be read, and is passed over likewise." },
        { 10000, 6, "zomka1: 9995 more values could not be read, and are passed over likewise." },
    };
    for (const Case& c : cases) {
        std::string command;
        for (int i = 0; i < c.bad; ++i)
            command += "--delay x" + std::to_string(i) + " ";
        // The good switch comes after all the bad values, which shows that parsing goes on once
        // complaints are no longer named.
        const ParsedOptions parsed = test::ParseCommand(command + "--ghost");
        EXPECT_EQ(parsed.options, With([](RunOptions& o) { o.obakeFlag = 0; })) << c.bad;
        ASSERT_EQ(parsed.complaints.size(), c.lines) << c.bad;
        // Both bounds are needed: the limit keeps the closing count line out of the loop, and
        // c.lines keeps the index inside the vector. The quotes in the search text stop "x1" from
        // matching "x10".
        for (std::size_t i = 0; i < MostComplaintsNamed && i < c.lines; ++i)
            EXPECT_NE(parsed.complaints[i].find("\"x" + std::to_string(i) + "\""), std::string::npos)
                << parsed.complaints[i];
        EXPECT_NE(parsed.complaints.back().find(c.last), std::string::npos) << parsed.complaints.back();
    }
}

// "/c" opens the dialog only alone; with options it is a saver's command line.
TEST(RunOptions, SlashCWithOptionsRunsTheSaver)
{
    EXPECT_EQ(ModeFor("/c"), StartMode::Configure);
    // The match is case-sensitive: the capital form starts the saver even when it stands alone.
    EXPECT_EQ(ModeFor("/C"), StartMode::Saver);
    EXPECT_EQ(ModeFor("/c --ghost"), StartMode::Saver);
    EXPECT_EQ(ModeFor("--delay 5 /c"), StartMode::Saver);
    EXPECT_EQ(test::ParseCommand("/c --ghost").options, With([](RunOptions& o) { o.obakeFlag = 0; }));
}

TEST(TextRequest, AnywhereOnTheCommandLineTheFirstWins)
{
    // std::nullopt means that no text was asked for. The whole argument has to match, so a value
    // joined by an equals sign does not count, as in --backdrop=--version, while a separate
    // --version after --delay does. There is a short form for help, -h, but -v asks for nothing.
    const std::pair<const char*, std::optional<TextRequest>> cases[] = {
        { "--help", TextRequest::Usage },
        { "-help", TextRequest::Usage },
        { "-h", TextRequest::Usage },
        { "--version", TextRequest::Version },
        { "-version", TextRequest::Version },
        { "--help extra", TextRequest::Usage },
        { "--root --window-id 0x1a --help", TextRequest::Usage },
        { "/c --help", TextRequest::Usage },
        { "--version --delay 5", TextRequest::Version },
        { "--delay --version", TextRequest::Version }, // never the delay's value
        { "--help --version", TextRequest::Usage },
        { "-version -h", TextRequest::Version },
        { "--HELP", std::nullopt },
        { "help", std::nullopt },
        { "---help", std::nullopt },
        { "--help=1 --backdrop=--version", std::nullopt },
        { "/c", std::nullopt },
        { "", std::nullopt },
        { "-v", std::nullopt },
    };
    for (auto [command, request] : cases)
        EXPECT_EQ(test::TextRequestForCommand(command), request) << command;
}

TEST(UsageText, NamesBothModesAndEveryOption)
{
    const std::string usage = UsageText();
    // The parts are exact pieces of the usage text, placeholders included, so rewording MS or
    // MINUTES fails here. The list is kept by hand: a new option is covered only once it is added.
    for (const char* part : { "zomka1 /c", "--delay MS", "--ghost", "--no-ghost", "--backdrop R,G,B", "#RRGGBB",
             "--scale N|auto", "--verbose", "--no-title", "\"/C\"", "--version", "zomka1 --idle MINUTES",
             "zomka1 --idle-autostart MINUTES", "--no-idle-autostart" })
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// The command line, then the settings file, then the defaults; the file is
// left as it was.
TEST(ThisRun, OptionsWinOverTheFileAndTheFileOverTheDefaults)
{
    struct Case {
        test::SettingLines file;
        const char* command;
        int tick;
        std::int16_t obakeFlag;
        BackdropColour backdrop;
    };
    const test::SettingLines stored
        = { { "HSCROLL", "37" }, { "uRed", "1" }, { "uGreen", "2" }, { "uBlue", "3" }, { "ObakeFlg", "0" } };
    // The first row fixes the defaults: tick 150, flag -1, colour 200,200,250. An unreadable
    // option falls back to the stored value, not to the default. In the last row red 300 becomes
    // 255, blue -5 becomes 0, and green, which has no line, takes its default of 200.
    const Case cases[] = {
        { {}, "", 150, -1, { 200, 200, 250 } },
        { {}, "--delay 20 --ghost --backdrop 4,5,6", 20, 0, { 4, 5, 6 } },
        { stored, "--root", 37, 0, { 1, 2, 3 } },
        { stored, "--delay 900 --no-ghost --backdrop #FFFEFD", 900, -1, { 255, 254, 253 } },
        { stored, "--delay 900", 900, 0, { 1, 2, 3 } },
        { stored, "--backdrop x --delay y", 37, 0, { 1, 2, 3 } },
        // read within the settings' ranges
        { { { "HSCROLL", "5000" }, { "uRed", "300" }, { "uBlue", "-5" } }, "", 1000, -1, { 255, 200, 0 } },
    };
    for (const Case& c : cases) {
        test::ResetScratch();
        if (!c.file.empty())
            test::WriteSettingsFile(c.file);
        // Taken after the file is written and before any option is applied, so the comparison at
        // the end of the loop catches a write by the parser or by any of the reads.
        const std::string before = test::ReadBytes(SettingsFilePath());
        // Has to come before the reads below, since they take this run's options from here and not
        // from an argument.
        ThisRun = test::ParseCommand(c.command).options;
        EXPECT_EQ(TickOfThisRun(), c.tick) << c.command;
        EXPECT_EQ(ObakeFlagOfThisRun(), c.obakeFlag) << c.command;
        EXPECT_EQ(BackdropOfThisRun(), c.backdrop) << c.command;
        EXPECT_EQ(test::ReadBytes(SettingsFilePath()), before) << c.command;
    }
    // Puts the defaults back for tests that run later in the same process, whatever command the
    // table's last row holds.
    ThisRun = {};
}

} // namespace
} // namespace zomka
