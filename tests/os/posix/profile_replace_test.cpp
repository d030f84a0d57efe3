// Who a replacement may touch: the owner, group and mode it keeps, the links
// it follows, the temporary files it tidies away.
#include "profile_folder.h"

#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka::test {
namespace {

constexpr uid_t Nobody = 65534;
constexpr uid_t Stranger = 65533; // a user with no name here
constexpr uid_t Root = 0;

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Owner& o)
{
    return out << o.uid << ':' << o.gid << " 0" << std::oct << o.mode << std::dec;
}

Owner OwnerOf(const fs::path& file)
{
    struct stat info { };
    ::lstat(file.c_str(), &info);
    return { info.st_uid, info.st_gid, info.st_mode & 07777 };
}

void SetOwner(const fs::path& file, const Owner& owner)
{
    ASSERT_EQ(::lchown(file.c_str(), owner.uid, owner.gid), 0) << file;
    if (!fs::is_symlink(file)) {
        ASSERT_EQ(::chmod(file.c_str(), owner.mode), 0) << file;
    }
}

ProfileWriteResult WriteRed(const fs::path& file)
{
    const ProfileString red { std::string(SettingsSection), "uRed", "5" };
    return WritePrivateProfileStrings({ &red, 1 }, file);
}

// Runs the write in a child that has become `uid` (group the same), from
// inside `folder`, which that user may not be able to reach from the root.
ProfileWriteResult WriteRedAs(uid_t uid, const fs::path& folder, const fs::path& file)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(100);
        ::_exit(static_cast<int>(WriteRed(file)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100) << "the child could not become " << uid;
    return static_cast<ProfileWriteResult>(WEXITSTATUS(status));
}

class ProfileReplace : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root, to hand files to other users";
    }

    static inline const std::string Before = OurHeader() + "\r\nuRed=1\r\n";
    static inline const std::string After = OurHeader() + "\r\nuRed=5\r\n";
};

// Root saving another user's file (sudo keeping HOME) gives it back to them.
TEST_F(ProfileReplace, RootKeepsTheOwnerGroupAndMode)
{
    for (const Owner& owner :
        { Owner { Nobody, Nobody, 0600 }, Owner { Root, Nobody, 0660 }, Owner { Nobody, Root, 0604 } }) {
        SCOPED_TRACE(testing::PrintToString(owner));
        WriteBytes(File(), Before);
        SetOwner(File(), owner);
        EXPECT_EQ(WriteRed(File()), ProfileWriteResult::Done);
        EXPECT_EQ(ReadBytes(File()), After);
        EXPECT_EQ(OwnerOf(File()), owner);
    }
}

// Anyone but root would take the file from its owner or group, even where
// the folder and the file let them write: refused, and nothing is left.
TEST_F(ProfileReplace, AUserWhoCannotKeepTheOwnerIsRefused)
{
    struct Case {
        Owner file;
        ProfileWriteResult expected;
    };
    const Case cases[] = {
        { { Root, Root, 0666 }, ProfileWriteResult::OwnerNotKept },
        { { Nobody, Root, 0666 }, ProfileWriteResult::OwnerNotKept },
        { { Stranger, Nobody, 0666 }, ProfileWriteResult::OwnerNotKept },
        { { Nobody, Nobody, 0640 }, ProfileWriteResult::Done },
    };
    SetOwner(Folder(), { Root, Root, 0777 });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        WriteBytes(File(), Before);
        SetOwner(File(), c.file);
        EXPECT_EQ(WriteRedAs(Nobody, Folder(), "ZOMKA.INI"), c.expected);
        EXPECT_EQ(ReadBytes(File()), c.expected == ProfileWriteResult::Done ? After : Before);
        EXPECT_EQ(OwnerOf(File()), c.file);
        EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
    }
}

// A user's own folder and file do not let another user in at all.
TEST_F(ProfileReplace, AnotherUsersFolderOrFileIsReadOnly)
{
    SetOwner(Folder(), { Root, Root, 0755 });
    EXPECT_EQ(WriteRedAs(Nobody, Folder(), "ZOMKA.INI"), ProfileWriteResult::FolderReadOnly);
    WriteBytes(File(), Before);
    SetOwner(File(), { Root, Root, 0644 });
    EXPECT_EQ(WriteRedAs(Nobody, Folder(), "ZOMKA.INI"), ProfileWriteResult::ReadOnly);
    EXPECT_EQ(ReadBytes(File()), Before);
}

// A chain of links from ZOMKA.INI in a folder of the given kind to a file
// elsewhere, each link with its owner.
struct LinkCase {
    const char* name;
    Owner folder;
    std::vector<uid_t> links;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

const LinkCase LinkCases[] = {
    { "OursInASharedFolder", { Root, Root, 01777 }, { Root }, true },
    { "AnothersInASharedFolder", { Root, Root, 01777 }, { Nobody }, false },
    { "TheFolderOwnersInASharedFolder", { Nobody, Nobody, 01777 }, { Nobody }, true },
    { "AnothersInAnothersSharedFolder", { Nobody, Nobody, 01777 }, { Stranger }, false },
    { "AnothersAtTheSecondHop", { Root, Root, 01777 }, { Root, Nobody }, false },
    { "AnothersAtTheThirdHop", { Root, Root, 01777 }, { Root, Root, Stranger }, false },
    { "OursAtEveryHop", { Root, Root, 01777 }, { Root, Root, Root }, true },
    // Only sticky world-writable folders: elsewhere whoever could plant the
    // link could replace the file too.
    { "AnothersInAWritableFolderWithoutTheStickyBit", { Root, Root, 0777 }, { Nobody }, true },
    { "AnothersInAStickyFolderOnlyItsOwnerWrites", { Root, Root, 01755 }, { Nobody }, true },
};

class ProfileLink : public ProfileReplace, public testing::WithParamInterface<LinkCase> { };

TEST_P(ProfileLink, FollowsOnlyLinksOfUsOrTheSharedFoldersOwner)
{
    const LinkCase& c = GetParam();
    const fs::path shared = Folder() / "shared";
    const fs::path victim = Folder() / "profile";
    fs::create_directory(shared);
    WriteBytes(victim, "[A]\r\nx=1\r\n");
    // ZOMKA.INI -> hop1 -> hop2 ... -> the victim, all in the shared folder.
    for (std::size_t i = 0; i < c.links.size(); ++i) {
        const fs::path link = shared / (i == 0 ? std::string("ZOMKA.INI") : "hop" + std::to_string(i));
        const fs::path next = i + 1 < c.links.size() ? fs::path("hop" + std::to_string(i + 1)) : victim;
        fs::create_symlink(next, link);
        SetOwner(link, { c.links[i], c.links[i], 0 });
    }
    SetOwner(shared, c.folder);

    const ProfileWriteResult result = WriteRed(shared / "ZOMKA.INI");
    if (c.followed) {
        EXPECT_EQ(result, ProfileWriteResult::Done);
        EXPECT_EQ(ReadBytes(victim), "[A]\r\nx=1\r\n\r\n" + After);
    } else {
        EXPECT_EQ(result, ProfileWriteResult::LinkRefused);
        EXPECT_EQ(ReadBytes(victim), "[A]\r\nx=1\r\n");
    }
    EXPECT_TRUE(fs::is_symlink(shared / "ZOMKA.INI"));
    EXPECT_EQ(FolderNames(), (std::vector<std::string> { "profile", "shared" }));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLink, testing::ValuesIn(LinkCases),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// The same rule holds for a link in the way to the file's folder.
TEST_F(ProfileReplace, ALinkedFolderFollowsTheSameRule)
{
    const fs::path shared = Folder() / "shared";
    const fs::path victim = Folder() / "home" / "ZOMKA.INI";
    fs::create_directories(victim.parent_path());
    fs::create_directory(shared);
    fs::create_symlink(victim.parent_path(), shared / "config");
    SetOwner(shared, { Root, Root, 01777 });
    for (const uid_t owner : { Nobody, Root }) {
        SCOPED_TRACE(owner);
        WriteBytes(victim, Before);
        SetOwner(shared / "config", { owner, owner, 0 });
        const bool followed = owner == Root;
        EXPECT_EQ(WriteRed(shared / "config" / "." / "ZOMKA.INI"),
            followed ? ProfileWriteResult::Done : ProfileWriteResult::LinkRefused);
        EXPECT_EQ(ReadBytes(victim), followed ? After : Before);
    }
}

// Killed saves leave ".ZOMKA.INI.XXXXXX" behind; the next save takes away
// those and only those: not another file's, not another user's, not one a
// save still running holds, not a folder, and not a young one, which a save
// may have made but not yet locked.
using ProfileTemporaries = ProfileFolder;

TEST_F(ProfileTemporaries, ASaveRemovesOldOnesOfKilledSaves)
{
    WriteBytes(File(), OurHeader() + "\r\nuRed=1\r\n");
    for (const char* stale : { ".ZOMKA.INI.a1B2c3", ".ZOMKA.INI.zzzzzz" })
        WriteBytes(Folder() / stale, "half a file");
    const std::vector<std::string> kept { ".OTHER.INI.a1B2c3", ".ZOMKA.INI.a1B2c", ".ZOMKA.INI.a1B2c3d",
        ".ZOMKA.INI.a1-2c3", "ZOMKA.INI.a1B2c3", ".ZOMKA.INI.locked" };
    for (const std::string& name : kept)
        WriteBytes(Folder() / name, "not ours to take");
    fs::create_directory(Folder() / ".ZOMKA.INI.folder");
    const int running = ::open((Folder() / ".ZOMKA.INI.locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    std::vector<std::string> expected = kept;
    expected.push_back(".ZOMKA.INI.folder");
    if (::geteuid() == 0) {
        WriteBytes(Folder() / ".ZOMKA.INI.nobody", "another user's");
        SetOwner(Folder() / ".ZOMKA.INI.nobody", { Nobody, Nobody, 0644 });
        expected.push_back(".ZOMKA.INI.nobody");
    }
    for (const std::string& name : FolderNames())
        MakeOld(Folder() / name);
    WriteBytes(Folder() / ".ZOMKA.INI.young1", "a save's, just made");
    expected.push_back(".ZOMKA.INI.young1");
    expected.push_back("ZOMKA.INI");
    std::sort(expected.begin(), expected.end());

    EXPECT_TRUE(WritePrivateProfileString(SettingsSection, "uRed", "5", File()));
    ::close(running);
    EXPECT_EQ(FolderNames(), expected);
}

// A second save (another dialog on the same home folder) runs while the first
// is at one of its steps: both succeed, and the first's rename, the later one,
// leaves its file whole. Only the second's value is gone.
struct StepCase {
    const char* name;
    ReplaceStep step;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

const StepCase FirstSavesSteps[] = {
    { "TemporaryNamed", ReplaceStep::TemporaryNamed },
    { "TemporaryMade", ReplaceStep::TemporaryMade },
    { "Written", ReplaceStep::Written },
    { "Synced", ReplaceStep::Synced },
};

class ConcurrentSave : public ProfileFolder, public testing::WithParamInterface<StepCase> {
protected:
    void TearDown() override { SetReplaceStepHook(nullptr); }

    static inline ReplaceStep secondAt {};
    static inline std::optional<ProfileWriteResult> second;
};

TEST_P(ConcurrentSave, BothAreMadeAndTheLastWinsWhole)
{
    const std::string before = "[A]\r\nx=1\r\n" + OurHeader() + "\r\nuRed=1\r\nuBlue=1\r\n";
    WriteBytes(File(), before);
    secondAt = GetParam().step;
    second.reset();
    SetReplaceStepHook([](ReplaceStep step) {
        if (step != secondAt || second)
            return;
        second = ProfileWriteResult::Failed; // until it ends: the second save's own steps come here too
        const ProfileString blue { std::string(SettingsSection), "uBlue", "7" };
        second = WritePrivateProfileStrings({ &blue, 1 }, File());
    });
    const ProfileString red { std::string(SettingsSection), "uRed", "5" };
    EXPECT_EQ(WritePrivateProfileStrings({ &red, 1 }, File()), ProfileWriteResult::Done);
    EXPECT_EQ(second, ProfileWriteResult::Done);
    EXPECT_EQ(ReadBytes(File()), "[A]\r\nx=1\r\n" + OurHeader() + "\r\nuRed=5\r\nuBlue=1\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

INSTANTIATE_TEST_SUITE_P(Steps, ConcurrentSave, testing::ValuesIn(FirstSavesSteps),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// A file that another program replaces while we edit it, as XScreenSaver's
// settings app does with a temporary file renamed over it, is edited again
// from what that program wrote: neither edit is lost. Steps before the
// temporary is written see the same.
class SharedFileReplaced : public ProfileFolder, public testing::WithParamInterface<StepCase> {
protected:
    void TearDown() override { SetReplaceStepHook(nullptr); }

    static inline ReplaceStep otherAt {};
    static inline bool replaced = false;
};

TEST_P(SharedFileReplaced, IsEditedAgainFromTheOtherProgramsBytes)
{
    WriteBytes(File(), "a\n");
    otherAt = GetParam().step;
    replaced = false;
    SetReplaceStepHook([](ReplaceStep step) {
        if (step != otherAt || replaced)
            return;
        replaced = true;
        WriteBytes(Folder() / "other.tmp", "a\nb\n");
        fs::rename(Folder() / "other.tmp", File());
    });
    int edits = 0;
    EXPECT_EQ(RewriteSharedFile(File(),
                  [&edits](std::string_view old) {
                      ++edits;
                      return std::string(old) + "ours\n";
                  }),
        ProfileWriteResult::Done);
    EXPECT_EQ(ReadBytes(File()), "a\nb\nours\n");
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

INSTANTIATE_TEST_SUITE_P(Steps, SharedFileReplaced, testing::ValuesIn(FirstSavesSteps),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The rename's ENOENT is the folder's only when the folder is gone.
struct LostCase {
    const char* name;
    bool folderRemoved; // else only the temporary, by hand
    ProfileWriteResult expected;
};

void PrintTo(const LostCase& c, std::ostream* os)
{
    *os << c.name;
}

const LostCase LostCases[] = {
    { "TemporaryRemoved", false, ProfileWriteResult::Failed },
    { "FolderRemoved", true, ProfileWriteResult::NoFolder },
};

class RenameFailure : public ProfileFolder, public testing::WithParamInterface<LostCase> {
protected:
    void TearDown() override { SetReplaceStepHook(nullptr); }

    static inline bool folderRemoved = false;
};

TEST_P(RenameFailure, SaysWhatWasLost)
{
    WriteBytes(File(), OurHeader() + "\r\nuRed=1\r\n");
    folderRemoved = GetParam().folderRemoved;
    SetReplaceStepHook([](ReplaceStep step) {
        if (step != ReplaceStep::Synced)
            return;
        if (folderRemoved)
            fs::remove_all(Folder());
        else
            for (const std::string& name : FolderNames())
                if (name != "ZOMKA.INI")
                    fs::remove(Folder() / name);
    });
    const ProfileString red { std::string(SettingsSection), "uRed", "5" };
    EXPECT_EQ(WritePrivateProfileStrings({ &red, 1 }, File()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameFailure, testing::ValuesIn(LostCases),
    [](const testing::TestParamInfo<LostCase>& info) { return info.param.name; });

} // namespace
} // namespace zomka::test
