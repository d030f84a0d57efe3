#pragma once
// The title card's procedures: its timer reveals the somersault's frames one
// by one and finally unloads the form. They know no toolkit; each toolkit's
// title window implements the controls and wires its timer here.
#include "core/runtime/form_controls.h"
#include "title_timeline.h"

#include <array>

namespace zomka {

struct Title2ControlSet {
    FormControl& Me;
    TimerControl& Timer1;
    std::array<ImageControl*, LastFrameIndex + 1> Image1; // element 0 is shown from the start
};

class title2 {
public:
    explicit title2(const Title2ControlSet& controls)
        : c(controls)
    {
    }

    void Timer1_Timer();

private:
    Title2ControlSet c;
    TitleTimeline timeline_;
};

} // namespace zomka
