#pragma once
// The saver's input: what ends it, whatever toolkit delivers the events.
// Each handler says whether the saver ends.
#include <cstdint>

namespace zomka {

class SaverInput {
public:
    bool Form_KeyDown() { return true; }
    bool Form_MouseDown() { return true; }

    // X and Y in the form's own pixels. The first move only records where the
    // pointer is; a later one ends the saver when it lies more than two
    // pixels from the last recorded place.
    bool Form_MouseMove(double X, double Y);

private:
    bool MouseSeen = false;
    std::int16_t LastMouseX = 0;
    std::int16_t LastMouseY = 0;
};

} // namespace zomka
