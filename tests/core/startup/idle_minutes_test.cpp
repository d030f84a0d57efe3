/*
 * Checks the launcher's minutes in both directions: text to milliseconds, the complaint for text
 * that is refused, and milliseconds back to short text. Reading is strict and independent of the
 * locale, and the limits apply to the number as written, not to its rounded value.
 */
#include "core/startup/idle/idle_minutes.h"

#include <gtest/gtest.h>

#include <optional>

namespace zomka {
namespace {

using std::chrono::milliseconds;

TEST(ParseIdleMinutes, DecimalsWithAPointFromAHundredthToADay)
{
    // A minute is 60,000 ms, so 0.015 gives 900 and the least, 0.01, gives 600. 0.00999999999999
    // would also round to 600 ms but is refused, and 1440.0000001 is refused although it is over
    // the day by far less than a millisecond.
    const std::pair<const char*, std::optional<milliseconds>> cases[] = {
        { "10", milliseconds(600'000) },
        { "0.05", milliseconds(3'000) }, // the tests' short wait
        { "0.5", milliseconds(30'000) },
        { ".5", milliseconds(30'000) },
        { "2.", milliseconds(120'000) },
        { "007", milliseconds(420'000) },
        { "1440", milliseconds(86'400'000) },
        { "1440.000", milliseconds(86'400'000) },
        { "0.01", milliseconds(600) },
        { "0.0100000000001", milliseconds(600) }, // beyond the digits counted, still the least
        { "0.015", milliseconds(900) },
        { "1.99999999999", milliseconds(120'000) }, // rounded to the millisecond
        { "0", std::nullopt },
        { "0.000", std::nullopt },
        { "0.00999999999999", std::nullopt }, // what is left off does not lift it to the least
        { "0.00001", std::nullopt },
        { "0.00000000001", std::nullopt },
        { "1440.0000001", std::nullopt },
        { "1441", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "1,5", std::nullopt }, // a decimal comma, whatever the locale
        { "1.5.0", std::nullopt },
        { "1e3", std::nullopt },
        { "-1", std::nullopt },
        { "+1", std::nullopt },
        { " 1", std::nullopt },
        { "1 ", std::nullopt },
        { ".", std::nullopt },
        { "", std::nullopt },
        { "ten", std::nullopt },
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(ParseIdleMinutes(text), expected) << '"' << text << '"';
}

TEST(IdleMinutesComplaint, NamesWhatWasGivenAndWhatIsWanted)
{
    EXPECT_EQ(IdleMinutesComplaint("--idle", "1,5"),
        "zomka1: --idle wants a number of minutes from 0.01 to 1440, with a point for a fraction (10, 0.5), "
        "not \"1,5\".");
    // No value at all is told apart from an empty one, which would be quoted as "".
    EXPECT_EQ(IdleMinutesComplaint("--idle-autostart", std::nullopt),
        "zomka1: --idle-autostart wants a number of minutes from 0.01 to 1440, with a point for a fraction "
        "(10, 0.5), and none follows.");
}

TEST(MinutesText, ToTheHundredthWithoutTrailingZeros)
{
    // Rounding to a hundredth can reach a neighbour: 59,999 ms is 0.99998 minutes and prints as
    // "1". A single millisecond prints as "0", which ParseIdleMinutes would not take back.
    const std::pair<milliseconds, const char*> cases[] = {
        { milliseconds(600'000), "10" },
        { milliseconds(3'000), "0.05" },
        { milliseconds(90'000), "1.5" },
        { milliseconds(86'400'000), "1440" },
        { milliseconds(1), "0" },
        { milliseconds(59'999), "1" },
    };
    for (auto [time, text] : cases)
        EXPECT_EQ(MinutesText(time), text) << time.count();
}

} // namespace
} // namespace zomka
