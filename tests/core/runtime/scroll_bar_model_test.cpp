/*
 * Checks, one table row at a time, how a scroll bar answers a request: the value it ends on, held
 * between Min and Max, and the event it reports. Steps and set values report Change only when the
 * value moves, while dragging and letting go report theirs regardless.
 */
#include "core/runtime/scroll_bar_model.h"

#include <gtest/gtest.h>

#include <string>

namespace zomka {
namespace {

using enum ScrollRequest;

struct Case {
    const char* what;
    int from;
    ScrollRequest request;
    // The value asked for in Track, Release and Set rows; the others pass 0.
    int position;
    int value;
    ScrollEvent event;
};

// A bar from 10 to 20 whose steps differ, so that each request shows which it takes.
constexpr ScrollBarModel Bar { .Min = 10, .Max = 20, .SmallChange = 1, .LargeChange = 3 };

TEST(ScrollBarModel, EachRequestMovesTheValueWithinTheRangeAndRaisesItsEvent)
{
    // The move is judged after the limits apply: PageRight from 19 aims at 22, ends on 20 and is a
    // Change, while Set to -5 from 10 ends on 10, where it began, and is NoEvent.
    const Case cases[] = {
        { "an arrow steps by SmallChange", 15, LineLeft, 0, 14, ScrollEvent::Change },
        { "", 15, LineRight, 0, 16, ScrollEvent::Change },
        { "the trough steps by LargeChange", 15, PageLeft, 0, 12, ScrollEvent::Change },
        { "", 15, PageRight, 0, 18, ScrollEvent::Change },
        { "a page stops at the end", 19, PageRight, 0, 20, ScrollEvent::Change },
        { "", 11, PageLeft, 0, 10, ScrollEvent::Change },
        { "a step at the end raises nothing", 10, LineLeft, 0, 10, ScrollEvent::NoEvent },
        { "", 20, LineRight, 0, 20, ScrollEvent::NoEvent },
        { "", 20, PageRight, 0, 20, ScrollEvent::NoEvent },
        { "Home and End", 15, ToMin, 0, 10, ScrollEvent::Change },
        { "", 15, ToMax, 0, 20, ScrollEvent::Change },
        { "", 20, ToMax, 0, 20, ScrollEvent::NoEvent },
        { "a dragged thumb scrolls, moved or not", 15, Track, 17, 17, ScrollEvent::Scroll },
        { "", 15, Track, 15, 15, ScrollEvent::Scroll },
        { "", 15, Track, 99, 20, ScrollEvent::Scroll },
        { "a thumb let go changes, moved or not", 17, Release, 17, 17, ScrollEvent::Change },
        { "", 17, Release, 3, 10, ScrollEvent::Change },
        { "a value set changes when it moves", 15, Set, 12, 12, ScrollEvent::Change },
        { "", 15, Set, 15, 15, ScrollEvent::NoEvent },
        { "", 15, Set, 300, 20, ScrollEvent::Change },
        { "", 10, Set, -5, 10, ScrollEvent::NoEvent },
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, its start written straight into Value, so that no row depends
        // on the one before and the setup asks for no event.
        ScrollBarModel bar = Bar;
        bar.Value = c.from;
        const ScrollEvent event = bar.Answer(c.request, c.position);
        const std::string trace = std::string(c.what) + " from " + std::to_string(c.from) + ", request "
            + std::to_string(int(c.request)) + " at " + std::to_string(c.position);
        EXPECT_EQ(bar.Value, c.value) << trace;
        EXPECT_EQ(event, c.event) << trace;
    }
}

} // namespace
} // namespace zomka
