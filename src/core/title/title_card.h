#pragma once
// The title card's pixels, the same on every front end: title2's picture
// with the somersault frames its session shows over it, each pixel a block of
// scale x scale. A front end shows the card where its layout says.
#include "core/runtime/surface.h"
#include "title_place.h"
#include "title_session.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zomka {

// The picture and the frames at their own sizes, borrowed while the card is made.
struct TitlePictures {
    Surface picture;
    std::array<Surface, TitleFrameCount> frames;
};

class TitleCard {
public:
    TitleCard(const TitlePictures& pictures, const TitleLayout& layout, int scale);

    // The whole card anew: the picture, then each frame the session shows
    // over those with lower indices, each within its image's rectangle.
    void Paint(const TitleSession& session);

    const Surface& pixels() const { return card_; }
    const TitleLayout& layout() const { return layout_; }

private:
    struct Scaled {
        std::vector<std::uint32_t> bits;
        Surface surface;
    };
    static Scaled ScaledUp(const Surface& picture, int scale);

    TitleLayout layout_;
    Scaled picture_;
    std::array<Scaled, TitleFrameCount> frames_;
    std::vector<std::uint32_t> bits_;
    Surface card_;
};

} // namespace zomka
