/*
 * Turns a key into a scroll request, and a request into a new clamped value plus the event it
 * raises; the only state is the model's own Value.
 */
#include "scroll_bar_model.h"

#include <algorithm>

namespace zomka {

ScrollRequest RequestForKey(ScrollKey key)
{
    switch (key) {
    case ScrollKey::Left:
    case ScrollKey::Up:
        return ScrollRequest::LineLeft;
    case ScrollKey::Right:
    case ScrollKey::Down:
        return ScrollRequest::LineRight;
    case ScrollKey::PageUp:
        return ScrollRequest::PageLeft;
    case ScrollKey::PageDown:
        return ScrollRequest::PageRight;
    case ScrollKey::Home:
        return ScrollRequest::ToMin;
    // End leaves the switch for the return below it, so every path returns a request.
    case ScrollKey::End:
        break;
    }
    return ScrollRequest::ToMax;
}

ScrollEvent ScrollBarModel::Answer(ScrollRequest request, int position)
{
    int target = Value;
    switch (request) {
    case ScrollRequest::LineLeft:
        target = Value - SmallChange;
        break;
    case ScrollRequest::LineRight:
        target = Value + SmallChange;
        break;
    case ScrollRequest::PageLeft:
        target = Value - LargeChange;
        break;
    case ScrollRequest::PageRight:
        target = Value + LargeChange;
        break;
    case ScrollRequest::ToMin:
        target = Min;
        break;
    case ScrollRequest::ToMax:
        target = Max;
        break;
    case ScrollRequest::Track:
    case ScrollRequest::Release:
    case ScrollRequest::Set:
        target = position;
        break;
    }
    const int before = Value;
    // Min must not exceed Max, as std::clamp requires. With the default range, a page of 100 from
    // 32700 aims at 32800 and stops at 32767.
    Value = std::clamp(target, Min, Max);
    if (request == ScrollRequest::Track)
        return ScrollEvent::Scroll;
    // Tracking has usually moved Value here already, so comparing with `before` would lose this
    // Change.
    if (request == ScrollRequest::Release)
        return ScrollEvent::Change;
    // Compared after clamping: LineLeft at Min 0 aims at -1, lands on 0 and raises nothing.
    return Value == before ? ScrollEvent::NoEvent : ScrollEvent::Change;
}

} // namespace zomka
