#pragma once
// A horizontal scroll bar of the forms run time as it behaves, whatever draws
// it: where each request of the user's or the program's takes its value, and
// which of its two events that raises. Each front end's bar hands its arrows,
// trough clicks, keys and thumb here, and shows the value it gets back.

namespace zomka {

enum class ScrollRequest {
    LineLeft, // an arrow: by SmallChange
    LineRight,
    PageLeft, // the trough beside the thumb: by LargeChange
    PageRight,
    ToMin, // Home and End
    ToMax,
    Track, // the thumb dragged to a position
    Release, // the thumb let go at a position
    Set, // the program sets the value
};

// Change when the value moves by a step or is set, and whenever the thumb is
// let go; Scroll at every position of a dragged thumb; none for a step or a
// setting that leaves the value where it was.
enum class ScrollEvent { NoEvent, Change, Scroll };

// The keys a focused bar answers: Right and Down make it larger, Left and Up
// smaller, Page Down and Page Up by a page, End and Home go to the ends.
enum class ScrollKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

ScrollRequest RequestForKey(ScrollKey key);

struct ScrollBarModel {
    int Min = 0;
    int Max = 32767;
    // The forms run time's steps, which the dialog's design keeps.
    int SmallChange = 1;
    int LargeChange = 1;
    int Value = 0;

    // Moves Value, within the range, as the bar answers `request`, and tells
    // which event that raises. `position` is the thumb's for Track and
    // Release, and the value set for Set.
    ScrollEvent Answer(ScrollRequest request, int position = 0);
};

} // namespace zomka
