/*
 * Exercises the edit of XScreenSaver's settings file on real files in the scratch directory, from
 * recognising the option to the report line, exit status, bytes, mode and inode left behind.
 * Expected texts come from WithZomka1, the list edit on plain strings, so these tests are about
 * the file handling around it: replacing, locking, refusing. The fixture resets the scratch
 * directory and lays down the app-defaults file before each test, while the settings file is left
 * for the test to create.
 */
#include "qt/startup/xscreensaver_command.h"

#include "core/startup/run_options.h"
#include "core/startup/xscreensaver_list.h"
#include "os/edit_lock.h"
#include "os/profile_file.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace zomka {
namespace {

// Files of XScreenSaver 6.06 on Debian 12, their lists cut short: one that
// xscreensaver-settings wrote where there was none, and the app-defaults file
// it took its settings from, /etc/X11/app-defaults/XScreenSaver.
const fs::path Fixtures = ZOMKA_XSCREENSAVER_FIXTURES;
// Both texts are read during static initialisation, after Fixtures, which must stay defined above
// them.
const std::string SettingsWritten = test::ReadBytes(Fixtures / "settings-written");
const std::string AppDefaults = test::ReadBytes(Fixtures / "app-defaults");

TEST(ListEditFor, EitherOptionAsTheWholeCommandLine)
{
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
    // The option constants hold no dashes, so they are added here; the trailing space makes the
    // usage text match the whole option and not a longer one that starts alike.
    const std::string usage = UsageText();
    for (std::string_view option : { AddToXScreenSaver, RemoveFromXScreenSaver })
        EXPECT_NE(usage.find("--" + std::string(option) + " "), std::string::npos) << option;
}

struct FileState {
    std::string bytes;
    // Tests use the mode, and the inode number to tell a replaced file from an untouched one.
    struct stat info;
};

FileState StateOf(const fs::path& file)
{
    // The empty braces zero the stat data, so a failed stat leaves zeros and not stray memory.
    FileState state { test::ReadBytes(file), {} };
    ::stat(file.c_str(), &state.info);
    return state;
}

class EditXScreenSaverListTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        test::WriteBytes(appDefaults, AppDefaults);
    }

    const fs::path file = test::ScratchDir() / ".xscreensaver";
    const fs::path appDefaults = test::ScratchDir() / "XScreenSaver";
};

TEST_F(EditXScreenSaverListTest, AddsOnceKeepingTheModeAndRemovesToTheOriginal)
{
    // The mode is set to 0600 because a newly made file gets 0644, as the missing-file test shows:
    // finding 0600 after the edit proves that it was carried over.
    test::WriteBytes(file, SettingsWritten);
    ::chmod(file.c_str(), 0600);
    const ListEditReport added = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(added.status, 0);
    EXPECT_EQ(added.line, "zomka1: added ゾムカ君の行進 to XScreenSaver's list in " + file.string() + ", as entry 8.");
    const FileState once = StateOf(file);
    EXPECT_EQ(once.bytes, WithZomka1(SettingsWritten, AppDefaults).text);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(once.info.st_mode & 07777, 0600u);

    const ListEditReport again = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.line.find("is already in"), std::string::npos) << again.line;
    const FileState twice = StateOf(file);
    // An edit swaps in a new file, which would have another inode. Equal bytes alone could not
    // show that the second add wrote nothing.
    EXPECT_EQ(twice.info.st_ino, once.info.st_ino) << "rewritten although nothing changed";
    EXPECT_EQ(twice.bytes, once.bytes);

    const ListEditReport removed = EditXScreenSaverList(ListEdit::Remove, file, appDefaults);
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.line, "zomka1: removed ゾムカ君の行進 from XScreenSaver's list in " + file.string() + ".");
    // Removing undoes the add byte for byte, not just in meaning.
    EXPECT_EQ(test::ReadBytes(file), SettingsWritten);
    EXPECT_EQ(StateOf(file).info.st_mode & 07777, 0600u);
    // Taken anew, since the removal has just replaced the file; the second removal must then leave
    // this inode alone.
    const ino_t inode = StateOf(file).info.st_ino;
    EXPECT_NE(EditXScreenSaverList(ListEdit::Remove, file, appDefaults).line.find("is not in"), std::string::npos);
    EXPECT_EQ(StateOf(file).info.st_ino, inode);
}

TEST_F(EditXScreenSaverListTest, AMissingFileIsMadeOnlyToAdd)
{
    // Removing from a file that does not exist counts as done, so the status is 0 and no file
    // appears.
    EXPECT_EQ(EditXScreenSaverList(ListEdit::Remove, file, appDefaults).status, 0);
    EXPECT_FALSE(fs::exists(file)) << "made to remove";
    EXPECT_EQ(EditXScreenSaverList(ListEdit::Add, file, appDefaults).status, 0);
    // The expected text starts from an empty settings file, so the list comes from the
    // app-defaults.
    EXPECT_EQ(test::ReadBytes(file), WithZomka1("", AppDefaults).text);
    EXPECT_EQ(StateOf(file).info.st_mode & 07777, 0644u);
}

// Twenty adds at once, as twenty shells would run them: one adds, the others
// find it there. Each lingers over its temporary file, as on a slow disk.
TEST_F(EditXScreenSaverListTest, AddsAtOnceAddOnce)
{
    test::WriteBytes(file, SettingsWritten);
    std::vector<pid_t> children;
    for (int i = 0; i < 20; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Set after the fork, so the hook and its delay exist only in the child. The pause
            // after writing widens the window in which unlocked edits would overwrite each other.
            SetReplaceStepHook([](ReplaceStep step) {
                if (step == ReplaceStep::Written)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
            // The child reports through its exit code: 0 for added, 1 for already there, 2 for
            // anything else. It leaves by _exit so that it neither returns into the test runner
            // nor flushes output buffers copied from the parent.
            const ListEditReport report = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
            ::_exit(report.line.find(": added ") != std::string::npos ? 0
                    : report.line.find("is already in") != std::string::npos ? 1
                                                                                : 2);
        }
        children.push_back(child);
    }
    int added = 0, found = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed or exited with 2 is counted in neither sum, so 1 and 19 together
        // account for all twenty.
        added += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        found += WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }
    EXPECT_EQ(added, 1);
    EXPECT_EQ(found, 19);
    EXPECT_EQ(test::ReadBytes(file), WithZomka1(SettingsWritten, AppDefaults).text);
    EXPECT_FALSE(fs::exists(file.string() + ".lock"));
}

// Our edits wait for each other's lock beside the file.
TEST_F(EditXScreenSaverListTest, WaitsForAnotherEdit)
{
    test::WriteBytes(file, "programs: qix \\n\n");
    // Declared outside the block so that it can be joined after the lock is released; joining
    // inside would wait for an edit that is itself waiting for the lock.
    std::thread edit;
    {
        const EditLock other(file, std::chrono::milliseconds(0));
        // Checked before the thread starts: a failed ASSERT returns from the test, and destroying
        // a thread that is still joinable would terminate the program.
        ASSERT_EQ(other.state(), EditLock::State::Held);
        edit = std::thread([this] { EditXScreenSaverList(ListEdit::Add, file, appDefaults); });
        // Gives the edit time to reach the file if it did not respect the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(test::ReadBytes(file), "programs: qix \\n\n") << "edited while another edit held the lock";
    }
    edit.join();
    EXPECT_EQ(test::ReadBytes(file), WithZomka1("programs: qix \\n\n", AppDefaults).text);
}

// A replacement would part a hard link: the other name would keep the old text.
TEST_F(EditXScreenSaverListTest, AHardLinkedFileIsRefused)
{
    test::WriteBytes(file, SettingsWritten);
    const fs::path otherName = test::ScratchDir() / "xscreensaver-settings";
    fs::create_hard_link(file, otherName);
    const ListEditReport refused = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.line,
        "zomka1: " + file.string()
            + " cannot be written: it has other names (hard links), which its replacement would leave with the old "
              "text; nothing changed.");
    EXPECT_EQ(test::ReadBytes(file), SettingsWritten);
    // A replacement would have dropped the count to 1, leaving the second name on the old file.
    EXPECT_EQ(fs::hard_link_count(file), 2u);
}

TEST_F(EditXScreenSaverListTest, FailuresSayWhyInOneSentenceAndChangeNothing)
{
    // Neither file exists now, so there is no list to add to; the report must name the
    // app-defaults file, and no settings file may be started.
    fs::remove(appDefaults);
    const ListEditReport noSystemList = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(noSystemList.status, 1);
    EXPECT_NE(noSystemList.line.find(appDefaults.string()), std::string::npos) << noSystemList.line;
    EXPECT_FALSE(fs::exists(file));

    // The app-defaults file is still gone, but this file has a programs list of its own, and the
    // report is about its mode.
    test::WriteBytes(file, "programs: qix \\n\n");
    ::chmod(file.c_str(), 0444);
    const ListEditReport readOnly = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.line, "zomka1: " + file.string() + " cannot be written: it is read-only; nothing changed.");
    EXPECT_EQ(test::ReadBytes(file), "programs: qix \\n\n");

    ::chmod(file.c_str(), 0644);
    // Put back so that the next refusal can only come from the settings text.
    test::WriteBytes(appDefaults, AppDefaults);
    // The file ends in a single backslash with no newline. In resource files a backslash before a
    // line end continues the line, so text added after it could become part of the lock value.
    test::WriteBytes(file, "lock: False\\");
    const ListEditReport wouldChange = EditXScreenSaverList(ListEdit::Add, file, appDefaults);
    EXPECT_EQ(wouldChange.status, 1);
    EXPECT_EQ(wouldChange.line,
        "zomka1: " + file.string() + " is written so that adding ゾムカ君の行進 would change more than its entry; nothing changed.");
    EXPECT_EQ(test::ReadBytes(file), "lock: False\\");

    // A folder under the file's name differs from a missing file: removing reports 1 here, where
    // the missing file gave 0.
    fs::remove(file);
    fs::create_directory(file);
    const ListEditReport folder = EditXScreenSaverList(ListEdit::Remove, file, appDefaults);
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.line.find("it is not a regular file"), std::string::npos) << folder.line;
}

} // namespace
} // namespace zomka
