#pragma once
// The saver balances the cursor's display count itself: hidden once at start,
// shown again at the end, whatever the count was before. `showCursor` is
// ShowCursor or a stand-in with the same contract.
namespace zomka {

// Calls showCursor(false) until the count it returns is 0 or less (at least once).
template <typename ShowCursorFn>
int HideCursorLoop(ShowCursorFn showCursor)
{
    int count;
    do
        count = showCursor(false);
    while (count > 0);
    return count;
}

// Calls showCursor(true) until the count it returns is above 0 (at least once).
template <typename ShowCursorFn>
int ShowCursorLoop(ShowCursorFn showCursor)
{
    int count;
    do
        count = showCursor(true);
    while (count <= 0);
    return count;
}

} // namespace zomka
