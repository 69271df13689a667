// tw_sheet_zoom: cuts a rectangle out of a sheet or contact sheet and enlarges it, for looking at pixel art.
#include "render/sprites/sheet_image.h"
#include "support/file_io.h"

#include <CLI/CLI.hpp>
#include <iostream>

// Decodes a sheet image, enlarges the requested rectangle by repeating each source pixel as a
// square block, and writes the result as an opaque PNG. The start corner is checked before the
// size is clamped, and the output buffer is sized from the clamped values, so the copying loop
// stays inside both images. Failures thrown while reading, checking or encoding are printed to
// standard error and give exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Enlarge a region of a sprite sheet (WebP or PNG) into a PNG"};
    std::string input;
    std::string output;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int scale = 4;
    app.add_option("input", input, "sheet image")->required();
    app.add_option("output", output, "PNG to write")->required();
    app.add_option("--x", x, "left edge");
    app.add_option("--y", y, "top edge");
    app.add_option("--w", w, "width (0: to the right edge)");
    app.add_option("--h", h, "height (0: to the bottom edge)");
    app.add_option("--scale", scale, "pixels per source pixel")->check(CLI::Range(1, 16));
    CLI11_PARSE(app, argc, argv);
    try {
        tw::sprites::RgbaImage sheet = tw::sprites::decodeImage(tw::readFile(input));
        if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) {
            throw std::runtime_error("the region starts outside the " + std::to_string(sheet.width) + " x " +
                                     std::to_string(sheet.height) + " image");
        }
        // Since x is already below the width, at least one column remains. On a 1024-wide sheet
        // with x = 1000, a w of 50 becomes 24, and so does a w of 0.
        w = w <= 0 ? sheet.width - x : std::min(w, sheet.width - x);
        h = h <= 0 ? sheet.height - y : std::min(h, sheet.height - y);
        tw::sprites::RgbaImage zoomed{w * scale, h * scale,
                                      std::vector<std::uint8_t>(std::size_t(w) * h * scale * scale * 4)};
        for (int j = 0; j < zoomed.height; ++j) {
            for (int i = 0; i < zoomed.width; ++i) {
                // Integer division repeats pixels: at scale 4, output columns 0-3 read source
                // column x and 4-7 read x + 1.
                const std::uint8_t* p = sheet.at(x + i / scale, y + j / scale);
                std::uint8_t* q = zoomed.at(i, j);
                // Transparent pixels show as a dull blue-grey, the colour of an empty room behind the art.
                const std::uint8_t back[3] = {0x5A, 0x58, 0x70};
                for (int c = 0; c < 3; ++c) {
                    // Alpha 255 keeps the source colour and alpha 0 gives the backdrop; values
                    // between mix the two.
                    q[c] = std::uint8_t((p[c] * p[3] + back[c] * (255 - p[3])) / 255);
                }
                q[3] = 255;
            }
        }
        tw::writeFile(output, tw::sprites::encodePng(zoomed));
    } catch (const std::exception& error) {
        std::cerr << "tw_sheet_zoom: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
