/*
 * Checks the warning given when the desktop blanks or locks no later than the launcher would start
 * the saver, and the empty text given when there is nothing to warn of.
 */
#include "core/startup/idle/desktop_blank.h"

#include <gtest/gtest.h>

namespace zomka {
namespace {

using namespace std::chrono_literals;

TEST(BlankComesFirst, SaidWithTheWayOutWhenTheLaunchersTimeIsNotBelowTheBlank)
{
    // In both messages the advised time is the saver's, rounded up to a whole minute, plus five:
    // 10 gives 15, written as 900 seconds for GNOME, and 6.5 gives 12.
    EXPECT_EQ(BlankComesFirst({ BlankSetting::GnomeIdleDelay, 300s }, 600'000ms),
        "zomka1: GNOME blanks the screen after 5 idle minutes (org.gnome.desktop.session idle-delay), no later than "
        "the saver's 10, so the saver never shows. To put it right: gsettings set org.gnome.desktop.session "
        "idle-delay 900, or give the launcher fewer minutes than 5.");
    EXPECT_EQ(BlankComesFirst({ BlankSetting::KdeScreenLocking, 300s }, 390'000ms),
        "zomka1: KDE locks the screen after 5 idle minutes (System Settings, Screen Locking: Lock screen "
        "automatically), no later than the saver's 6.5, so the saver never shows. To put it right: set it to 12 "
        "minutes there, or give the launcher fewer minutes than 5.");
    // At the same time: the blank wins.
    EXPECT_NE(BlankComesFirst({ BlankSetting::KdeScreenEnergySaving, 300s }, 300'000ms), "");
    // One millisecond below the blank is enough for silence.
    EXPECT_EQ(BlankComesFirst({ BlankSetting::KdeScreenEnergySaving, 300s }, 299'999ms), "");
    EXPECT_EQ(BlankComesFirst({ BlankSetting::GnomeIdleDelay, 0s }, 600'000ms), ""); // never blanks
}

} // namespace
} // namespace zomka
