#include "saver_input.h"

#include "core/runtime/rounding.h"

#include <cstdlib>

namespace zomka {
namespace {

// A resting mouse's jitter of a pixel either way never spans more than this,
// however long it goes on; a one-pixel jolt of the desk leaves the saver running.
constexpr int Tolerance = 2;

// The span of time a move is measured over. A tenth of a second is about the
// length of a gentle nudge: any move faster than 20 of the saver's pixels a
// second, a slow crawl, spans more than the tolerance within it, whether the
// mouse reports every millisecond or every 25; a resting mouse's drift of a
// pixel now and then never adds up within it. It is not the tick, which the
// settings make anything from 1 ms to a second.
constexpr std::int64_t WindowNs = 100'000'000;

} // namespace

bool SaverInput::Form_MouseMove(double X, double Y, std::int64_t nowNs)
{
    const double x = X / scale_;
    const double y = Y / scale_;
    while (held_.size() > 1 && held_[1].sinceNs <= nowNs - WindowNs)
        held_.pop_front();
    for (const Place& place : held_) {
        if (std::abs(x - place.x) > Tolerance || std::abs(y - place.y) > Tolerance)
            return true;
    }
    const Place here { nowNs, NearestInt16(x), NearestInt16(y) };
    if (held_.empty() || here.x != held_.back().x || here.y != held_.back().y)
        held_.push_back(here);
    return false;
}

} // namespace zomka
