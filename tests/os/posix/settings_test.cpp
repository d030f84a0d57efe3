/*
 * Checks where the settings file lives, how settings are read and saved through it, and what a
 * failed or killed save leaves behind. The path tests set environment variables for their own
 * duration; the other file tests point XDG_CONFIG_HOME at a scratch folder, so that reads and
 * saves land there. SaveAll gathers five settings and commits them together, and the tests compare
 * the resulting bytes. The kill test runs such a save in a child process, ends it at a chosen
 * step, then lets the parent save again over the remains.
 */
#include "profile_folder.h"

#include "os/profile_file.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zomka::test {
namespace {

// Sets or clears a variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name)
    {
        // Copied into a string, because the pointer getenv returns may no longer hold the old
        // value once the variable is set anew.
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value)
    {
        // Null and "" differ: null removes the variable, "" leaves it set but empty. The path
        // cases need both.
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

    // Holds the pointer only, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    const char* configHome; // nullptr: unset
    const char* home;
    const char* expected; // nullptr: under the password database's home
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

const PathCase PathCases[] = {
    { "ConfigHome", "/srv/cfg", "/home/u", "/srv/cfg/ZOMKA.INI" },
    { "ConfigHomeWithSlash", "/srv/cfg/", "/home/u", "/srv/cfg/ZOMKA.INI" },
    { "RelativeConfigHomeIgnored", "srv/cfg", "/home/u", "/home/u/.config/ZOMKA.INI" },
    { "EmptyConfigHomeIgnored", "", "/home/u", "/home/u/.config/ZOMKA.INI" },
    { "NoConfigHome", nullptr, "/home/u", "/home/u/.config/ZOMKA.INI" },
    { "RelativeHomeIgnored", nullptr, "home/u", nullptr },
    { "DotHomeIgnored", "cfg", ".", nullptr },
    { "EmptyHomeIgnored", nullptr, "", nullptr },
};

class SettingsPath : public testing::TestWithParam<PathCase> { };

TEST_P(SettingsPath, FollowsTheXdgRules)
{
    const PathCase& c = GetParam();
    const ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
    const ScopedEnv home("HOME", c.home);
    const fs::path expected
        = c.expected ? fs::path(c.expected) : fs::path(::getpwuid(::getuid())->pw_dir) / ".config/ZOMKA.INI";
    // Normalised as text, without touching the disk, so a doubled slash makes no difference and
    // the folders need not exist.
    EXPECT_EQ(SettingsFilePath().lexically_normal(), expected.lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPath, testing::ValuesIn(PathCases),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// Points the settings at the scratch folder even when the binary runs by hand.
class Settings : public ProfileFolder {
    // The base class is built before this member, so Folder() has to work from its constructor on,
    // not just from SetUp(). The variable is put back before the base is torn down.
    const ScopedEnv config_ { "XDG_CONFIG_HOME", Folder().c_str() };
};

TEST_F(Settings, NoFileGivesEveryDefault)
{
    for (const Setting& s : std::initializer_list<Setting> { HSCROLL, uRed, uGreen, uBlue, ObakeFlg })
        EXPECT_EQ(ReadSetting(s.key, s.defaultValue), s.defaultValue) << s.key;
    // Reading must not create the file.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Settings, ReadsOurSectionOnly)
{
    // uBlue stands in a section before ours and uGreen in one after it, so a search that leaves
    // our section on either side would find a wrong value.
    WriteBytes(File(),
        "[Other]\r\nuBlue=1\r\n" + OurHeader()
            + "\r\nuRed=10\r\nObakeFlg=-1\r\nHSCROLL=65535\r\n[Next]\r\nuGreen=2\r\n");
    EXPECT_EQ(ReadSetting(uRed.key, uRed.defaultValue), 10);
    // Asks with a default of 0, so that -1 must come from the file.
    EXPECT_EQ(ReadSetting(ObakeFlg.key, 0), -1);
    // 65535 is 0xFFFF, which read as a signed 16-bit number is -1.
    EXPECT_EQ(ReadSetting(HSCROLL.key, HSCROLL.defaultValue), -1);
    EXPECT_EQ(ReadSetting(uGreen.key, uGreen.defaultValue), uGreen.defaultValue);
    EXPECT_EQ(ReadSetting(uBlue.key, uBlue.defaultValue), uBlue.defaultValue);
}

// The dialog's save.
ProfileWriteResult SaveAll(int speed, int red, int green, int blue, int ghost)
{
    // Keys the file lacks are appended in the order of these calls, so the expected texts below
    // depend on it.
    SettingsSave save;
    save.WriteSetting(HSCROLL.key, speed);
    save.WriteSetting(uRed.key, red);
    save.WriteSetting(uGreen.key, green);
    save.WriteSetting(uBlue.key, blue);
    save.WriteSetting(ObakeFlg.key, ghost);
    return save.Commit();
}

TEST_F(Settings, SavingFromScratchWritesSixLines)
{
    // Neither level exists, so the save has to make both.
    const fs::path nested = Folder() / "deeper" / "still";
    const ScopedEnv config("XDG_CONFIG_HOME", nested.c_str());
    const std::string expected
        = OurHeader() + "\r\nHSCROLL=150\r\nuRed=200\r\nuGreen=200\r\nuBlue=250\r\nObakeFlg=-1\r\n";

    SaveAll(150, 200, 200, 250, -1);
    EXPECT_EQ(ReadBytes(nested / "ZOMKA.INI"), expected);
    // The second save must find its five lines and replace them; appending would double them.
    SaveAll(150, 200, 200, 250, -1);
    EXPECT_EQ(ReadBytes(nested / "ZOMKA.INI"), expected);

    struct stat info { };
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    // A folder made by the save is open to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Settings, SavingAgainReplacesEachLine)
{
    // The file uses LF, and so must the added lines. uBlue is replaced where it stands, the four
    // missing keys follow extra=3 in saving order ahead of the blank line, and uRed=9 under
    // [Other] stays.
    WriteBytes(File(), "; mine\n" + OurHeader() + "\nuBlue=1\nextra=3\n\n[Other]\nuRed=9\n");
    SaveAll(1000, 0, 255, 17, 0);
    EXPECT_EQ(ReadBytes(File()),
        "; mine\n" + OurHeader()
            + "\nuBlue=17\nextra=3\nHSCROLL=1000\nuRed=0\nuGreen=255\nObakeFlg=0\n\n[Other]\nuRed=9\n");
    EXPECT_EQ(ReadSetting(uBlue.key, uBlue.defaultValue), 17);
    EXPECT_EQ(ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue), 0);
}

TEST_F(Settings, OneKeyIsSavedAlone)
{
    WriteBytes(File(), "[Other]\r\nuRed=9\r\n");
    EXPECT_EQ(WriteSetting(uRed.key, 5), ProfileWriteResult::Done);
    EXPECT_EQ(ReadBytes(File()), "[Other]\r\nuRed=9\r\n\r\n" + OurHeader() + "\r\nuRed=5\r\n");
}

TEST_F(Settings, AFailedSaveSaysWhy)
{
    WriteBytes(ScratchDir() / "plain", "");
    // The settings folder would have to be a plain file here, so it can be neither made nor used.
    const ScopedEnv config("XDG_CONFIG_HOME", (ScratchDir() / "plain").c_str());
    EXPECT_EQ(SaveAll(150, 200, 200, 250, -1), ProfileWriteResult::NoFolder);
    EXPECT_EQ(ReadSetting(uRed.key, uRed.defaultValue), uRed.defaultValue);
}

// Where a save is killed, the file is the old one or the new one, never a
// mix of the two; a later save finds what the killed one left, once it is old,
// and removes it.
struct KillCase {
    const char* name;
    ReplaceStep step;
    bool replaced; // the new file is in place
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the order a save reaches them. The rename falls between Synced and Replaced, so only a kill
// at the last step finds the new file in place.
const KillCase KillCases[] = {
    { "TemporaryNamed", ReplaceStep::TemporaryNamed, false },
    { "TemporaryMade", ReplaceStep::TemporaryMade, false },
    { "Written", ReplaceStep::Written, false },
    { "Synced", ReplaceStep::Synced, false },
    { "Replaced", ReplaceStep::Replaced, true },
};

class KilledSave : public Settings, public testing::WithParamInterface<KillCase> {
protected:
    // Static because the hook is a lambda without captures and cannot reach the test's parameter.
    // The child gets its copy through fork, so it must be set before that.
    static inline ReplaceStep killAt {};
};

TEST_P(KilledSave, LeavesTheOldFileOrTheNew)
{
    const std::string before = "; mine\r\n" + OurHeader() + "\r\nuRed=1\r\nuBlue=2\r\nObakeFlg=0\r\n";
    // The three keys already there change in place; HSCROLL and uGreen follow in saving order.
    const std::string after
        = "; mine\r\n" + OurHeader() + "\r\nuRed=12\r\nuBlue=56\r\nObakeFlg=-1\r\nHSCROLL=789\r\nuGreen=34\r\n";
    WriteBytes(File(), before);
    killAt = GetParam().step;
    const pid_t child = ::fork();
    if (child == 0) {
        // Set in the child alone, so the parent's own save further down runs to its end. SIGKILL
        // cannot be caught, so no destructor or cleanup code runs in the child.
        SetReplaceStepHook([](ReplaceStep step) {
            if (step == killAt)
                ::raise(SIGKILL);
        });
        SaveAll(789, 12, 34, 56, -1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that passes the chosen step without dying leaves through _exit(0), and this check
    // then fails. _exit also keeps the child from running the parent's remaining tests and
    // teardown.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed";
    EXPECT_EQ(ReadBytes(File()), GetParam().replaced ? after : before);

    // A save leaves young temporaries alone, as they may belong to one still running. Ageing
    // whatever is in the folder lets the next save remove the leftover.
    for (const std::string& name : FolderNames())
        MakeOld(Folder() / name);
    EXPECT_EQ(SaveAll(789, 12, 34, 56, -1), ProfileWriteResult::Done);
    EXPECT_EQ(ReadBytes(File()), after);
    EXPECT_EQ(FolderNames(), std::vector<std::string> { "ZOMKA.INI" });
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledSave, testing::ValuesIn(KillCases),
    [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST(SaveFailureMessage, SaysThatTheSaveFailedAndWhyInAFewWords)
{
    const std::string headline = "設定を保存できませんでした\n";
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::Done), "");
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::ReadOnly), headline + "ファイルが読み取り専用です");
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::DiskFull), headline + "ディスクがいっぱいです");
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::NotAFile), headline + "保存先がファイルではありません");
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::LinkRefused), headline + "信頼できないリンクです");
    EXPECT_EQ(SaveFailureMessage(ProfileWriteResult::OwnerNotKept), headline + "ファイルの所有者を保てません");

    // Every reason its own words, a line short enough for a small message box.
    std::set<std::string> reasons;
    // Relies on ReadOnly being the first reason in the enum and Failed the last; one added between
    // them is checked too, one added outside them is not.
    for (int r = static_cast<int>(ProfileWriteResult::ReadOnly); r <= static_cast<int>(ProfileWriteResult::Failed);
         ++r) {
        const std::string message = SaveFailureMessage(static_cast<ProfileWriteResult>(r));
        ASSERT_TRUE(message.starts_with(headline)) << r;
        const std::string reason = message.substr(headline.size());
        EXPECT_FALSE(reason.empty()) << r;
        EXPECT_LE(reason.size(), 16u * 3) << r; // 16 characters of UTF-8 Japanese
        // insert reports false in second when the set already holds the text.
        EXPECT_TRUE(reasons.insert(reason).second) << r << " says what another reason says";
    }
}

} // namespace
} // namespace zomka::test
