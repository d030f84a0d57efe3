/*
 * Checks what the profile writer does to an INI file, byte for byte, and how it reports failure. A
 * table of before and after texts goes through a single write, then through a batch whose result
 * must match the same writes made one by one. The other tests set up one situation each in the
 * fixture's scratch folder, and several list that folder to show that no temporary file stays
 * behind. The size limit and the two hooks act on the whole process, so the tests that change them
 * put them back before checking results.
 */
#include "profile_folder.h"

#include "os/profile_file.h"

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace zomka::test {
namespace {

struct EditCase {
    const char* name;
    std::optional<std::string> before; // none: no file yet
    std::string after;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case writes uRed=5 into our section.
std::vector<EditCase> EditCases()
{
    // Carries no line ending, so each case picks CRLF, LF or none after it.
    const std::string our = OurHeader();
    // Ends in a blank line, so a section added behind it needs no other. Behind a file without
    // one, the writer puts in a blank line first.
    const std::string others = "[A]\r\n; about A\r\nx=1\r\n\r\n";
    // Starts with a blank line, which has to stay below an appended key. The odd spacing of y = 2
    // would show any tidying of lines that are not ours.
    const std::string more = "\r\n[B]\r\ny = 2 \r\n";
    const std::string bom = "\xEF\xBB\xBF"; // as a Windows editor saves UTF-8
    // An added line takes the line ending the file already uses, and CRLF where it has none yet. A
    // key matches whatever its case and the blanks around it, and its whole line is rewritten:
    // URED with tabs, value 7 and a trailing comment becomes plain uRed=5. A new key goes below
    // the section's last line that is not blank, even if that is a comment. The case with NUL
    // bytes needs the s suffix, since a plain literal would end at the first NUL.
    return {
        { "NewFileIsCrLf", std::nullopt, our + "\r\nuRed=5\r\n" },
        { "EmptyFile", "", our + "\r\nuRed=5\r\n" },
        { "ReplacedInPlace", others + our + "\r\nuGreen=1\r\nuRed=2\r\nuBlue=3\r\n" + more,
            others + our + "\r\nuGreen=1\r\nuRed=5\r\nuBlue=3\r\n" + more },
        { "ReplacedInPlaceLf", "[A]\nx=1\n" + our + "\nuRed=2\nuBlue=3\n", "[A]\nx=1\n" + our + "\nuRed=5\nuBlue=3\n" },
        { "ReplacedWholeLine", our + "\r\n \tURED \t= 7 ; old\r\n", our + "\r\nuRed=5\r\n" },
        { "ReplacedLastLineKeepsNoNewline", our + "\r\nuRed=2", our + "\r\nuRed=5" },
        { "FirstOfTwoKeysReplaced", our + "\r\nuRed=1\r\nuRed=2\r\n", our + "\r\nuRed=5\r\nuRed=2\r\n" },
        { "AppendedAfterLastKey", others + our + "\r\nuGreen=1\r\n" + more,
            others + our + "\r\nuGreen=1\r\nuRed=5\r\n" + more },
        { "AppendedBeforeBlankLines", our + "\r\nuGreen=1\r\n\r\n \t\r\n",
            our + "\r\nuGreen=1\r\nuRed=5\r\n\r\n \t\r\n" },
        { "AppendedAfterComment", our + "\r\nuGreen=1\r\n; end\r\n", our + "\r\nuGreen=1\r\n; end\r\nuRed=5\r\n" },
        { "AppendedUnderBareHeader", our + "\r\n" + more, our + "\r\nuRed=5\r\n" + more },
        { "AppendedToUnendedHeader", our, our + "\r\nuRed=5\r\n" },
        { "AppendedToUnendedLine", our + "\r\nuGreen=1", our + "\r\nuGreen=1\r\nuRed=5\r\n" },
        { "AppendedToUnendedLineLf", "[A]\n" + our + "\nuGreen=1", "[A]\n" + our + "\nuGreen=1\nuRed=5\n" },
        { "AppendedAfterCrAtEnd", our + "\r\nuGreen=1\r", our + "\r\nuGreen=1\r\nuRed=5\r\n" },
        { "AppendedToFirstOfTwoSections", our + "\r\nuGreen=1\r\n" + our + "\r\nuRed=2\r\n",
            our + "\r\nuGreen=1\r\nuRed=5\r\n" + our + "\r\nuRed=2\r\n" },
        { "SectionAddedAfterOthers", others + "[B]\r\ny=2\r\n",
            others + "[B]\r\ny=2\r\n\r\n" + our + "\r\nuRed=5\r\n" },
        { "SectionAddedAfterBlankLine", others, others + our + "\r\nuRed=5\r\n" },
        { "SectionAddedLf", "[A]\nx=1\n", "[A]\nx=1\n\n" + our + "\nuRed=5\n" },
        { "SectionAddedToUnendedFile", "[A]\nx=1", "[A]\nx=1\n\n" + our + "\nuRed=5\n" },
        { "SectionAddedAfterKeyOfNoSection", "uRed=1\r\n", "uRed=1\r\n\r\n" + our + "\r\nuRed=5\r\n" },
        { "Utf8NameIsAnotherSection", "[ゾムカ君の行進スクリーンセーバー]\r\nuRed=1\r\n",
            "[ゾムカ君の行進スクリーンセーバー]\r\nuRed=1\r\n\r\n" + our + "\r\nuRed=5\r\n" },
        { "ByteOrderMarkKeptBeforeOurSection", bom + our + "\r\nuRed=2\r\n", bom + our + "\r\nuRed=5\r\n" },
        { "ByteOrderMarkAloneIsAnEmptyFile", bom, bom + our + "\r\nuRed=5\r\n" },
        { "NulBytesKept", "[A]\r\nx=\0\0\r\n\0\r\n"s, "[A]\r\nx=\0\0\r\n\0\r\n\r\n"s + our + "\r\nuRed=5\r\n" },
    };
}

// ProfileFolder is a GoogleTest fixture already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class ProfileEdit : public ProfileFolder, public testing::WithParamInterface<EditCase> { };

TEST_P(ProfileEdit, ChangesOnlyTheKeysLine)
{
    const EditCase& c = GetParam();
    // Without a before text the folder has no ZOMKA.INI, and the write has to create it.
    if (c.before)
        WriteBytes(File(), *c.before);
    ASSERT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    EXPECT_EQ(ReadBytes(File()), c.after);
    // No case holds -7, so a read that misses the key cannot pass for the 5 just written.
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", -7, File()), 5);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

// A batch leaves the bytes its writes leave one by one, from every file above:
// a key written twice, a key of another section, keys new and old.
TEST_P(ProfileEdit, ABatchWritesWhatItsWritesWriteOneByOne)
{
    const EditCase& c = GetParam();
    const std::string S(SettingsSection);
    // Order matters here. From no file, HSCROLL and uRed=5 start our section, x opens [A] behind
    // it, uBlue goes back up into ours, and URED finds the uRed line in spite of its case and
    // replaces it, leaving URED=6.
    const ProfileString batch[]
        = { { S, "HSCROLL", "150" }, { S, "uRed", "5" }, { "A", "x", "9" }, { S, "uBlue", "-1" }, { S, "URED", "6" } };
    if (c.before)
        WriteBytes(File(), *c.before);
    for (const ProfileString& write : batch)
        ASSERT_TRUE(WritePrivateProfileString(write.section, write.key, write.value, File()));
    const std::string oneByOne = ReadBytes(File());

    // The batch must start from the same bytes as the single writes did; for a case without a
    // file, the removal alone does that.
    fs::remove(File());
    if (c.before)
        WriteBytes(File(), *c.before);
    ASSERT_EQ(WritePrivateProfileStrings(batch, File()), ProfileWriteResult::Done);
    EXPECT_EQ(ReadBytes(File()), oneByOne);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice, so a
// new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileEdit, testing::ValuesIn(EditCases()),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

class ProfileWrite : public ProfileFolder {
protected:
    // Writes uRed=5 into our section, as one batch of one.
    static ProfileWriteResult WriteRed(const fs::path& file)
    {
        const ProfileString red { std::string(SettingsSection), "uRed", "5" };
        // The batch call returns the reason for a failure, which the tests below compare; the
        // single write is checked just for success.
        return WritePrivateProfileStrings({ &red, 1 }, file);
    }

    static mode_t Mode(const fs::path& file)
    {
        // Zeroed first, so that a failed stat yields mode 0, which matches none of the expected
        // modes.
        struct stat info { };
        ::stat(file.c_str(), &info);
        // Drops the file type bits: a regular file's 0100640 becomes 0640.
        return info.st_mode & 07777;
    }
};

TEST_F(ProfileWrite, KeepsTheFilesPermissions)
{
    WriteBytes(File(), OurHeader() + "\r\nuRed=1\r\n");
    // Differs from the 0644 expected of a new file below, so a mode that was not carried over to
    // the rewritten file would show.
    fs::permissions(File(), fs::perms(0640), fs::perm_options::replace);
    ASSERT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    EXPECT_EQ(Mode(File()), 0640u);

    fs::remove(File());
    ASSERT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    EXPECT_EQ(Mode(File()), 0644u);
}

TEST_F(ProfileWrite, ReplacesTheTargetOfALink)
{
    fs::create_directory(Folder() / "real");
    const fs::path target = Folder() / "real" / "zomka.ini";
    WriteBytes(target, "[A]\r\nx=1\r\n");
    // A relative target counts from the link's own folder, not from the working directory. The
    // writer has to resolve it that way to reach real/zomka.ini.
    fs::create_symlink("real/zomka.ini", File());

    ASSERT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    // A rename onto the link's own name would turn it into a plain file and leave the target with
    // its old text.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadBytes(target), "[A]\r\nx=1\r\n\r\n" + OurHeader() + "\r\nuRed=5\r\n");
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", -7, File()), 5);
}

TEST_F(ProfileWrite, CreatesTheTargetOfADanglingLink)
{
    // The link exists but its target does not, so the new file has to appear under the target's
    // name.
    fs::create_symlink("target.ini", File());
    ASSERT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadBytes(Folder() / "target.ini"), OurHeader() + "\r\nuRed=5\r\n");
}

TEST_F(ProfileWrite, RefusesALinkLoop)
{
    // The link names itself, so following it has no end; the writer must give up with a result of
    // its own.
    fs::create_symlink("ZOMKA.INI", File());
    EXPECT_EQ(WriteRed(File()), ProfileWriteResult::TooManyLinks);
    EXPECT_TRUE(fs::is_symlink(File()));
}

// Root may write any file, so the test holds for root only because the writer
// honours the missing write bits itself.
TEST_F(ProfileWrite, LeavesAReadOnlyFileAlone)
{
    const std::string before = OurHeader() + "\r\nuRed=1\r\n";
    WriteBytes(File(), before);
    fs::permissions(File(), fs::perms(0444), fs::perm_options::replace);
    EXPECT_EQ(WriteRed(File()), ProfileWriteResult::ReadOnly);
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(Mode(File()), 0444u);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

// A folder that is a plain file cannot hold anything, not even for root.
TEST_F(ProfileWrite, FailsWhenTheFolderCannotBeWritten)
{
    WriteBytes(Folder() / "plain", "not a folder");
    EXPECT_EQ(WriteRed(Folder() / "plain" / "ZOMKA.INI"), ProfileWriteResult::NoFolder);
    EXPECT_EQ(WriteRed(Folder() / "missing" / "ZOMKA.INI"), ProfileWriteResult::NoFolder);
    EXPECT_EQ(ReadBytes(Folder() / "plain"), "not a folder");
    // The writer makes no folders itself: "missing" is still absent after the second write.
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "plain" });
}

TEST_F(ProfileWrite, FailsOnAFolderInTheFilesPlace)
{
    fs::create_directory(File());
    EXPECT_EQ(WriteRed(File()), ProfileWriteResult::NotAFile);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

// A file too big to have been read whole would lose its tail if rewritten.
TEST_F(ProfileWrite, LeavesAHugeFileAlone)
{
    // One comment line of 17 MiB with the key in front of it, so the reader below still finds
    // uRed=1 although the writer refuses the file.
    const std::string before = OurHeader() + "\r\nuRed=1\r\n" + std::string(17 * 1024 * 1024, ';');
    WriteBytes(File(), before);
    EXPECT_EQ(WriteRed(File()), ProfileWriteResult::TooLarge);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 17 MiB strings on a mismatch.
    EXPECT_TRUE(ReadBytes(File()) == before);
    EXPECT_EQ(GetPrivateProfileInt(SettingsSection, "uRed", -7, File()), 1);
}

// The file-size limit makes the temporary file's writes fail part way, as a
// full disk would, and binds root as well.
TEST_F(ProfileWrite, AFailedWriteKeepsTheOldFile)
{
    // The 8192 filler bytes put the rewritten file well past the 4096-byte limit set below.
    const std::string before = OurHeader() + "\r\nuRed=1\r\n" + std::string(8192, ';') + "\r\n";
    WriteBytes(File(), before);

    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit returns an
    // error that the writer can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers the soft limit alone; with the hard limit untouched, an ordinary user may raise it
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable and checked after the limit is lifted, since the limit would also bind
    // any report the test program writes to a file.
    const ProfileWriteResult written = WriteRed(File());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(written, ProfileWriteResult::DiskFull);
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

// Only a power cut would show a rename that reached the disk before the bytes
// it names, so the calls are watched: the temporary is synced after it is
// written and before the rename, and the folder after the rename.
std::vector<std::string> durabilityCalls;

// A rename changes a file's name but not its inode, so the number ties a synced descriptor to the
// name the file has later.
std::string InodeOf(const fs::path& file)
{
    struct stat info { };
    ::stat(file.c_str(), &info);
    return std::to_string(info.st_ino);
}

TEST_F(ProfileWrite, SyncsTheBytesBeforeTheRenameAndTheRenameAfter)
{
    WriteBytes(File(), OurHeader() + "\r\nuRed=1\r\n");
    durabilityCalls.clear();
    // The hooks are lambdas without captures, so they record into the list at namespace scope,
    // cleared above because it outlives a single run.
    SetReplaceStepHook([](ReplaceStep step) {
        if (step == ReplaceStep::Written)
            durabilityCalls.push_back("written");
        if (step == ReplaceStep::Replaced)
            durabilityCalls.push_back("renamed");
    });
    SetFileSync([](int fd) {
        struct stat info { };
        ::fstat(fd, &info);
        durabilityCalls.push_back("synced " + std::to_string(info.st_ino));
        // Still does the real sync, so the save under test runs as usual.
        return ::fsync(fd);
    });
    const ProfileWriteResult written = WriteRed(File());
    SetReplaceStepHook(nullptr);
    SetFileSync(::fsync);

    EXPECT_EQ(written, ProfileWriteResult::Done);
    // Looked up after the save, when ZOMKA.INI is the former temporary. If that has inode 12 and
    // the folder 7, the list must read: written, synced 12, renamed, synced 7.
    EXPECT_EQ(durabilityCalls,
        (std::vector<std::string> {
            "written", "synced " + InodeOf(File()), "renamed", "synced " + InodeOf(Folder()) }));
}

TEST_F(ProfileWrite, RefusesTextThatWouldBreakTheLine)
{
    const std::string before = OurHeader() + "\r\nuRed=1\r\n";
    WriteBytes(File(), before);
    struct Bad {
        std::string section, key, value;
    };
    // Written as they stand, these would add a line uBlue=6, split the key over two lines, read
    // back as uRed with the value 4=5, and open a section [B].
    const Bad cases[] = {
        { std::string(SettingsSection), "uRed", "5\r\nuBlue=6" },
        { std::string(SettingsSection), "uRed\nuBlue", "5" },
        { std::string(SettingsSection), "uRed=4", "5" },
        { "A]\r\n[B", "uRed", "5" },
    };
    // The good entry comes first, so a writer that stored entries before checking them all would
    // leave uBlue=1 in the file.
    for (const Bad& bad : cases) {
        // One bad entry spoils the whole batch.
        const ProfileString batch[]
            = { { std::string(SettingsSection), "uBlue", "1" }, { bad.section, bad.key, bad.value } };
        EXPECT_EQ(WritePrivateProfileStrings(batch, File()), ProfileWriteResult::InvalidText) << bad.key << bad.value;
        EXPECT_FALSE(WritePrivateProfileString(bad.section, bad.key, bad.value, File())) << bad.key << bad.value;
        EXPECT_EQ(ReadBytes(File()), before);
    }
}

} // namespace
} // namespace zomka::test
