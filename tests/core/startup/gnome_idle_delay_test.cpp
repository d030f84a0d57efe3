/*
 * Checks that only the typed form, "uint32" and a number, is read as a delay, with or without the
 * final newline; zero is a delay of its own, distinct from the empty result for unreadable text.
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

} // namespace
} // namespace zomka
