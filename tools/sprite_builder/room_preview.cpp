// tw_room_preview: lays out a small room per planet (floor, both far walls, a block and the two heroes) from a
// built sheet, with the room hue put in, so that walls and floors can be judged the way a player sees them.
#include "planet_names.h"
#include "render/sprites/frame_table.h"
#include "render/sprites/sheet_image.h"
#include "support/file_io.h"
#include "support/json_text.h"

#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tw::sprites::FrameTable;
using tw::sprites::RgbaImage;

// Composes one image of eight panels, four across and two down, one per planet, and writes it as a
// PNG. The sheet, frame table and palettes are loaded first; a Room then copies frames from the
// sheet into the shared output image, swapping two marker colours for the chosen hue. Nothing is
// depth-sorted, so a later draw covers an earlier one and the call order decides what is in front.
// Any exception on the way ends as a message on stderr and exit status 1.
std::array<std::uint8_t, 3> hexColour(const std::string& hex) {
    // Offsets 1, 3 and 5 skip one leading character, so "#20a0ff" gives 32, 160, 255.
    auto channel = [&](int at) { return std::uint8_t(std::stoi(hex.substr(std::size_t(at), 2), nullptr, 16)); };
    return {channel(1), channel(3), channel(5)};
}

// Holds references, so the sheet, table and output image must outlive it; draw is const yet still
// writes through out. It is filled by position in main, which makes the field order matter.
struct Room {
    const RgbaImage& sheet;
    const FrameTable& table;
    RgbaImage& out;
    /// Room hue: replaceLight and replaceDark become these.
    std::array<std::uint8_t, 3> light;
    std::array<std::uint8_t, 3> dark;
    // Matched exactly on all three channels; a pixel one step off keeps its own colour.
    std::array<std::uint8_t, 3> replaceLight;
    std::array<std::uint8_t, 3> replaceDark;

    /// Draws frame `id` with its pivot (or its bottom centre) at screen point (x, y).
    void draw(const std::string& id, int x, int y) const {
        auto found = table.frames.find(id);
        if (found == table.frames.end()) {
            throw std::runtime_error("the sheet has no frame " + id);
        }
        const auto& frame = found->second;
        // Without a pivot, a 24 x 24 frame uses 12, 24, so its lowest row lands at y - 1, just
        // above the given point.
        int px = frame.pivot ? frame.pivot->x : frame.w / 2;
        int py = frame.pivot ? frame.pivot->y : frame.h;
        for (int j = 0; j < frame.h; ++j) {
            for (int i = 0; i < frame.w; ++i) {
                // A flipped frame is read from its right edge: at width 24, i = 0 takes column 23.
                // The pivot is not mirrored, so it counts from the left of the frame as drawn.
                const std::uint8_t* p = sheet.at(frame.x + (frame.flipX ? frame.w - 1 - i : i), frame.y + j);
                int ox = x - px + i;
                int oy = y - py + j;
                // Clips to the whole output image, not to a panel, so an oversized frame would
                // spill into the neighbouring room.
                if (p[3] == 0 || ox < 0 || oy < 0 || ox >= out.width || oy >= out.height) {
                    continue;
                }
                std::array<std::uint8_t, 3> c{p[0], p[1], p[2]};
                c = c == replaceLight ? light : c == replaceDark ? dark : c;
                std::uint8_t* q = out.at(ox, oy);
                q[0] = c[0];
                q[1] = c[1];
                q[2] = c[2];
                // No blending: any pixel with nonzero alpha replaces what was there and becomes
                // opaque.
                q[3] = 255;
            }
        }
    }
};

/// The wall names the sheet has for `planet` (from its `<planet>.wall.<name>.d2` frames).
std::vector<std::string> wallNames(const FrameTable& table, const std::string& planet) {
    std::vector<std::string> names;
    const std::string prefix = planet + ".wall.";
    for (const auto& [id, frame] : table.frames) {
        // The first dot after the prefix must be the one in ".d2", which limits the name to a
        // single word. For "jail.wall.brick.d2" the prefix is 10 long and that dot sits at 15 = 18
        // - 3, leaving "brick".
        if (id.starts_with(prefix) && id.ends_with(".d2") && id.find('.', prefix.size()) == id.size() - 3) {
            names.push_back(id.substr(prefix.size(), id.size() - 3 - prefix.size()));
        }
    }
    return names;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Preview each planet's walls and floor in a small room, from a built sprite sheet"};
    std::string sheetPath;
    std::string tablePath;
    std::string palettesPath;
    std::string output;
    std::string hue = "cyan";
    bool dark = false;
    app.add_option("sheet", sheetPath, "the sheet (WebP)")->required();
    app.add_option("table", tablePath, "its frame table (JSON)")->required();
    app.add_option("palettes", palettesPath, "assets/sprites/palettes.json")->required();
    app.add_option("output", output, "PNG to write")->required();
    app.add_option("--hue", hue, "room hue")->check(CLI::IsMember({"white", "yellow", "magenta", "cyan", "green"}));
    app.add_flag("--dark", dark, "use the dimmed art where a planet has it");
    // On bad arguments or --help this macro returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        RgbaImage sheet = tw::sprites::decodeImage(tw::readFile(sheetPath));
        FrameTable table = tw::sprites::parseFrameTable(tw::readFile(tablePath));
        tw::Json palettes = tw::parseJsonText(tw::readFile(palettesPath));
        const auto& cubewright = palettes.at("Cubewright");
        const int panelW = 150;
        const int panelH = 140;
        RgbaImage out{panelW * 4, panelH * 2, std::vector<std::uint8_t>(std::size_t(panelW) * 4 * panelH * 2 * 4)};
        for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
            out.pixels[i] = 0x20;
            out.pixels[i + 1] = 0x20;
            out.pixels[i + 2] = 0x28;
            out.pixels[i + 3] = 255;
        }
        // The new hue always comes from Cubewright, for example swop_cyan and swop_cyanDim, while
        // the colours to replace follow the option the sheet was built for.
        Room room{
            sheet,
            table,
            out,
            hexColour(cubewright.at("swop_" + hue).get<std::string>()),
            hexColour(cubewright.at("swop_" + hue + "Dim").get<std::string>()),
            hexColour(
                palettes.at(table.option == "Quince" ? "Quince" : "Cubewright").at("replaceLight").get<std::string>()),
            hexColour(
                palettes.at(table.option == "Quince" ? "Quince" : "Cubewright").at("replaceDark").get<std::string>())};
        for (std::size_t p = 0; p < tw::art::planetNames.size(); ++p) {
            const std::string planet(tw::art::planetNames[p]);
            const std::vector<std::string> walls = wallNames(table, planet);
            // The wall loop takes an index modulo walls.size(), so an empty list must not get past
            // here.
            if (walls.empty()) {
                throw std::runtime_error("the sheet has no walls for " + planet);
            }
            bool hasDark = table.frames.contains(planet + ".dark.floor");
            // The wall names come from the undimmed frames, so a dimmed planet needs the same
            // names under ".dark" or draw throws.
            std::string prefix = planet + (dark && hasDark ? ".dark" : "");
            // The room's near corner sits at the bottom centre of its panel; it is four blocks each way.
            int cx = int(p % 4) * panelW + panelW / 2;
            // Planet 5 is in column 1, row 1: cx = 150 + 75 = 225 and cy = 140 + 134 = 274.
            int cy = int(p / 4) * panelH + panelH - 6;
            // x runs up to the left and y up to the right, dropping half a pixel of height per
            // unit; z lifts straight up. So (64, 0, 0) lands at cx - 64, cy - 32.
            auto screen = [&](int x, int y, int z) { return std::pair{cx + y - x, cy - (x + y) / 2 - z}; };
            for (int k = 0; k < 4; ++k) {
                auto [dx, dy] = screen(k * 16, 64, 0);
                room.draw(prefix + ".wall." + walls[std::size_t(k) % walls.size()] + ".d2", dx, dy);
                auto [lx, ly] = screen(64, k * 16, 0);
                // Starts one name later than the other wall: with two names, one side runs 0, 1,
                // 0, 1 and this one 1, 0, 1, 0.
                room.draw(prefix + ".wall." + walls[std::size_t(k + 1) % walls.size()] + ".d0", lx, ly);
            }
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) {
                    auto [fx, fy] = screen(x * 16, y * 16, 0);
                    room.draw(prefix + ".floor", fx, fy + 16 - 16);
                }
            }
            // The blocks and figures come after the floor, since tiles drawn later would paint
            // over them.
            auto [bx, by] = screen(32, 16, 0);
            room.draw("block.artificial", bx, by);
            auto [ox, oy] = screen(16, 40, 0);
            room.draw("block.organic", ox, oy);
            auto [tx, ty] = screen(18, 4, 0);
            room.draw("tibbit.standing.d5", tx, ty);
            auto [wx, wy] = screen(4, 20, 0);
            room.draw("wendle.walking.d4.2", wx, wy);
        }
        // Reached only when all eight panels succeeded, so a missing frame leaves no new output.
        tw::writeFile(output, tw::sprites::encodePng(out));
    } catch (const std::exception& error) {
        std::cerr << "tw_room_preview: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
