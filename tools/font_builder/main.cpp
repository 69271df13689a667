// tw_font_builder: turns the font's glyph grids into the atlas and code-point table the text renderer draws from.
#include "font_source.h"
#include "render/sprites/sheet_image.h"
#include "support/error_chain.h"
#include "support/file_io.h"
#include "support/json_text.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

// Reads the glyph grids into a map ordered by code point, then walks that map once, so a glyph's
// place in the walk fixes both its atlas cell and its table entry. Set bits are painted into the
// image while the same coordinates go into the JSON, which keeps the two in step. Both files are
// written after the walk, and an exception on the way becomes a message and exit code 1.
constexpr int glyphSize = 8;
constexpr int columns = 16;

// Splits the code into six-bit groups behind a lead byte that tells the length. U+00A3 takes the
// two-byte branch: 0xA3 >> 6 is 2, giving 0xC2, and the low six bits 0x23 give 0xA3.
std::string utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

// Ink is opaque white; pixels never inked keep the zeroed buffer's transparent black.
void ink(tw::sprites::RgbaImage& image, int x, int y) {
    auto* p = image.at(x, y);
    p[0] = p[1] = p[2] = p[3] = 255;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the font atlas and its code-point table from the glyph grids"};
    std::string source;
    std::string atlasPath;
    std::string tablePath;
    app.add_option("--source", source, "the glyph grid file")->required();
    app.add_option("--atlas", atlasPath, "the atlas PNG to write")->required();
    app.add_option("--table", tablePath, "the code-point table JSON to write")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        auto glyphs = tw::font::parseFontSource(tw::readFile(source));
        // Single-height glyphs fill the top rows of the atlas in code-point order; below them the same glyphs
        // drawn twice as tall (each row doubled), for double-height text.
        int rows = (int(glyphs.size()) + columns - 1) / columns;
        // Rows round up, so 95 glyphs need (95 + 15) / 16 = 6 rows. The height is three times that
        // band, one part single and two parts double: 6 * 8 * 3 = 144 pixels.
        tw::sprites::RgbaImage atlas{
            columns * glyphSize, rows * glyphSize * 3,
            std::vector<std::uint8_t>(std::size_t(columns) * glyphSize * rows * glyphSize * 3 * 4)};
        tw::Json table = {{"family", "TibbitWendle"},
                          {"glyphWidth", glyphSize},
                          {"glyphHeight", glyphSize},
                          {"advance", glyphSize},
                          {"baseline", 7},
                          {"doubleHeightScale", 2},
                          {"image", "font/TibbitWendle.png"},
                          {"glyphs", tw::Json::array()}};
        int index = 0;
        for (const auto& [code, bits] : glyphs) {
            int x = (index % columns) * glyphSize;
            int y = (index / columns) * glyphSize;
            // The double-height band starts below all single rows. With 6 rows, index 17 gets x 8,
            // y 8 and doubleY 48 + 16 = 64.
            int doubleY = rows * glyphSize + (index / columns) * glyphSize * 2;
            for (int row = 0; row < glyphSize; ++row) {
                for (int col = 0; col < glyphSize; ++col) {
                    // Column 0 tests bit 7, so the grid is not mirrored.
                    if (bits[std::size_t(row)] & (0x80 >> col)) {
                        ink(atlas, x + col, y + row);
                        ink(atlas, x + col, doubleY + row * 2);
                        ink(atlas, x + col, doubleY + row * 2 + 1);
                    }
                }
            }
            table["glyphs"].push_back(
                {{"codePoint", std::uint32_t(code)}, {"char", utf8(code)}, {"x", x}, {"y", y}, {"doubleY", doubleY}});
            ++index;
        }
        tw::writeFile(atlasPath, tw::sprites::encodePng(atlas));
        tw::writeFile(tablePath, tw::prettyJson(table) + "\n");
    } catch (const std::exception& error) {
        std::cerr << "font_builder: " << tw::formatErrorChain(error) << "\n";
        return 1;
    }
    return 0;
}
