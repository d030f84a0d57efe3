/*
 * Checks where the settings file is looked for and how single keys are read from it and written
 * back, using the real environment and real files. The path cases vary XDG_CONFIG_HOME and HOME;
 * the other tests share a fixture that points XDG_CONFIG_HOME at a scratch folder and mostly
 * compare values or whole file contents. Scoped objects make the environment changes and undo them
 * in reverse order, so a test can override the fixture's value for its own length.
 */
#include "profile_folder.h"

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace zomka::test {
namespace {

// Sets or clears a variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied because a later setenv may invalidate getenv's pointer. If the
        // variable was unset, old_ stays empty and the destructor unsets it again rather than
        // leaving it empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value)
    {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    const char* configHome; // nullptr: unset
    const char* home;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase PathCases[] = {
    { "ConfigHome", "/srv/cfg", "/home/u", "/srv/cfg/ZOMKA.INI" },
    { "ConfigHomeWithSlash", "/srv/cfg/", "/home/u", "/srv/cfg/ZOMKA.INI" },
    { "RelativeConfigHomeIgnored", "srv/cfg", "/home/u", "/home/u/.config/ZOMKA.INI" },
    { "EmptyConfigHomeIgnored", "", "/home/u", "/home/u/.config/ZOMKA.INI" },
    { "NoConfigHome", nullptr, "/home/u", "/home/u/.config/ZOMKA.INI" },
};

class SettingsPath : public testing::TestWithParam<PathCase> { };

TEST_P(SettingsPath, FollowsTheXdgRules)
{
    const PathCase& c = GetParam();
    const ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SettingsFilePath().lexically_normal(), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPath, testing::ValuesIn(PathCases),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// Points the settings at the scratch folder even when the binary runs by hand.
class Settings : public ProfileFolder {
    // The base class is built first, so Folder() can be used here.
    const ScopedEnv config_ { "XDG_CONFIG_HOME", Folder().c_str() };
};

TEST_F(Settings, NoFileGivesEveryDefault)
{
    for (const Setting& s : std::initializer_list<Setting> { HSCROLL, uRed, uGreen, uBlue, ObakeFlg })
        EXPECT_EQ(ReadSetting(s.key, s.defaultValue), s.defaultValue) << s.key;
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Settings, ReadsOurSectionOnly)
{
    WriteBytes(File(),
        "[Other]\r\nuBlue=1\r\n" + OurHeader() + "\r\nuRed=10\r\nObakeFlg=-1\r\nHSCROLL=65535\r\n[Next]\r\nuGreen=2\r\n");
    EXPECT_EQ(ReadSetting(uRed.key, uRed.defaultValue), 10);
    EXPECT_EQ(ReadSetting(ObakeFlg.key, 0), -1);
    // 65535 comes back as a signed 16-bit value: 65535 - 65536 = -1.
    EXPECT_EQ(ReadSetting(HSCROLL.key, HSCROLL.defaultValue), -1);
    EXPECT_EQ(ReadSetting(uGreen.key, uGreen.defaultValue), uGreen.defaultValue);
    EXPECT_EQ(ReadSetting(uBlue.key, uBlue.defaultValue), uBlue.defaultValue);
}

void SaveAll(int speed, int red, int green, int blue, int ghost)
{
    // The order of these calls matters: keys the file lacks are added in this order, and the
    // expected texts below depend on it.
    WriteSetting(HSCROLL.key, speed);
    WriteSetting(uRed.key, red);
    WriteSetting(uGreen.key, green);
    WriteSetting(uBlue.key, blue);
    WriteSetting(ObakeFlg.key, ghost);
}

TEST_F(Settings, SavingFromScratchWritesSixLines)
{
    const fs::path nested = Folder() / "deeper" / "still";
    const ScopedEnv config("XDG_CONFIG_HOME", nested.c_str());
    const std::string expected
        = OurHeader() + "\r\nHSCROLL=150\r\nuRed=200\r\nuGreen=200\r\nuBlue=250\r\nObakeFlg=-1\r\n";

    SaveAll(150, 200, 200, 250, -1);
    EXPECT_EQ(ReadBytes(nested / "ZOMKA.INI"), expected);
    SaveAll(150, 200, 200, 250, -1);
    EXPECT_EQ(ReadBytes(nested / "ZOMKA.INI"), expected);

    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(Settings, SavingAgainReplacesEachLine)
{
    WriteBytes(File(), "; mine\n" + OurHeader() + "\nuBlue=1\nextra=3\n\n[Other]\nuRed=9\n");
    SaveAll(1000, 0, 255, 17, 0);
    // uBlue is replaced where it stands, while the four missing keys go in after extra=3, ahead of
    // the blank line, with the file's own LF endings. The uRed=9 under [Other] is left alone.
    EXPECT_EQ(ReadBytes(File()),
        "; mine\n" + OurHeader() + "\nuBlue=17\nextra=3\nHSCROLL=1000\nuRed=0\nuGreen=255\nObakeFlg=0\n\n[Other]\nuRed=9\n");
    EXPECT_EQ(ReadSetting(uBlue.key, uBlue.defaultValue), 17);
    EXPECT_EQ(ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue), 0);
}

TEST_F(Settings, AFailedSaveIsSilent)
{
    WriteBytes(ScratchDir() / "plain", "");
    // A plain file stands where the folder should be, so nothing can be created beneath it. The
    // write has to return without throwing, and the read then falls back to the default.
    const ScopedEnv config("XDG_CONFIG_HOME", (ScratchDir() / "plain").c_str());
    WriteSetting(uRed.key, 5);
    EXPECT_EQ(ReadSetting(uRed.key, uRed.defaultValue), uRed.defaultValue);
}

} // namespace
} // namespace zomka::test
