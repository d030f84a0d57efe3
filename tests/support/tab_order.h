#pragma once
// A design's controls by their tab indices, those without one first.
#include "core/resources/design.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zomka::test {

template <std::size_t N>
std::vector<const ControlDesign*> InTabOrder(const ControlTable<N>& table)
{
    std::vector<const ControlDesign*> controls;
    for (const ControlDesign& control : table)
        controls.push_back(&control);
    std::ranges::stable_sort(controls, {}, [](const ControlDesign* c) { return c->tabIndex.value_or(-1); });
    return controls;
}

} // namespace zomka::test
