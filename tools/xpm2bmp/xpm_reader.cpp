/*
 * Reads XPM text into a palette image, accepting only the fixed symbols and colours of the legend.
 * ParseXpm takes the quoted strings in order: the first gives the sizes, the next ones declare the
 * colours, the rest are the pixel rows. Each declared symbol is checked against the legend and
 * entered in a table, which then turns the rows into palette indices. Whatever does not fit throws
 * XpmError, so no half-read picture is returned.
 */
#include "xpm_reader.h"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace zomka {
namespace {

struct LegendEntry {
    char symbol;
    const char* colour;
    PaletteIndex index;
};

// Colours are in capitals because LegendIndex raises the file's colour to capitals before it
// compares.
constexpr std::array<LegendEntry, 9> Legend = { {
    { '.', "#000000", Black },
    { 'w', "#FFFFFF", White },
    { 'l', "#C0C0C0", LightGrey },
    { 'd', "#808080", DarkGrey },
    { 'r', "#FF0000", Red },
    { 'm', "#FF00FF", Magenta },
    { 'b', "#0000FF", Blue },
    { 'g', "#008000", DarkGreen },
    { 'c', "#00FFFF", Cyan },
} };

// The quoted strings of the file, in order; comments are skipped.
std::vector<std::string> QuotedStrings(const std::string& text)
{
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                throw XpmError("unterminated comment");
            i = end + 1;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos)
                throw XpmError("unterminated string");
            strings.push_back(text.substr(i + 1, end - i - 1));
            // Stays on the closing quote, so the loop does not take it for the start of another
            // string.
            i = end;
        }
    }
    return strings;
}

PaletteIndex LegendIndex(const std::string& colourLine)
{
    // Drops the symbol first, since it may itself be any character: "w c #ffffff" leaves "c" and
    // "#ffffff". The line must not be empty, which ParseXpm checks.
    std::istringstream in(colourLine.substr(1));
    std::string key, colour;
    in >> key >> colour;
    for (char& ch : colour)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const LegendEntry& entry : Legend) {
        if (entry.symbol == colourLine[0]) {
            if (key != "c" || colour != entry.colour)
                throw XpmError("colour line does not match the legend: " + colourLine);
            return entry.index;
        }
    }
    throw XpmError("symbol not in the legend: " + colourLine);
}

} // namespace

PaletteImage ParseXpm(const std::string& text)
{
    const std::vector<std::string> strings = QuotedStrings(text);
    if (strings.empty())
        throw XpmError("no XPM values");
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    std::istringstream values(strings[0]);
    if (!(values >> width >> height >> colours >> charsPerPixel) || width <= 0 || height <= 0)
        throw XpmError("bad XPM values: " + strings[0]);
    if (charsPerPixel != 1)
        throw XpmError("art sources use one character per pixel");
    // One line of sizes, then colours, then rows: 5 colours and 32 rows make 38 strings. The
    // indexing below relies on this count.
    if (strings.size() != static_cast<std::size_t>(1 + colours + height))
        throw XpmError("wrong number of colour and pixel rows");

    std::array<int, 256> indexOf;
    // -1 marks a symbol that no colour line declared.
    indexOf.fill(-1);
    for (int i = 0; i < colours; ++i) {
        const std::string& line = strings[1 + i];
        if (line.empty())
            throw XpmError("empty colour line");
        indexOf[static_cast<unsigned char>(line[0])] = LegendIndex(line);
    }

    PaletteImage image(width, height, Black);
    for (int y = 0; y < height; ++y) {
        const std::string& row = strings[1 + colours + y];
        if (row.size() != static_cast<std::size_t>(width))
            throw XpmError("row " + std::to_string(y) + " is not " + std::to_string(width) + " wide");
        for (int x = 0; x < width; ++x) {
            // The cast keeps a character above 127 from becoming a negative position in the table.
            const int index = indexOf[static_cast<unsigned char>(row[x])];
            if (index < 0)
                throw XpmError("undeclared symbol in row " + std::to_string(y));
            image.set(x, y, static_cast<std::uint8_t>(index));
        }
    }
    return image;
}

PaletteImage ReadXpmFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw XpmError("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    // Adds the path to parsing errors; the failed open above names it already and stays outside
    // the try.
    try {
        return ParseXpm(text.str());
    } catch (const XpmError& e) {
        throw XpmError(path + ": " + e.what());
    }
}

} // namespace zomka
