// The settings store on Windows: %APPDATA%\zomka1\ZOMKA.INI, made on the first
// save, byte for byte the file the Linux build writes.
#include "settings_file.h"
#include "startup/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <process.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Points APPDATA at an empty folder of its own for each test, so the user's real settings are
// never touched.
class WindowsSettings : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart; a folder left by an
        // earlier process with the same id is cleared first.
        appData_ = fs::temp_directory_path() / ("zomka-appdata-" + std::to_string(::_getpid()));
        fs::remove_all(appData_);
        // The zomka1 folder inside is not made here, so a save has to make it.
        fs::create_directories(appData_);
        ::_wputenv_s(L"APPDATA", appData_.c_str());
    }
    void TearDown() override
    {
        std::error_code error;
        // Windows does not delete a read-only file, so the write permission comes back first. The
        // error code takes the failure when a test made no file.
        fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add, error);
        fs::remove_all(appData_, error);
    }
    fs::path file() const { return appData_ / "zomka1" / "ZOMKA.INI"; }

    fs::path appData_;
};

// A failed assertion here leaves only this function; the calling test goes on to its own checks.
void SaveFive()
{
    SettingsSave save;
    save.WriteSetting(HSCROLL.key, 999);
    save.WriteSetting(uRed.key, 3);
    save.WriteSetting(uGreen.key, 201);
    save.WriteSetting(uBlue.key, 255);
    save.WriteSetting(ObakeFlg.key, 0);
    ASSERT_EQ(save.Commit(), ProfileWriteResult::Done);
}

TEST_F(WindowsSettings, TheFileLivesInAppDataUnderTheProgramsName)
{
    EXPECT_EQ(SettingsFilePath(), file());
}

TEST_F(WindowsSettings, ASaveMakesTheFolderAndWritesTheLinuxBytes)
{
    SaveFive();
    EXPECT_EQ(Bytes(file()),
        test::SettingsFileText(
            { { "HSCROLL", "999" }, { "uRed", "3" }, { "uGreen", "201" }, { "uBlue", "255" }, { "ObakeFlg", "0" } }));
    EXPECT_EQ(ReadClamped(HSCROLL), 999);
    EXPECT_EQ(ReadClamped(uRed), 3);
    EXPECT_EQ(ReadClamped(uGreen), 201);
    EXPECT_EQ(ReadClamped(uBlue), 255);
    EXPECT_EQ(ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue), 0);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(WindowsSettings, ASecondSaveReplacesOnlyItsKey)
{
    SaveFive();
    // The new value is longer than the old one, 10 for 3, so the keys after it have to move
    // without changing.
    ASSERT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::Done);
    EXPECT_EQ(Bytes(file()),
        test::SettingsFileText(
            { { "HSCROLL", "999" }, { "uRed", "10" }, { "uGreen", "201" }, { "uBlue", "255" }, { "ObakeFlg", "0" } }));
}

TEST_F(WindowsSettings, AReadOnlyFileIsRefusedAndKept)
{
    SaveFive();
    const std::string before = Bytes(file());
    // Windows has one read-only attribute for all three write bits, so all three are removed to
    // set it.
    fs::permissions(file(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
        fs::perm_options::remove);
    EXPECT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::ReadOnly);
    EXPECT_EQ(Bytes(file()), before);
}

TEST_F(WindowsSettings, AFolderInThePlaceOfTheFileIsNoFile)
{
    // Makes a directory named ZOMKA.INI. Writing reports it, while reading falls back to the
    // default it was given, 77.
    fs::create_directories(file());
    EXPECT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::NotAFile);
    EXPECT_EQ(ReadSetting(uRed.key, 77), 77);
}

TEST_F(WindowsSettings, OutOfRangeValuesAreClampedOnReading)
{
    fs::create_directories(file().parent_path());
    // Written past the store, which puts the bad values in the file as they are. The unnamed
    // stream closes at the end of the statement, before the first read.
    std::ofstream(file(), std::ios::binary) << test::SettingsFileText({ { "uRed", "300" }, { "HSCROLL", "0" } });
    EXPECT_EQ(ReadClamped(uRed), 255);
    EXPECT_EQ(ReadClamped(HSCROLL), 1);
    EXPECT_EQ(ReadClamped(uGreen), uGreen.defaultValue);
}

} // namespace
} // namespace zomka
