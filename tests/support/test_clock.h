#pragma once
// A clock the test moves: a form or a session handed TestNow runs its ticks
// only when the test says time has passed.
#include <cstdint>

namespace zomka::test {

inline std::int64_t testNowNs = 0;

inline std::int64_t TestNow()
{
    return testNowNs;
}

inline void AdvanceClock(int milliseconds)
{
    testNowNs += std::int64_t { milliseconds } * 1'000'000;
}

} // namespace zomka::test
