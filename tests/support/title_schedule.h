#pragma once
// The title's run with no key pressed, tick by tick. Every layer of the title
// (its timer's rule, its procedures over controls, its session by the clock,
// each toolkit's window) is stepped through this one table.
namespace zomka::test {

struct TitleTick {
    int ms;            // since the form loaded: each interval counts from the tick that set it
    int topFrame;      // the frame on top afterwards, every lower one shown with it
    int intervalAfter; // Timer1's, ms
    bool unloads;
};

inline constexpr TitleTick TitleSchedule[] = {
    { 1500, 1, 1500, false },
    { 3000, 2, 1500, false },
    { 4500, 3, 550, false },
    { 5050, 4, 1200, false }, // 550 ms is set first, then 1200 ms, in the same tick
    { 6250, 4, 1200, true },
};

} // namespace zomka::test
