/*
 * Adds zomka1's entry to the program list of an XScreenSaver settings file and takes it out again,
 * and checks the bytes that result. The first tests work on text alone: WithZomka1 and
 * WithoutZomka1 take a file's content and return the outcome, the new text and the entry's number.
 * A further test covers which command lines ask for such an edit. The last ones run
 * EditXScreenSaverList on files in a scratch directory and look at status, message, permissions
 * and inode, with the text functions giving the expected content.
 */
#include "core/startup/run_options.h"
#include "qt/startup/xscreensaver_command.h"
#include "qt/startup/xscreensaver_list.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

using Outcome = ListChange::Outcome;

// zomka1's entry as xscreensaver-settings 6.06 wrote it when it saved a list
// holding it; the rest of its line is the padding to column 75 and "\n".
const std::string Entry = "       \"ゾムカ君の行進\" \tzomka1 --root";
// The "\\n" is a backslash and an n, two characters in the file, with which XScreenSaver ends an
// entry; it is not a line break.
const std::string Terminated = Entry + "\t\t\t\t    \\n";
// A backslash before the real line break makes the resource value go on in the next line, so this
// form fits wherever more of the list, or its closing empty line, follows.
const std::string Continued = Terminated + "\\\n";

// Files of XScreenSaver 6.06 on Debian 12, their lists cut short: one that
// xscreensaver-settings wrote where there was none, and the app-defaults file
// it took its settings from, /etc/X11/app-defaults/XScreenSaver.
const fs::path Fixtures = ZOMKA_XSCREENSAVER_FIXTURES;
// Read while the program starts, before any test runs; Fixtures has to stay above these two, since
// globals of one source file are initialised in the order they are written.
const std::string SettingsWritten = test::ReadBytes(Fixtures / "settings-written");
const std::string AppDefaults = test::ReadBytes(Fixtures / "app-defaults");

// Puts the added text right behind the first occurrence of the line. A line that is not found
// gives an empty string, so a changed fixture shows up as a failed comparison and not as an
// unnoticed pass.
std::string InsertedAfter(std::string text, const std::string& line, const std::string& added)
{
    const std::size_t at = text.find(line);
    return at == std::string::npos ? "" : text.insert(at + line.size(), added);
}

TEST(XScreenSaverList, AddedAtTheEndInEachShapeAndTakenOutToTheSameBytes)
{
    // The entry is counted from 1: one entry in the list before makes zomka1 number 2. The file's
    // own "selected" counts from 0.
    struct Case {
        const char* shape;
        std::string before, after;
        int entry;
    };
    // Adding also has to end the entry before it: "maze -root" without its end gets " \n\" and
    // zomka1 then goes without one, so that removal can restore the same bytes. In the last case
    // zomka1 takes index 1, so a selected 5 lies behind it and becomes 6, while the selected 0 of
    // the second case stays.
    const Case cases[] = {
        { "written by xscreensaver-settings", SettingsWritten,
            InsertedAfter(SettingsWritten, "squirtorus --root\t\t\t    \\n\\\n", Entry + "\t\t\t\t    \\n\\\n"), 8 },
        { "hand-written on one line", "mode:\t\tone\nselected:\t0\nprograms:\tqix -root \\n\n",
            "mode:\t\tone\nselected:\t0\nprograms:\tqix -root \\n\\\n" + Terminated + "\n", 2 },
        { "the last entry's line ending the list",
            "programs:\t\\\n\t\tqix -root \\n\\\n\t\tmaze -root \\n\n\nlock: False\n",
            "programs:\t\\\n\t\tqix -root \\n\\\n\t\tmaze -root \\n\\\n" + Terminated + "\n\nlock: False\n", 3 },
        { "the last entry without its \\n", "programs: \\\n  qix -root \\n\\\n  maze -root\nlock: False\n",
            "programs: \\\n  qix -root \\n\\\n  maze -root \\n\\\n" + Entry + "\nlock: False\n", 3 },
        { "disabled entries", "programs:\t\\\n-\t\tqix -root \\n\\\n- GL:\tmaze -root \\n\\\n\n",
            "programs:\t\\\n-\t\tqix -root \\n\\\n- GL:\tmaze -root \\n\\\n" + Continued + "\n", 3 },
        { "an empty list", "programs:\nlock: False\n", "programs:\\\n" + Terminated + "\nlock: False\n", 1 },
        { "an empty list in the settings app's shape", "programs:\t\\\n\nlock: False\n",
            "programs:\t\\\n" + Continued + "\nlock: False\n", 1 },
        { "no line break at the end", "programs: qix -root \\n", "programs: qix -root \\n\\\n" + Terminated, 2 },
        { "selected past the list, on a system entry that XScreenSaver adds behind it",
            "mode: one\nselected: 5\nprograms: qix -root \\n\n",
            "mode: one\nselected: 6\nprograms: qix -root \\n\\\n" + Terminated + "\n", 2 },
    };
    // Four rules for each shape: adding gives exactly the expected text, adding again changes
    // nothing, removing brings back the first bytes, and removing from a file without zomka1
    // changes nothing.
    for (const Case& c : cases) {
        // ASSERT ends the whole test at the first shape that is not changed, since its text and
        // entry would then say nothing useful.
        const ListChange added = WithZomka1(c.before, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(added.text, c.after) << c.shape;
        EXPECT_EQ(added.entry, c.entry) << c.shape;
        EXPECT_EQ(WithZomka1(c.after, AppDefaults).outcome, Outcome::Unchanged) << c.shape;
        const ListChange removed = WithoutZomka1(c.after);
        EXPECT_EQ(removed.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(removed.text, c.before) << c.shape;
        EXPECT_EQ(WithoutZomka1(c.before).outcome, Outcome::Unchanged) << c.shape;
    }
}

// Entries written by hand, or rewritten by the settings app with the choices
// of its Settings pane, come out whole; nothing else does.
TEST(XScreenSaverList, TakenOutHoweverItWasWritten)
{
    // The first line ends in a bare backslash without "\n" before it, so the entry runs on into
    // the second line; both lines must go together, or "--scale 2" would be left behind as a
    // program.
    const std::string wrapped = "       \"ゾムカ君の行進\" \tzomka1 --root --ghost --backdrop 10,120,230   \\\n"
                                "\t\t\t\t  --scale 2\t\t\t    \\n\\\n";
    struct Case {
        const char* shape;
        std::string before, after;
    };
    // Where an entry in front of the selected one goes, the number drops: with qix, zomka1 and
    // maze, selected 2 is maze, which becomes 1. When zomka1 itself is selected the 1 stays and
    // now means maze. Taking out a last entry that has no "\n" also takes the separator off the
    // entry before it, so qix becomes the unterminated end of the list.
    const Case cases[] = {
        { "an entry the settings app wrapped, mid-list, with the selected entry behind it",
            "selected:\t2\nprograms:\t\\\n\t\tqix -root \\n\\\n" + wrapped + "\t\tmaze -root \\n\\\n\n",
            "selected:\t1\nprograms:\t\\\n\t\tqix -root \\n\\\n\t\tmaze -root \\n\\\n\n" },
        { "the selected entry itself", "selected: 1\nprograms: \\\n qix \\n\\\n" + Continued + " maze \\n\\\n\n",
            "selected: 1\nprograms: \\\n qix \\n\\\n maze \\n\\\n\n" },
        { "behind a visual", "programs: \\\n qix \\n\\\n  GL:\t\t\t\tzomka1 --root \\n\\\n\n",
            "programs: \\\n qix \\n\\\n\n" },
        { "a disabled one", "programs: \\\n qix \\n\\\n-" + Continued.substr(1) + "\n",
            "programs: \\\n qix \\n\\\n\n" },
        { "between others on one line", "programs: qix -root \\n zomka1 -root \\n maze -root \\n\n",
            "programs: qix -root \\n maze -root \\n\n" },
        { "last on one line, by its path", "programs: qix -root \\n /usr/local/bin/zomka1 -root \\n\n",
            "programs: qix -root \\n\n" },
        { "alone, as the README once had it", "programs:\t\"ゾムカ君の行進\"  zomka1 --root  \\n\n", "programs:\n" },
        { "last on a line of its own, without its \\n", "programs: \\\n qix \\n\\\n zomka1 -root\n",
            "programs: \\\n qix\n" },
        { "twice", "programs: \\\n" + Continued + " qix \\n\\\n" + Continued + "\n", "programs: \\\n qix \\n\\\n\n" },
        { "in the last of two lists, the one XScreenSaver reads",
            "programs: zomka1 \\n\nprograms: qix \\n zomka1 \\n\n", "programs: zomka1 \\n\nprograms: qix \\n\n" },
    };
    // Only removal is checked here, because adding writes zomka1 in its own form at the end and
    // could not give these texts back.
    for (const Case& c : cases) {
        const ListChange removed = WithoutZomka1(c.before);
        EXPECT_EQ(removed.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(removed.text, c.after) << c.shape;
    }
    // A host's stand-in under zomka1's name, a comment, another key: none of them is zomka1's entry.
    for (const char* file : { "programs:\t\"ゾムカ君の行進\" /home/test/hack -root \\n\n",
             "# programs: zomka1 -root \\n\nprograms: qix \\n\n", "textProgram:\tzomka1\n", "" })
        EXPECT_EQ(WithoutZomka1(file).outcome, Outcome::Unchanged) << file;
}

// A missing file is made as xscreensaver-settings makes it: the system's list
// in the settings app's own form, zomka1 at its end; the other settings stay
// the system's, as with no file.
TEST(XScreenSaverList, AFileWithoutAListStartsFromTheSystemsList)
{
    // Cuts the list alone out of the fixture, from its key to the empty line that closes it; the 2
    // takes in both line breaks. The fixture's other settings must not turn up in the made file.
    const std::size_t list = SettingsWritten.find("programs:");
    const std::size_t listEnd = SettingsWritten.find("\n\n", list) + 2;
    const std::string ownList
        = InsertedAfter(SettingsWritten.substr(list, listEnd - list), "squirtorus --root\t\t\t    \\n\\\n", Continued);
    // Expected only where the file was empty or held nothing but white space; a file with settings
    // of its own keeps them and gets no header.
    const std::string header
        = "# XScreenSaver Preferences File\n# Written by zomka1.\n# https://www.jwz.org/xscreensaver/\n\n";
    struct Case {
        const char* file;
        std::string made;
    };
    // Text already there is kept and parted from the list by one empty line. "lock: False" has no
    // line break at its end, so it needs two, while the case above it needs only one more.
    const Case cases[] = {
        { "", header + ownList },
        { " \n\n", header + ownList },
        { "mode:\t\tone\nselected:\t0\n", "mode:\t\tone\nselected:\t0\n\n" + ownList },
        { "lock: False", "lock: False\n\n" + ownList },
    };
    for (const Case& c : cases) {
        const ListChange added = WithZomka1(c.file, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.file;
        EXPECT_EQ(added.text, c.made) << c.file;
        // The number is the same for each file, since the list always comes from the same system
        // file and zomka1 goes behind its seven entries.
        EXPECT_EQ(added.entry, 8) << c.file;
    }
    EXPECT_EQ(WithZomka1("", "").outcome, Outcome::NoDefaultList);
    // In a resource file "!" starts a comment, so the programs line here does not count as a list,
    // and there is nothing to start from.
    EXPECT_EQ(WithZomka1("", "*timeout: 0:10:00\n! *programs: qix -root\n").outcome, Outcome::NoDefaultList);
    EXPECT_EQ(WithZomka1("programs: qix \\n\n", "").outcome, Outcome::Changed); // needs no system list
}

TEST(ListEditFor, EitherOptionAsTheWholeCommandLine)
{
    // One or two dashes are taken, none or three are not, and a further argument makes the line an
    // ordinary command again.
    const std::pair<const char*, std::optional<ListEdit>> cases[] = {
        { "--add-to-xscreensaver", ListEdit::Add },
        { "-add-to-xscreensaver", ListEdit::Add },
        { "--remove-from-xscreensaver", ListEdit::Remove },
        { "-remove-from-xscreensaver", ListEdit::Remove },
        { "add-to-xscreensaver", std::nullopt },
        { "---add-to-xscreensaver", std::nullopt },
        { "--add-to-xscreensaver --root", std::nullopt },
        { "--help", std::nullopt },
    };
    for (auto [command, edit] : cases)
        EXPECT_EQ(ListEditFor(command), edit) << command;
    const std::string usage = UsageText();
    // The space after the option makes the match cover the whole word, so a longer option that
    // begins the same way would not pass for it.
    for (std::string_view option : { AddToXScreenSaver, RemoveFromXScreenSaver })
        EXPECT_NE(usage.find("--" + std::string(option) + " "), std::string::npos) << option;
}

struct FileState {
    std::string bytes;
    // Holds the permissions and the inode number. The word struct is needed, because stat is also
    // the name of a function.
    struct stat info;
};

FileState StateOf(const fs::path& file)
{
    // The empty braces zero the stat data, so a file that cannot be examined shows mode 0 and
    // inode 0 and not chance values.
    FileState state { test::ReadBytes(file), {} };
    ::stat(file.c_str(), &state.info);
    return state;
}

// Gives each test an empty scratch directory with a system file in it. The user's file is not made
// here: each test decides whether it exists, what it holds and which mode it has.
class EditXScreenSaverListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since it would otherwise clear away the system file written next.
        test::ResetScratch();
        test::WriteBytes(appDefaults, AppDefaults);
    }

    const fs::path file = test::ScratchDir() / ".xscreensaver";
    const fs::path appDefaults = test::ScratchDir() / "XScreenSaver";
};

TEST_F(EditXScreenSaverListTest, AddsOnceKeepingTheModeAndRemovesToTheOriginal)
{
    test::WriteBytes(file, SettingsWritten);
    ::chmod(file.c_str(), 0600);
    const ListEditReport added = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.line, "zomka1: added ゾムカ君の行進 to XScreenSaver's list in " + file.string() + ", as entry 8.");
    const FileState once = StateOf(file);
    // The expected bytes come from the text function, whose results are pinned above; this test is
    // about what happens to the file around them.
    EXPECT_EQ(once.bytes, WithZomka1(SettingsWritten, AppDefaults).text);
    // The mask leaves the permission bits and drops the file type, which st_mode also holds. 0600
    // differs from the 0644 of a newly made file, so a lost mode would be seen.
    EXPECT_EQ(once.info.st_mode & 07777, 0600u);

    const ListEditReport again = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.line.find("is already in"), std::string::npos) << again.line;
    const FileState twice = StateOf(file);
    // Equal bytes could also come from writing the same content to a new file in the old one's
    // place; the inode number gives that away.
    EXPECT_EQ(twice.info.st_ino, once.info.st_ino) << "rewritten although nothing changed";
    EXPECT_EQ(twice.bytes, once.bytes);

    const ListEditReport removed = EditXScreenSaverList(ListEdit::Remove, file, appDefaults);
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.line, "zomka1: removed ゾムカ君の行進 from XScreenSaver's list in " + file.string() + ".");
    EXPECT_EQ(test::ReadBytes(file), SettingsWritten);
    EXPECT_EQ(StateOf(file).info.st_mode & 07777, 0600u);
    const ino_t inode = StateOf(file).info.st_ino;
    EXPECT_NE(EditXScreenSaverList(ListEdit::Remove, file, appDefaults).line.find("is not in"), std::string::npos);
    EXPECT_EQ(StateOf(file).info.st_ino, inode);
}

TEST_F(EditXScreenSaverListTest, AMissingFileIsMadeOnlyToAdd)
{
    // Nothing to remove counts as success, and the file must not come into being on the way.
    EXPECT_EQ(EditXScreenSaverList(ListEdit::Remove, file, appDefaults).status, 0);
    EXPECT_FALSE(fs::exists(file)) << "made to remove";
    EXPECT_EQ(EditXScreenSaverList(ListEdit::Add, file, appDefaults).status, 0);
    EXPECT_EQ(test::ReadBytes(file), WithZomka1("", AppDefaults).text);
    EXPECT_EQ(StateOf(file).info.st_mode & 07777, 0644u);
}

TEST_F(EditXScreenSaverListTest, FailuresSayWhyInOneSentenceAndChangeNothing)
{
    // There is no user file yet either, so adding has no list to start from; the message must name
    // the system file it looked for.
    fs::remove(appDefaults);
    const ListEditReport noSystemList = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(noSystemList.status, 1);
    EXPECT_NE(noSystemList.line.find(appDefaults.string()), std::string::npos) << noSystemList.line;
    EXPECT_FALSE(fs::exists(file));

    // This file has a list of its own, so the system file removed above is not needed and the only
    // obstacle left is the mode 0444.
    test::WriteBytes(file, "programs: qix \\n\n");
    ::chmod(file.c_str(), 0444);
    const ListEditReport readOnly = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.line, "zomka1: " + file.string() + " cannot be written: it is read-only; nothing changed.");
    EXPECT_EQ(test::ReadBytes(file), "programs: qix \\n\n");

    // The name has to be free before a directory can take it. Deleting a read-only file works, as
    // that depends on the directory's permissions and not on the file's.
    fs::remove(file);
    fs::create_directory(file);
    const ListEditReport folder = EditXScreenSaverList(ListEdit::Remove, file, appDefaults);
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.line.find("it is not a regular file"), std::string::npos) << folder.line;
}

} // namespace
} // namespace zomka
