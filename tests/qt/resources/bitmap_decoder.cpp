/*
 * Decodes bitmap and icon files held in memory into palette images, throwing BadPicture at the
 * first field that differs from the one accepted layout. DecodeBitmap and DecodeIcon check their
 * own file headers, then hand the shared part to ReadDib, which returns the image and the offset
 * where its rows end. The callers use that offset to prove that nothing is missing or left over.
 * ByteReader takes fields strictly in file order, so even ignored fields must be read to reach the
 * next one.
 */
#include "bitmap_decoder.h"

#include "core/runtime/standard_palette.h"

#include <cstdint>

namespace zomka::test {
namespace {

class ByteReader {
public:
    ByteReader(const std::string& bytes, std::size_t offset)
        : bytes_(bytes)
        , at_(offset)
    {
    }

    // Every wider read goes through here, so this one bounds check covers them all. The unsigned
    // char cast stops bytes from 0x80 up from being sign-extended.
    std::uint32_t u8()
    {
        if (at_ >= bytes_.size())
            throw BadPicture("file ends early");
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    std::uint32_t u16()
    {
        // The low half is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated.
        const std::uint32_t low = u8();
        return low | u8() << 8;
    }
    std::uint32_t u32()
    {
        const std::uint32_t low = u16();
        return low | u16() << 16;
    }
    std::size_t offset() const { return at_; }

private:
    // Held by reference, so the string must outlive the reader.
    const std::string& bytes_;
    std::size_t at_;
};

void Expect(bool ok, const std::string& what)
{
    if (!ok)
        throw BadPicture(what);
}

std::uint32_t RowBytes(std::uint32_t width, std::uint32_t bits)
{
    // Rows are padded to whole 32-bit units: 3 pixels of 4 bits are 12 bits, (12 + 31) / 32 = 1
    // unit, hence 4 bytes.
    return (width * bits + 31) / 32 * 4;
}

struct Dib {
    PaletteImage image;
    std::size_t end = 0; // offset just past the pixel rows
};

// BITMAPINFOHEADER, palette and 4-bit rows; `heightFactor` is 2 for icons,
// whose header height counts the AND mask too.
Dib ReadDib(const std::string& bytes, std::size_t offset, std::uint32_t heightFactor)
{
    ByteReader in(bytes, offset);
    Expect(in.u32() == 40, "info header is not a BITMAPINFOHEADER");
    const std::uint32_t width = in.u32();
    const std::uint32_t headerHeight = in.u32();
    // The upper limits also keep the row size and offset arithmetic below far from overflow.
    Expect(width > 0 && width < 4096 && headerHeight > 0 && headerHeight < 4096, "implausible size");
    Expect(headerHeight % heightFactor == 0, "icon height does not count the mask");
    const std::uint32_t height = headerHeight / heightFactor;
    Expect(in.u16() == 1, "planes is not 1");
    Expect(in.u16() == 4, "not 4 bits per pixel");
    Expect(in.u32() == 0, "compressed (not BI_RGB)");
    in.u32(); // image size
    in.u32();
    in.u32();
    const std::uint32_t coloursUsed = in.u32();
    // Zero stands for the full palette of the bit depth, which is 16 entries at 4 bits.
    Expect(coloursUsed == 0 || coloursUsed == 16, "palette is not 16 colours");
    in.u32();
    for (COLORREF colour : StandardPalette16) {
        // Entries are stored blue first. Each declarator is evaluated before the next, so the four
        // reads keep file order.
        const std::uint32_t b = in.u8(), g = in.u8(), r = in.u8(), reserved = in.u8();
        Expect(RGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)) == colour && reserved == 0,
            "palette differs from the standard palette");
    }

    Dib dib;
    dib.image = PaletteImage(static_cast<int>(width), static_cast<int>(height), 0);
    const std::size_t rows = in.offset();
    const std::uint32_t stride = RowBytes(width, 4);
    dib.end = rows + static_cast<std::size_t>(stride) * height;
    // This must come before the loop, which indexes the string directly without ByteReader's
    // check.
    Expect(bytes.size() >= dib.end, "pixel rows are cut short");
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::size_t start = rows + static_cast<std::size_t>(row) * stride;
        const int y = static_cast<int>(height - 1 - row); // bottom-up
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto byte = static_cast<unsigned char>(bytes[start + x / 2]);
            // The left pixel of each pair is in the high half of the byte: 0x9C gives 9, then 12.
            dib.image.set(static_cast<int>(x), y, static_cast<std::uint8_t>(x % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
    }
    return dib;
}

} // namespace

PaletteImage DecodeBitmap(const std::string& bytes)
{
    ByteReader in(bytes, 0);
    Expect(in.u8() == 'B' && in.u8() == 'M', "no BM signature");
    Expect(in.u32() == bytes.size(), "file size field is wrong");
    in.u32();
    const std::uint32_t pixelOffset = in.u32();
    // 14 bytes of file header, 40 of info header and 16 palette entries of 4 bytes put the pixels
    // at 118.
    Expect(pixelOffset == 14 + 40 + 16 * 4, "pixels do not follow the palette");
    Dib dib = ReadDib(bytes, 14, 1);
    Expect(dib.end == bytes.size(), "trailing bytes after the pixel rows");
    return dib.image;
}

DecodedIcon DecodeIcon(const std::string& bytes)
{
    ByteReader in(bytes, 0);
    Expect(in.u16() == 0 && in.u16() == 1, "not an icon file");
    Expect(in.u16() == 1, "not exactly one image");
    const std::uint32_t width = in.u8(), height = in.u8(), colours = in.u8();
    in.u8();
    Expect(colours == 16, "directory entry is not 16 colours");
    Expect(in.u16() == 1 && in.u16() == 4, "directory entry is not 1 plane of 4 bits");
    const std::uint32_t size = in.u32(), offset = in.u32();
    Expect(offset + size == bytes.size(), "image does not fill the rest of the file");

    Dib dib = ReadDib(bytes, offset, 2);
    // The directory holds each side in one byte. A stored 0 can never match, as ReadDib refuses
    // empty images.
    Expect(
        static_cast<std::uint32_t>(dib.image.width) == width && static_cast<std::uint32_t>(dib.image.height) == height,
        "directory size differs from the image's");
    // Mask rows have one bit per pixel and the same padding: 32 x 32 needs 4 bytes per row, 128 in
    // all.
    const std::size_t maskBytes = static_cast<std::size_t>(RowBytes(width, 1)) * height;
    Expect(dib.end + maskBytes == bytes.size(), "AND mask missing or followed by junk");
    DecodedIcon icon { dib.image, true };
    // Whole bytes are compared, so a bit set in the row padding also clears the flag.
    for (std::size_t i = dib.end; i < bytes.size(); ++i)
        icon.opaque = icon.opaque && bytes[i] == 0;
    return icon;
}

} // namespace zomka::test
