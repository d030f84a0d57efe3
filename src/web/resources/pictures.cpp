/*
 * Turns embedded bitmaps into canvas pixels when a picture is first asked for, and keeps the
 * result for later calls. PictureOf tries its cache, then finds the file by name and has it
 * decoded straight from the bytes.
 */
#include "pictures.h"

#include "embedded_files.h"

#include "core/resources/picture_files.h"

#include <map>
#include <string_view>

namespace zomka {
namespace {

std::uint32_t Little(std::span<const unsigned char> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    // Starts at the highest byte, so 28 00 00 00 (hex) gives 40.
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

// The build's own files: uncompressed, 4 bits per pixel, rows bottom-up, the
// palette right after the info header.
PagePicture Decode(std::span<const unsigned char> bmp)
{
    PagePicture picture;
    picture.width = static_cast<int>(Little(bmp, 18, 4));
    picture.height = static_cast<int>(Little(bmp, 22, 4));
    // The info header begins at byte 14 with its own size: 14 + 40 puts the palette at 54.
    const std::size_t palette = 14 + Little(bmp, 14, 4);
    const std::size_t rows = Little(bmp, 10, 4);
    // Rows are padded to whole 32-bit words: 33 pixels need 132 bits, so 20 bytes.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 4 + 31) / 32 * 4;
    picture.bits.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = rows + static_cast<std::size_t>(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char pair = bmp[row + x / 2];
            // The left pixel is the high half: 0x3A gives entry 3, then 10.
            const std::size_t entry = palette + 4 * static_cast<std::size_t>(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
            const auto blue = static_cast<int>(bmp[entry]), green = static_cast<int>(bmp[entry + 1]),
                       red = static_cast<int>(bmp[entry + 2]);
            picture.bits[static_cast<std::size_t>(y) * picture.width + x] = CanvasPixel(RGB(red, green, blue));
        }
    }
    return picture;
}

std::span<const unsigned char> FileNamed(std::string_view name)
{
    for (std::size_t i = 0; i < EmbeddedFileCount; ++i) {
        if (EmbeddedFiles[i].name == name)
            return EmbeddedFiles[i].bytes;
    }
    return {};
}

} // namespace

const PagePicture& PictureOf(Picture picture)
{
    static std::map<Picture, PagePicture> decoded;
    const auto found = decoded.find(picture);
    if (found != decoded.end())
        return found->second;
    // Stored before the lookup, so an icon or absent file stays cached as empty. Map nodes never
    // move, so earlier references survive later insertions.
    PagePicture& made = decoded[picture];
    const std::span<const unsigned char> file = FileNamed(PictureFileName(picture));
    if (!file.empty() && !IsIcon(picture))
        made = Decode(file);
    return made;
}

} // namespace zomka
