/*
 * Reads a decimal number of minutes into milliseconds and writes milliseconds back as minutes, in
 * integers throughout, so no locale or floating-point rounding takes part. The parser checks its
 * range on the digits, before it rounds to a millisecond. The complaint gets its lower bound
 * through MinutesText, from the same constant the parser tests.
 */
#include "idle_minutes.h"

#include <algorithm>
#include <cstdint>

namespace zomka {
namespace {

constexpr std::int64_t MillisecondsAMinute = 60'000;
// Fraction digits beyond these change the time by less than a millisecond's
// hundred-thousandth part: read, and only checked to be digits.
constexpr int FractionDigitsCounted = 9;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::chrono::milliseconds> ParseIdleMinutes(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // A lone "." or no text at all has no digit on either side. A second point stays in the
    // fraction, where the digit check refuses it.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    std::int64_t minutes = 0;
    for (char c : whole) {
        if (!IsDigit(c))
            return std::nullopt;
        // Held at 1441, one past the most, so that a long row of digits cannot overflow while the
        // characters after it are still checked.
        minutes = std::min<std::int64_t>(minutes * 10 + (c - '0'), MostIdleMinutes + 1);
    }
    std::int64_t numerator = 0, denominator = 1; // the digits counted: a little less than the fraction
    bool fractionAboveZero = false;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (!IsDigit(c))
            return std::nullopt;
        // Looks past the ninth digit too: "1440.0000000001" leaves the numerator at 0 and is still
        // more than a day.
        fractionAboveZero |= c != '0';
        if (i < FractionDigitsCounted) {
            numerator = numerator * 10 + (c - '0');
            denominator *= 10;
        }
    }
    if (minutes > MostIdleMinutes || (minutes == MostIdleMinutes && fractionAboveZero))
        return std::nullopt;
    // The least has fewer digits than are counted: what is left off cannot lift a fraction to it.
    if (minutes == 0 && numerator * 100 < LeastIdleHundredths * denominator)
        return std::nullopt;
    // Adding half the denominator rounds to the nearest: "0.5" gives (300000 + 5) / 10 = 30000 ms.
    return std::chrono::milliseconds(
        minutes * MillisecondsAMinute + (numerator * MillisecondsAMinute + denominator / 2) / denominator);
}

std::string IdleMinutesComplaint(std::string_view option, std::optional<std::string_view> text)
{
    const std::string given = text ? ", not \"" + std::string(*text) + "\"" : ", and none follows";
    const std::string least = MinutesText(std::chrono::milliseconds(LeastIdleHundredths * MillisecondsAMinute / 100));
    return "zomka1: " + std::string(option) + " wants a number of minutes from " + least + " to "
        + std::to_string(MostIdleMinutes) + ", with a point for a fraction (10, 0.5)" + given + ".";
}

std::string MinutesText(std::chrono::milliseconds time)
{
    // 3000 ms gives (300000 + 30000) / 60000 = 5 hundredths, written "0.05".
    const std::int64_t hundredths = (time.count() * 100 + MillisecondsAMinute / 2) / MillisecondsAMinute;
    std::string text = std::to_string(hundredths / 100);
    if (const std::int64_t rest = hundredths % 100; rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0)
            text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

} // namespace zomka
