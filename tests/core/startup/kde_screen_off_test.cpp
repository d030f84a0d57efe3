/*
 * Checks how KDE's blank time is found from the text of two settings files, one with power
 * profiles and one for the screen locker. KConfigValue looks up one key in one group, and KdeBlank
 * weighs the screen-off time against the lock time and reports whichever comes first. The two use
 * different units: the screen's idleTime counts seconds, the locker's Timeout minutes.
 */
#include "core/startup/idle/kde_screen_off.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

using namespace std::chrono_literals;

// As Plasma 5.27 writes it, the screen off after 10 minutes on AC power.
constexpr std::string_view Profiles = "[AC]\n"
                                      "icon=battery-charging\n"
                                      "\n"
                                      "[AC][DPMSControl]\n"
                                      "idleTime=600\n"
                                      "lockBeforeTurnOff=0\n"
                                      "\n"
                                      "[AC][DimDisplay]\n"
                                      "idleTime=120000\n"
                                      "\n"
                                      "[Battery][DPMSControl]\n"
                                      "idleTime=60\n";

TEST(KConfigValue, ReadsTheKeyOfItsGroupOnly)
{
    EXPECT_EQ(KConfigValue(Profiles, "[AC][DPMSControl]", "idleTime"), "600");
    EXPECT_EQ(KConfigValue(Profiles, "[Battery][DPMSControl]", "idleTime"), "60");
    // A group does not take in its subgroups: idleTime stands only below [AC][...], so [AC] itself
    // has none.
    EXPECT_EQ(KConfigValue(Profiles, "[AC]", "idleTime"), std::nullopt);
    // Carriage returns, spaces around key and value, and a [$i] suffix on the key are dropped, and
    // a commented line does not count.
    EXPECT_EQ(KConfigValue("[Daemon]\r\n Timeout[$i] = 7 \r\n#Timeout=1\r\n", "[Daemon]", "Timeout"), "7");
    // A key given twice takes its last value.
    EXPECT_EQ(KConfigValue("[Daemon]\nTimeout=7\nTimeout=8", "[Daemon]", "Timeout"), "8");
    EXPECT_EQ(KConfigValue("", "[Daemon]", "Timeout"), std::nullopt);
}

TEST(KdeBlank, TheFirstOfTheScreenOffOnAcPowerAndTheLock)
{
    using Setting = BlankSetting;
    const std::optional<std::string_view> none;
    // With no locker text the lock still counts, at 5 minutes. A Timeout of 15 is 900 s and loses
    // to the screen's 600, while 3 is 180 s and wins. Autolock=false makes the Timeout irrelevant,
    // and an idleTime that is no number counts as no screen-off. The battery profile's 60 s is
    // never the answer.
    const struct {
        std::optional<std::string_view> profiles, locker;
        std::optional<DesktopBlank> expected;
    } cases[] = {
        { Profiles, "[Daemon]\nAutolock=false\n", DesktopBlank { Setting::KdeScreenEnergySaving, 600s } },
        { Profiles, none, DesktopBlank { Setting::KdeScreenLocking, 300s } }, // the lock's defaults
        { Profiles, "[Daemon]\nTimeout=15\n", DesktopBlank { Setting::KdeScreenEnergySaving, 600s } },
        { Profiles, "[Daemon]\nTimeout=3\n", DesktopBlank { Setting::KdeScreenLocking, 180s } },
        { none, "[Daemon]\nTimeout=20\n", DesktopBlank { Setting::KdeScreenLocking, 1200s } },
        { "[AC][DimDisplay]\nidleTime=60000\n", "[Daemon]\nAutolock=false\n", std::nullopt }, // dims only
        { "[AC][DPMSControl]\nidleTime=soon\n", "[Daemon]\nAutolock=false\nTimeout=1\n", std::nullopt },
    };
    for (const auto& [profiles, locker, expected] : cases)
        EXPECT_EQ(KdeBlank(profiles, locker), expected) << profiles.value_or("-") << " / " << locker.value_or("-");
}

} // namespace
} // namespace zomka
