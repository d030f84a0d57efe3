// The settings' ranges: a hand-edited file may hold any number, and every
// reader gets it within the range the dialog writes. The readers above this
// one keep a single case each that shows they read through it.
#include "core/startup/run_options.h"
#include "core/startup/settings.h"
#include "settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zomka {
namespace {

class SettingsRange : public testing::Test {
protected:
    void SetUp() override { test::ResetScratch(); }
#ifdef _WIN32
    void TearDown() override
    {
        std::filesystem::remove_all(test::ScratchDir());
    }
#endif
};

TEST_F(SettingsRange, AStoredValueIsBroughtToTheNearerEndOfItsRange)
{
    struct Case {
        const RangedSetting& setting;
        std::optional<std::string> stored; // none: no such line
        int read;
    };
    const Case cases[] = {
        { HSCROLL, std::nullopt, 150 },
        { HSCROLL, "1", 1 },
        { HSCROLL, "1000", 1000 },
        { HSCROLL, "0", 1 },
        { HSCROLL, "-20", 1 },
        { HSCROLL, "1001", 1000 },
        { HSCROLL, "5000", 1000 },
        { HSCROLL, "32767", 1000 },
        { HSCROLL, "-32768", 1 },
        { HSCROLL, "65535", 1 }, // read in 16 bits as -1
        { uRed, std::nullopt, 200 },
        { uRed, "0", 0 },
        { uRed, "255", 255 },
        { uRed, "-5", 0 },
        { uRed, "256", 255 },
        { uRed, "300", 255 },
        { uGreen, std::nullopt, 200 },
        { uGreen, "-1", 0 },
        { uGreen, "300", 255 },
        { uBlue, std::nullopt, 250 },
        { uBlue, "-5", 0 },
        { uBlue, "256", 255 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting.key) + "=" + c.stored.value_or("(none)"));
        test::ResetScratch();
        if (c.stored)
            test::WriteSettingsFile({ { std::string(c.setting.key), *c.stored } });
        EXPECT_EQ(ReadClamped(c.setting), c.read);
    }
}

// The saver's read, with no options for this run (the Windows saver's).
TEST_F(SettingsRange, TheSaverReadsEveryKeyWithinItsRange)
{
    test::WriteSettingsFile(
        { { "HSCROLL", "0" }, { "uRed", "300" }, { "uGreen", "-5" }, { "uBlue", "256" }, { "ObakeFlg", "1" } });
    ThisRun = {};
    const SaverSettings settings = SaverSettingsOfThisRun();
    EXPECT_EQ(settings.interval, 1);
    EXPECT_EQ(settings.backdrop.red, 255);
    EXPECT_EQ(settings.backdrop.green, 0);
    EXPECT_EQ(settings.backdrop.blue, 255);
    EXPECT_EQ(settings.obakeFlag, 1); // no range: as stored
    EXPECT_FALSE(settings.GhostMode());
}

} // namespace
} // namespace zomka
