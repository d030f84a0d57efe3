/*
 * Checks how GNOME's idle delay is read from the text gsettings prints, with no value for text of
 * another form, and how that delay is weighed against the launcher's idle time, where an empty
 * string means there is nothing to warn of.
 */
#include "core/startup/idle/gnome_idle_delay.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

using namespace std::chrono_literals;

TEST(ParseIdleDelay, ReadsWhatGsettingsPrints)
{
    const std::pair<const char*, std::optional<std::chrono::seconds>> cases[] = {
        { "uint32 300\n", 300s },
        { "uint32 0\n", 0s },
        { "uint32 90", 90s },
        { "300\n", std::nullopt },
        { "uint32 \n", std::nullopt },
        { "uint32 -5\n", std::nullopt },
        { "No such schema “org.gnome.desktop.session”\n", std::nullopt },
        { "", std::nullopt },
    };
    for (auto [printed, expected] : cases)
        EXPECT_EQ(ParseIdleDelay(printed), expected) << printed;
}

TEST(BlankComesFirst, SaidWhenTheLaunchersTimeIsNotBelowGnomesBlank)
{
    EXPECT_EQ(BlankComesFirst(300s, 600'000ms),
        "zomka1: GNOME blanks the screen after 5 idle minutes (org.gnome.desktop.session idle-delay), no later than "
        "the saver's 10; the launcher runs anyway.");
    EXPECT_NE(BlankComesFirst(300s, 300'000ms), ""); // at the same time: the blank wins
    EXPECT_EQ(BlankComesFirst(300s, 299'999ms), "");
    // By comparison alone 0 s would come before 10 minutes and be warned of, so 0 has to be a case
    // of its own.
    EXPECT_EQ(BlankComesFirst(0s, 600'000ms), ""); // never blanks
}

} // namespace
} // namespace zomka
