/*
 * Encodes a palette image as the bytes of a 4-bit bitmap or a one-picture icon. Both encoders
 * write their own file header into a byte buffer and then let WriteDib append the info header,
 * palette and rows. The headers state sizes and offsets before the data is there, so these are
 * worked out ahead from the same constants and RowBytes, and must change together with what
 * WriteDib writes.
 */
#include "bitmap_writer.h"

#include "core/runtime/standard_palette.h"

#include <cstdint>

namespace zomka {
namespace {

constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 16 * 4;

class ByteWriter {
public:
    // Keeps the low 8 bits only. The wider writers build on this, low byte first: u16(0x1234)
    // gives 34 12.
    void u8(std::uint32_t v) { bytes_.push_back(static_cast<char>(v & 0xFF)); }
    void u16(std::uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(v);
        u16(v >> 16);
    }
    void zeros(std::size_t n) { bytes_.append(n, '\0'); }
    // Empties the writer into the result, so it comes last.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Rows of 1-bit or 4-bit pixels are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel)
{
    // A row 33 pixels wide at 4 bits has 132 bits: (132 + 31) / 32 is 5 words, 20 bytes.
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// BITMAPINFOHEADER, palette and the pixel rows; for icons an all-zero AND
// mask follows, and the header counts both halves in its height.
void WriteDib(ByteWriter& out, const PaletteImage& image, bool withIconMask)
{
    const std::uint32_t pixelBytes = RowBytes(image.width, 4) * image.height;
    const std::uint32_t maskBytes = withIconMask ? RowBytes(image.width, 1) * image.height : 0;
    out.u32(InfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(image.width));
    out.u32(static_cast<std::uint32_t>(withIconMask ? 2 * image.height : image.height));
    out.u16(1); // planes
    out.u16(4); // bits per pixel
    out.u32(0); // BI_RGB
    out.u32(pixelBytes + maskBytes);
    out.u32(0); // no preferred resolution
    out.u32(0);
    out.u32(16); // colours used
    out.u32(0);  // all important
    for (COLORREF colour : StandardPalette16) {
        // A palette entry is stored blue, green, red, then a zero byte.
        out.u8(static_cast<std::uint32_t>(GetBValue(colour)));
        out.u8(static_cast<std::uint32_t>(GetGValue(colour)));
        out.u8(static_cast<std::uint32_t>(GetRValue(colour)));
        out.u8(0);
    }
    // For width 33 the pixels fill 17 of the row's 20 bytes, which leaves 3.
    const std::uint32_t padding = RowBytes(image.width, 4) - static_cast<std::uint32_t>((image.width + 1) / 2);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; x += 2) {
            // The left pixel goes in the high half of the byte: 12 and 15 give 0xCF. An odd width
            // leaves the last low half 0. Indices must stay below 16, or the right one spills into
            // the left.
            const std::uint32_t right = x + 1 < image.width ? image.at(x + 1, y) : 0;
            out.u8(static_cast<std::uint32_t>(image.at(x, y)) << 4 | right);
        }
        out.zeros(padding);
    }
    out.zeros(maskBytes);
}

} // namespace

std::string EncodeBitmap(const PaletteImage& image)
{
    constexpr std::uint32_t FileHeaderSize = 14;
    const std::uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;
    const std::uint32_t fileSize = pixelOffset + RowBytes(image.width, 4) * image.height;
    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(fileSize);
    out.u32(0); // reserved
    out.u32(pixelOffset);
    WriteDib(out, image, false);
    return out.take();
}

std::string EncodeIcon(const PaletteImage& image)
{
    constexpr std::uint32_t DirectorySize = 6 + 16;
    // For 32 x 32: 40 + 64 + 512 for the pixels + 128 for the mask = 744.
    const std::uint32_t imageBytes = InfoHeaderSize + PaletteSize + RowBytes(image.width, 4) * image.height
        + RowBytes(image.width, 1) * image.height;
    ByteWriter out;
    out.u16(0); // reserved
    out.u16(1); // icon
    out.u16(1); // one image
    out.u8(static_cast<std::uint32_t>(image.width));
    out.u8(static_cast<std::uint32_t>(image.height));
    out.u8(16); // colours
    out.u8(0);
    out.u16(1); // planes
    out.u16(4); // bits per pixel
    out.u32(imageBytes);
    out.u32(DirectorySize);
    WriteDib(out, image, true);
    return out.take();
}

} // namespace zomka
