// HUD colour choices.
#include "render/hud/hud_colours.h"

#include "render/colour/option_palette.h"
#include "render/sprites/sprite_assets.h"

#include <string>

namespace tw::render {

namespace {

// Chooses HUD colours from palettes. hudColours finds the room's hue row and passes its three hues
// through colourOf, which picks the source by sprite option, while frameRateColour reads the
// Cubewright palette directly. The two palettes are function-local statics, loaded at first use
// and then kept.
const OptionPalette& cubewright() {
    static const OptionPalette palette(sprites::loadFrameTable("Cubewright").meta);
    return palette;
}

Rgb quinceColourOf(const std::string& hue) {
    static const OptionPalette palette(sprites::loadFrameTable("Quince").meta);
    const char* name = hue == "white"    ? "warm1"
                       : hue == "yellow" ? "warm3"
                       : hue == "cyan"   ? "cool2"
                       : hue == "green"  ? "cool1"
                                         : "pink1";
    return palette.colour(name);
}

Rgb colourOf(const std::string& hue, const SpriteOption& option, bool dimmed) {
    // Tested before the names, so an uncolourised option gets machine colours whatever it is
    // called.
    if (option.uncolourised) {
        return machineColour(hue + "Basic");
    }
    if (option.name == "Quince") {
        return quinceColourOf(hue);
    }
    if (option.name == "Debug") {
        return 0xffffff;
    }
    return cubewright().colour("swop_" + hue, dimmed);
}

} // namespace

// White is the neutral tint: it multiplies to no change, so coloured sprites keep their own
// colours.
Rgb HudColours::statusTint(bool on) const {
    return uncolourised ? (on ? bright : dim) : 0xffffff;
}

HudColours hudColours(const RoomColor& roomColour, const SpriteOption& option) {
    const RoomHueRow& row = roomHueRow(roomColour.hue, roomColour.shade);
    const bool dimmed = roomColour.shade == RoomShade::dimmed;
    return {colourOf(row.hudBright, option, dimmed), colourOf(row.hudDimmed, option, dimmed),
            colourOf(row.hudIcons, option, dimmed), option.uncolourised};
}

Rgb frameRateColour(double fps, bool dimmedRoom) {
    const double r = fps / 60;
    // The first threshold passed wins: 60 fps gives 1, which fails 1.67 but passes 0.97, so moss;
    // 40 fps gives 0.667, just short of 0.67, so midRed.
    const char* name = r > 1.95   ? "white"
                       : r > 1.67 ? "highlightBeige"
                       : r > 0.97 ? "moss"
                       : r > 0.92 ? "pastelBlue"
                       : r > 0.83 ? "metallicBlue"
                       : r > 0.67 ? "pink"
                                  : "midRed";
    return cubewright().colour(name, dimmedRoom);
}

} // namespace tw::render
