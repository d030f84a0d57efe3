// The settings store on Windows: %APPDATA%\zomka1\ZOMKA.INI, made on the first
// save, byte for byte the file the Linux build writes.
#include "core/startup/settings.h"
#include "os/profile_file.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <process.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class WindowsSettings : public testing::Test {
protected:
    void SetUp() override
    {
        appData_ = fs::temp_directory_path() / ("zomka-appdata-" + std::to_string(::_getpid()));
        fs::remove_all(appData_);
        fs::create_directories(appData_);
        ::_wputenv_s(L"APPDATA", appData_.c_str());
    }
    void TearDown() override
    {
        std::error_code error;
        fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add, error);
        fs::remove_all(appData_, error);
    }
    fs::path file() const { return appData_ / "zomka1" / "ZOMKA.INI"; }

    fs::path appData_;
};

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
    ASSERT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::Done);
    EXPECT_EQ(Bytes(file()),
        test::SettingsFileText(
            { { "HSCROLL", "999" }, { "uRed", "10" }, { "uGreen", "201" }, { "uBlue", "255" }, { "ObakeFlg", "0" } }));
}

TEST_F(WindowsSettings, AReadOnlyFileIsRefusedAndKept)
{
    SaveFive();
    const std::string before = Bytes(file());
    fs::permissions(
        file(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    EXPECT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::ReadOnly);
    EXPECT_EQ(Bytes(file()), before);
}

TEST_F(WindowsSettings, AFolderInThePlaceOfTheFileIsNoFile)
{
    fs::create_directories(file());
    EXPECT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::NotAFile);
    EXPECT_EQ(ReadSetting(uRed.key, 77), 77);
}

// Notepad saves UTF-8 with a byte-order mark first.
TEST_F(WindowsSettings, AByteOrderMarkBeforeTheSectionIsReadPastAndKept)
{
    const std::string mark = "\xEF\xBB\xBF";
    fs::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << mark + test::SettingsFileText({ { "uRed", "3" } });
    EXPECT_EQ(ReadClamped(uRed), 3);
    ASSERT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::Done);
    EXPECT_EQ(Bytes(file()), mark + test::SettingsFileText({ { "uRed", "10" } }));
}

// A killed save's temporary goes with a later save once it is old; a young
// one may be a running save's, between closing it and moving it over.
TEST_F(WindowsSettings, ASaveRemovesOnlyOldTemporaries)
{
    using namespace std::chrono_literals;
    SaveFive();
    const fs::path old = file().parent_path() / ".ZOMKA.INI.a1B2c3";
    const fs::path young = file().parent_path() / ".ZOMKA.INI.d4E5f6";
    std::ofstream(old, std::ios::binary) << "half a file";
    std::ofstream(young, std::ios::binary) << "half a file";
    fs::last_write_time(old, fs::file_time_type::clock::now() - StaleTemporaryAge - 1min);
    ASSERT_EQ(WriteSetting(uRed.key, 10), ProfileWriteResult::Done);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

// A second save (another dialog) runs while the first is at one of its steps:
// both succeed, and the first's move, the later one, leaves its file whole.
ReplaceStep secondAt {};
std::optional<ProfileWriteResult> second;

TEST_F(WindowsSettings, TwoSavesAtOnceAreBothMadeAndTheLastWinsWhole)
{
    for (const ReplaceStep step : { ReplaceStep::TemporaryMade, ReplaceStep::Written, ReplaceStep::Synced }) {
        SCOPED_TRACE(static_cast<int>(step));
        SaveFive();
        secondAt = step;
        second.reset();
        SetReplaceStepHook([](ReplaceStep reached) {
            if (reached != secondAt || second)
                return;
            second = ProfileWriteResult::Failed; // until it ends: its own steps come here too
            second = WriteSetting(uBlue.key, 7);
        });
        const ProfileWriteResult first = WriteSetting(uRed.key, 10);
        SetReplaceStepHook(nullptr);
        EXPECT_EQ(first, ProfileWriteResult::Done);
        EXPECT_EQ(second, ProfileWriteResult::Done);
        EXPECT_EQ(Bytes(file()),
            test::SettingsFileText({ { "HSCROLL", "999" }, { "uRed", "10" }, { "uGreen", "201" }, { "uBlue", "255" },
                { "ObakeFlg", "0" } }));
        EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
    }
}

} // namespace
} // namespace zomka
