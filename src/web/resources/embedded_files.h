#pragma once
// Files the build puts into the page's code (the pictures), by file name.
#include <cstddef>
#include <span>
#include <string_view>

namespace zomka {

struct EmbeddedFile {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

extern const EmbeddedFile EmbeddedFiles[];
extern const std::size_t EmbeddedFileCount;

} // namespace zomka
