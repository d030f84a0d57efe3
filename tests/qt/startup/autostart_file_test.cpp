/*
 * Drives the autostart command end to end: a command line is parsed into an IdleCommand,
 * ChangeAutostart carries it out on a real folder under the scratch directory, and the returned
 * status, message and the bytes on disk are compared. AutostartEntry supplies the expected bytes,
 * and is itself held to the packaged desktop file. Steps within a test build on the files that
 * earlier steps left, so their order matters.
 */
#include "core/startup/idle/autostart_entry.h"
#include "qt/startup/idle/autostart_file.h"

#include "command_words.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace zomka {
namespace {

namespace fs = std::filesystem;

// The package's entry is the one the command writes for the program on the
// PATH at the default ten minutes.
TEST(AutostartEntry, IsThePackagesForZomka1AtTenMinutes)
{
    EXPECT_EQ(AutostartEntry("zomka1", "10"), test::ReadBytes(fs::path(ZOMKA_DATA_DIR) / "zomka1-idle.desktop"));
}

IdleCommand Autostart(const std::string& command)
{
    // The result is dereferenced unchecked, so pass only command lines that IdleCommandFor
    // accepts.
    return *test::ReadCommand(command, IdleCommandFor);
}

fs::path Folder()
{
    return test::ScratchDir() / "config" / "autostart";
}

TEST(ChangeAutostart, OnWritesTheEntryOffRemovesOnlyIt)
{
    test::ResetScratch();
    const fs::path file = Folder() / "zomka1-idle.desktop";
    // ChangeAutostart is given no path, so this check ties the file it edits to the one examined
    // below.
    EXPECT_EQ(AutostartFile(), file);

    const AutostartOutcome on = ChangeAutostart(Autostart("--idle-autostart 0.5"), {}, "/opt/zomka1");
    EXPECT_EQ(on.status, 0);
    EXPECT_EQ(on.message,
        "zomka1: from the next login on, the idle launcher starts the saver after 0.5 idle minutes (" + file.string()
            + ").");
    EXPECT_EQ(test::ReadBytes(file), AutostartEntry("/opt/zomka1", "0.5"));

    // Turned on again with other minutes: the entry is replaced whole, and
    // nothing is left beside it.
    test::WriteBytes(Folder() / "other.desktop", "[Desktop Entry]\n");
    RunOptions ghost;
    ghost.obakeFlag = 0;
    EXPECT_EQ(ChangeAutostart(Autostart("--idle-autostart 20"), ghost, "/opt/zomka1").status, 0);
    // An obakeFlag of 0 comes back as the argument --ghost, so the run options given when turning
    // on are kept for the login start.
    EXPECT_EQ(test::ReadBytes(file), AutostartEntry("/opt/zomka1", "20", std::vector<std::string> { "--ghost" }));
    // A set, because directory_iterator lists names in no fixed order. A leftover temporary file
    // would show up here as a third name.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string> { "other.desktop", "zomka1-idle.desktop" }));

    const AutostartOutcome off = ChangeAutostart(Autostart("--no-idle-autostart"), {}, "/opt/zomka1");
    EXPECT_EQ(off.status, 0);
    EXPECT_EQ(off.message, "zomka1: the idle launcher no longer starts at login (" + file.string() + " is removed).");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(Folder() / "other.desktop"));

    // Turning off twice is no failure: the status stays 0 and only the message differs.
    const AutostartOutcome again = ChangeAutostart(Autostart("--no-idle-autostart"), {}, "/opt/zomka1");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(
        again.message, "zomka1: the idle launcher was not set to start at login (there is no " + file.string() + ").");
}

TEST(ChangeAutostart, SaysWhyWhenTheEntryCannotBeWrittenOrRemoved)
{
    test::ResetScratch();
    fs::create_directories(Folder() / "zomka1-idle.desktop"); // a folder in its place
    const AutostartOutcome on = ChangeAutostart(Autostart("--idle-autostart 5"), {}, "/opt/zomka1");
    EXPECT_EQ(on.status, 1);
    EXPECT_EQ(on.message,
        "zomka1: " + (Folder() / "zomka1-idle.desktop").string()
            + " cannot be written: something that is not a file is in its place.");
    EXPECT_EQ(ChangeAutostart(Autostart("--no-idle-autostart"), {}, "/opt/zomka1").status, 1);
    EXPECT_TRUE(fs::is_directory(Folder() / "zomka1-idle.desktop"));

    // The folder from above still blocks the entry's place, yet the message is about the "%": the
    // program's path is judged first.
    const AutostartOutcome path = ChangeAutostart(Autostart("--idle-autostart 5"), {}, "/opt/100%");
    EXPECT_EQ(path.status, 1);
    EXPECT_EQ(path.message,
        "zomka1: the desktop would not start \"/opt/100%\" from an autostart entry: its path holds a \"%\", which the "
        "desktop's reader keeps escaped when it looks for the program; nothing is written.");
}

} // namespace
} // namespace zomka
