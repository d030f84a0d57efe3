#pragma once
// The pictures of the program's resources as our surfaces' pixels, and the
// ones a run draws from.
#include "core/startup/run/saver_run.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

namespace zomka {

// A BITMAP resource's pixels, 0xFFRRGGBB: exact, so that masked copies give
// the picture's own colours.
struct ResourcePixels {
    std::vector<std::uint32_t> bits;
    int width = 0;
    int height = 0;

    Surface view() { return { bits.data(), width, height, width }; }
};

// Empty (no bits) when `module` has no such bitmap.
ResourcePixels LoadResourcePixels(HMODULE module, int id);

// The resource id of a picture of the designs; 0 for one the program does not hold.
int ResourceIdOf(Picture picture);

// The pictures a run draws from, kept for it. Empty when a picture is missing.
class RunResources {
public:
    explicit RunResources(HMODULE module);
    bool loaded() const { return loaded_; }
    const RunPictures& pictures() const { return pictures_; }

private:
    std::map<Picture, ResourcePixels> pixels_;
    bool loaded_ = true;
    RunPictures pictures_;
};

} // namespace zomka
