/*
 * Starts with an all-black mask and whitens what a flood through black pixels reaches from the
 * pose's edges.
 */
#include "figure_mask.h"

#include <utility>
#include <vector>

namespace zomka {

PaletteImage FigureMask(const PaletteImage& pose)
{
    PaletteImage mask(pose.width, pose.height, Black);
    std::vector<std::pair<int, int>> pending;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= pose.width || y >= pose.height)
            return;
        // White in the mask also marks a pixel as visited, so none is pushed twice and the flood
        // ends. The bounds test comes first because at() has none.
        if (pose.at(x, y) != Black || mask.at(x, y) == White)
            return;
        mask.set(x, y, White);
        pending.emplace_back(x, y);
    };

    for (int x = 0; x < pose.width; ++x) {
        reach(x, 0);
        reach(x, pose.height - 1);
    }
    for (int y = 0; y < pose.height; ++y) {
        reach(0, y);
        reach(pose.width - 1, y);
    }
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        reach(x + 1, y);
        reach(x - 1, y);
        reach(x, y + 1);
        reach(x, y - 1);
    }
    return mask;
}

} // namespace zomka
