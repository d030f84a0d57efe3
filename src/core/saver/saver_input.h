#pragma once
// The saver's input: what ends it, whatever toolkit delivers the events.
// Each handler says whether the saver ends.
#include <cstdint>
#include <deque>

namespace zomka {

class SaverInput {
public:
    // `scale`: device pixels per pixel of the saver's own.
    explicit SaverInput(int scale = 1)
        : scale_(scale)
    {
    }

    bool Form_KeyDown() { return true; }
    bool Form_MouseDown() { return true; }

    // X and Y in device pixels, `nowNs` when the pointer got there, on a
    // monotonic clock (MonotonicNowNs). The first move only records the place; a
    // later one ends the saver when it lies more than two of the saver's own
    // pixels from a place the pointer held within the last tenth of a second.
    bool Form_MouseMove(double X, double Y, std::int64_t nowNs);

private:
    struct Place {
        std::int64_t sinceNs;
        std::int16_t x, y;
    };
    int scale_;
    std::deque<Place> held_; // oldest first: the first one held when the window began
};

} // namespace zomka
