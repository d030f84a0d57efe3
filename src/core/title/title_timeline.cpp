#include "title_timeline.h"

namespace zomka {

TitleAction TitleTimeline::Tick()
{
    if (titleDone_)
        return { .unload = true };

    TitleAction action;
    ++titleStep_;
    action.reveal = titleStep_;
    if (titleStep_ >= 3)
        action.interval = QuickFrameInterval;
    // The last frame is held longer; it replaces the 550 ms set just above.
    if (titleStep_ == LastFrameIndex) {
        action.interval = LastFrameHoldInterval;
        titleDone_ = true;
    }
    return action;
}

} // namespace zomka
