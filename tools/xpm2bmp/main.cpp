// Turns the XPM art sources into the bitmap and icon files the program embeds.
//   xpm2bmp bitmap <out.bmp> <in.xpm>
//   xpm2bmp icon <out.ico> <in.xpm>
//   xpm2bmp marcher-sheet|ghost-sheet <out.bmp> <pose.xpm>...   (poses column by column)
#include "bitmap_writer.h"
#include "sprite_sheet.h"
#include "xpm_reader.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zomka;

// Binary mode keeps Windows from turning a 0x0A byte of the picture into two bytes.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one test covers both opening and
    // writing.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Null for any other kind, which is how main tells sheets from single pictures.
const SheetGrid* GridNamed(const std::string& kind)
{
    if (kind == "marcher-sheet")
        return &MarcherSheet;
    if (kind == "ghost-sheet")
        return &GhostSheet;
    return nullptr;
}

int Usage()
{
    std::cerr << "usage: xpm2bmp bitmap|icon <out> <in.xpm>\n"
                 "       xpm2bmp marcher-sheet|ghost-sheet <out.bmp> <pose.xpm>...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Without the program's name: args[0] is the kind, args[1] the output, args[2] the first
    // source.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const SheetGrid* grid = args.empty() ? nullptr : GridNamed(args[0]);
        if (args.size() == 3 && args[0] == "bitmap") {
            // The source is read and encoded before WriteFile opens the output, so a bad source
            // leaves an existing file untouched.
            WriteFile(args[1], EncodeBitmap(ReadXpmFile(args[2])));
        } else if (args.size() == 3 && args[0] == "icon") {
            const PaletteImage icon = ReadXpmFile(args[2]);
            if (icon.width != 32 || icon.height != 32)
                throw std::invalid_argument(args[2] + ": icons are 32 x 32");
            WriteFile(args[1], EncodeIcon(icon));
        } else if (grid && args.size() >= 3) {
            std::vector<PaletteImage> poses;
            // Order matters here; BuildSpriteSheet checks the number of poses and their size.
            for (std::size_t i = 2; i < args.size(); ++i)
                poses.push_back(ReadXpmFile(args[i]));
            WriteFile(args[1], EncodeBitmap(BuildSpriteSheet(*grid, poses)));
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        // Ends with 1 for a failed conversion; Usage gives 2 for a bad command line.
        std::cerr << "xpm2bmp: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
