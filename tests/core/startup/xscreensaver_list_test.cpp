#include "core/startup/xscreensaver_list.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zomka {
namespace {

using Outcome = ListChange::Outcome;

// zomka1's entry as xscreensaver-settings 6.06 wrote it when it saved a list
// holding it; the rest of its line is the padding to column 75 and "\n".
const std::string Entry = "       \"ゾムカ君の行進\" \tzomka1 --root";
const std::string Terminated = Entry + "\t\t\t\t    \\n";
const std::string Continued = Terminated + "\\\n";

// Files of XScreenSaver 6.06 on Debian 12, their lists cut short: one that
// xscreensaver-settings wrote where there was none, and the app-defaults file
// it took its settings from, /etc/X11/app-defaults/XScreenSaver.
const fs::path Fixtures = ZOMKA_XSCREENSAVER_FIXTURES;
const std::string SettingsWritten = test::ReadBytes(Fixtures / "settings-written");
const std::string AppDefaults = test::ReadBytes(Fixtures / "app-defaults");

std::string InsertedAfter(std::string text, const std::string& line, const std::string& added)
{
    const std::size_t at = text.find(line);
    return at == std::string::npos ? "" : text.insert(at + line.size(), added);
}

TEST(XScreenSaverList, AddedAtTheEndInEachShapeAndTakenOutToTheSameBytes)
{
    struct Case {
        const char* shape;
        std::string before, after;
        int entry;
    };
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
        { "no line break at the end, where XScreenSaver drops a last \"\\n\"", "programs: qix -root \\n",
            "programs: qix -root \\n\\\n" + Entry + " \\n", 2 },
        { "selected past the list, on a system entry that XScreenSaver adds behind it",
            "mode: one\nselected: 5\nprograms: qix -root \\n\n",
            "mode: one\nselected: 6\nprograms: qix -root \\n\\\n" + Terminated + "\n", 2 },
        { "keys in any case, as XScreenSaver matches them", "Selected: 1\nPROGRAMS: qix -root \\n\n",
            "Selected: 2\nPROGRAMS: qix -root \\n\\\n" + Terminated + "\n", 2 },
    };
    for (const Case& c : cases) {
        const ListChange added = WithZomka1(c.before, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(added.text, c.after) << c.shape;
        EXPECT_EQ(added.entry, c.entry) << c.shape;
        EXPECT_EQ(WithZomka1(c.after, AppDefaults).outcome, Outcome::Unchanged) << c.shape;
        const ListChange removed = WithoutZomka1(c.after, AppDefaults);
        EXPECT_EQ(removed.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(removed.text, c.before) << c.shape;
        EXPECT_EQ(WithoutZomka1(c.before, AppDefaults).outcome, Outcome::Unchanged) << c.shape;
    }
}

// The list and its entries as XScreenSaver 6.06 reads them: lines joined at a
// backslash before the last byte read, then the escapes, in keys too; the
// entries cut at each "\n". The number the add names is the one that
// xscreensaver-command -select runs.
TEST(XScreenSaverList, ReadAsXScreenSaverReadsIt)
{
    // The reader's first buffer holds 1022 bytes of a line; a backslash at
    // its 1021st drops the next byte, here the "n" of a "\n".
    const std::string cut = "programs: qix -root" + std::string(1001, ' ') + "\\n maze -root \\n\n";
    struct Case {
        const char* shape;
        std::string file;
        int entry;
    };
    const Case cases[] = {
        { "a key split over two lines", "pro\\\ngrams: qix \\n maze \\n\n", 3 },
        { "an escape in a key", "pro\\grams: qix \\n maze \\n\n", 3 },
        { "an entry of only \"\\r\"", "programs: qix \\n\\r\\n maze \\n\n", 4 },
        { "a line ending in \"\\\\\\\" before an empty line, which joins the next one too",
            "programs: qix \\n maze \\\\\\\n\n gears \\n dna \\n\n", 4 },
        { "a backslash and a byte at the end, which are dropped", "programs: qix \\n zomka\\1", 3 },
        { "a line longer than the reader's buffer", cut, 2 },
        { "a zero byte, which ends its line's text there and so joins the next line to it",
            std::string("pro\0gone\ngrams: qix \\n\n", 23), 2 },
        { "a comment continued into the next line", "# qix \\\nprograms: qix \\n\nprograms: maze \\n\n", 2 },
    };
    for (const Case& c : cases) {
        const ListChange added = WithZomka1(c.file, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(added.entry, c.entry) << c.shape;
        EXPECT_EQ(WithoutZomka1(added.text, AppDefaults).text, c.file) << c.shape;
    }
}

// Remove after add gives back the very bytes that add found, over many files
// of every kind: none or an empty one, other settings only, lists only
// commented out, and lists of every shape, in any place, with "selected:"
// spelled in any way. The add takes each of them, zomka1 at the number that
// follows the last list's entries.
TEST(XScreenSaverList, RemoveAfterAddGivesBackEveryFile)
{
    const std::vector<std::string> settings = { "timeout:\t0:10:00\n", "lock: False\n", "Mode: one\n",
        "textProgram:\tzomka1\n", "  fade:  True  \n", "imageDirectory:\t\n", "dpmsOff:\t4:00:00\n" };
    const std::vector<std::string> others = { "# programs: qix -root \\n\n", "! programs:\tmaze\n", "; a comment\n",
        "#\n", "\n", " \t\n", "#programs:\t\\\n#\t\tqix -root \\n\\\n\n" };
    const std::vector<std::string> selected
        = { "0", "1", "2", "3", "5", "07", "-0", "-1", "0111111", "2147483647", "+2", "two" };
    const std::vector<std::string> entries = { "qix -root", "maze --root", "- GL: \t\tsuperquadrics --root",
        "-\t\tnoseguy --root", "\"Big Name\" xmatrix -root", "GL:gears -root", "zomka1x --root", "/usr/bin/qix -root" };
    std::mt19937 random(29);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto chance = [&random](int percent) { return std::uniform_int_distribution(0, 99)(random) < percent; };
    // A list in one of its shapes and the number of its entries.
    const auto makeList = [&]() -> std::pair<std::string, int> {
        std::vector<std::string> list(std::uniform_int_distribution(0, 4)(random));
        for (std::string& entry : list)
            entry = pick(entries);
        std::string text = pick({ "programs:", "Programs:", "PROGRAMS:" });
        const int shape = std::uniform_int_distribution(0, 2)(random);
        if (list.empty())
            return { text + (shape == 1 ? "\t\\\n\n" : "\n"), 0 };
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool last = i + 1 == list.size();
            if (shape == 0) // on one line
                text += (i == 0 ? "\t" : " ") + list[i] + (last && chance(50) ? "" : " \\n");
            else if (shape == 1) // one a line, as the settings app writes them
                text += (i == 0 ? "\t\\\n" : "") + ("\t\t" + list[i] + "\t\\n\\\n") + (last ? "\n" : "");
            else // one a line by hand, the last one ending the list
                text += (i == 0 ? " \\\n" : "") + ("  " + list[i]) + (last ? (chance(50) ? " \\n" : "") : " \\n\\\n");
        }
        return { shape == 1 ? text : text + "\n", static_cast<int>(list.size()) };
    };
    for (int run = 0; run < 4000; ++run) {
        std::string file;
        int lastList = -1;
        for (int chunk = std::uniform_int_distribution(0, 6)(random); chunk > 0; --chunk) {
            if (chance(30)) {
                const auto [list, count] = makeList();
                file += list;
                lastList = count;
            } else if (chance(15))
                file += "selected:\t" + pick(selected) + "\n";
            else
                file += chance(50) ? pick(settings) : pick(others);
        }
        if (chance(20) && !file.empty())
            file.pop_back(); // no line break at the end
        const ListChange added = WithZomka1(file, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << file;
        EXPECT_EQ(added.entry, lastList < 0 ? 8 : lastList + 1) << file;
        const ListChange removed = WithoutZomka1(added.text, AppDefaults);
        ASSERT_EQ(removed.outcome, Outcome::Changed) << file;
        ASSERT_EQ(removed.text, file) << added.text;
        EXPECT_EQ(WithZomka1(added.text, AppDefaults).outcome, Outcome::Unchanged) << file;
    }
}

// "selected:" names a hack by its place, in the list or in the system's
// entries XScreenSaver adds behind it: a number at zomka1's place or after
// moves one along, spelled as it was, and back again when zomka1 goes.
TEST(XScreenSaverList, SelectedMovesWithoutOverflowingOrRespelling)
{
    struct Case {
        const char* list;
        std::string selected, added;
    };
    const Case cases[] = {
        { "qix \\n maze", "2147483647", "2147483648" },
        { "qix \\n maze", "99999999999999999999", "100000000000000000000" },
        { "qix \\n maze", "07", "08" },
        { "qix \\n maze", "09", "010" },
        { "qix \\n maze", "0111111", "0111112" },
        { "qix \\n maze", "+2", "+3" },
        { "qix \\n maze", "1", "1" },
        { "qix \\n maze", "-0", "-0" },
        { "qix \\n maze", "-7", "-7" },
        { "qix \\n maze", "2 hacks", "2 hacks" },
        { "", "-0", "-0" },
        { "", "00", "01" },
    };
    for (const Case& c : cases) {
        const std::string file = "selected:\t" + c.selected + "\nprograms:\t" + c.list + "\n";
        const ListChange added = WithZomka1(file, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.selected;
        EXPECT_EQ(added.text.substr(0, added.text.find('\n')), "selected:\t" + c.added) << c.selected;
        EXPECT_EQ(WithoutZomka1(added.text, AppDefaults).text, file) << c.selected;
    }
    // Taken out from the middle, the entries behind it move up.
    for (auto [before, after] : { std::pair { "03", "02" }, { "10", "9" }, { "0111111", "0111110" }, { "1", "1" } }) {
        const std::string list = "\nprograms: qix \\n zomka1 \\n maze \\n gears\n";
        const std::string removed = WithoutZomka1("selected: " + std::string(before) + list, AppDefaults).text;
        EXPECT_EQ(removed, "selected: " + std::string(after) + "\nprograms: qix \\n maze \\n gears\n") << before;
    }
}

// Entries written by hand, or rewritten by the settings app with the choices
// of its Settings pane, come out whole; nothing else does.
TEST(XScreenSaverList, TakenOutHoweverItWasWritten)
{
    const std::string wrapped = "       \"ゾムカ君の行進\" \tzomka1 --root --ghost --backdrop 10,120,230   \\\n"
                                "\t\t\t\t  --scale 2\t\t\t    \\n\\\n";
    struct Case {
        const char* shape;
        std::string before, after;
    };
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
    for (const Case& c : cases) {
        const ListChange removed = WithoutZomka1(c.before, AppDefaults);
        EXPECT_EQ(removed.outcome, Outcome::Changed) << c.shape;
        EXPECT_EQ(removed.text, c.after) << c.shape;
    }
    // A host's stand-in under zomka1's name, a comment, another key: none of them is zomka1's entry.
    for (const char* file : { "programs:\t\"ゾムカ君の行進\" /home/test/hack -root \\n\n",
             "# programs: zomka1 -root \\n\nprograms: qix \\n\n", "textProgram:\tzomka1\n", "" })
        EXPECT_EQ(WithoutZomka1(file, AppDefaults).outcome, Outcome::Unchanged) << file;
}

// A missing file is made as xscreensaver-settings makes it: the system's list
// in the settings app's own form, zomka1 at its end; the other settings stay
// the system's, as with no file. A file without a list gets the same after
// its own bytes, and the remove takes it all out again: the file then follows
// the system's list again, as it did.
TEST(XScreenSaverList, AFileWithoutAListStartsFromTheSystemsList)
{
    const std::size_t list = SettingsWritten.find("programs:");
    const std::size_t listEnd = SettingsWritten.find("\n\n", list) + 2;
    const std::string ownList = "# XScreenSaver's own list, copied by zomka1 --add-to-xscreensaver; zomka1\n"
                                "# --remove-from-xscreensaver takes it out again while it is unchanged.\n"
        + InsertedAfter(SettingsWritten.substr(list, listEnd - list), "squirtorus --root\t\t\t    \\n\\\n", Continued);
    const std::string header
        = "# XScreenSaver Preferences File\n# Written by zomka1.\n# https://www.jwz.org/xscreensaver/\n\n";
    struct Case {
        const char* file;
        std::string made;
    };
    const Case cases[] = {
        { "", header + ownList },
        { " \n\n", " \n\n\n" + ownList },
        { "mode:\t\tone\nselected:\t0\n", "mode:\t\tone\nselected:\t0\n\n" + ownList },
        { "lock: False", "lock: False\n" + ownList },
    };
    for (const Case& c : cases) {
        const ListChange added = WithZomka1(c.file, AppDefaults);
        ASSERT_EQ(added.outcome, Outcome::Changed) << c.file;
        EXPECT_EQ(added.text, c.made) << c.file;
        EXPECT_EQ(added.entry, 8) << c.file;
        EXPECT_EQ(WithoutZomka1(added.text, AppDefaults).text, c.file);
    }
    // A copy that is no longer the system's list (an update of its package
    // came between) stays; only zomka1 goes.
    std::string updated = AppDefaults;
    updated.replace(updated.find("maze --root"), 4, "qix ");
    std::string kept = header + ownList;
    kept.erase(kept.find(Continued), Continued.size());
    EXPECT_EQ(WithoutZomka1(header + ownList, updated).text, kept);
    // A last line continued by a backslash would take the copy into its value.
    EXPECT_EQ(WithZomka1("lock: False\\", AppDefaults).outcome, Outcome::WouldChangeMore);
    EXPECT_EQ(WithZomka1("", "").outcome, Outcome::NoDefaultList);
    EXPECT_EQ(WithZomka1("", "*timeout: 0:10:00\n! *programs: qix -root\n").outcome, Outcome::NoDefaultList);
    EXPECT_EQ(WithZomka1("programs: qix \\n\n", "").outcome, Outcome::Changed); // needs no system list
}

} // namespace
} // namespace zomka
