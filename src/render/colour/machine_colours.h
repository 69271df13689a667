// The 16 colours of the 8-bit machine the two-tone mode imitates, and the per-hue room table.
#pragma once

#include "campaign/definitions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tw::render {

/// 0xRRGGBB.
using Rgb = std::uint32_t;

/// "#RRGGBB" (case-insensitive). Throws "bad colour ..." otherwise.
Rgb parseHexColour(std::string_view text);
std::string hexColour(Rgb colour);
/// Each 0-255 channel multiplied by `factor` (floored).
Rgb darkened(Rgb colour, double factor);

/// `<hue>Basic` (channels 0 or FF) and `<hue>Dimmed` (0 or BB) for red, green, blue, cyan, magenta, yellow,
/// black and white. Throws "unknown machine colour ..." for other names.
Rgb machineColour(std::string_view name);
/// The 16 names in palette order: black, blue, red, magenta, green, cyan, yellow, white; dimmed before basic.
const std::vector<std::string>& machineColourNames();

enum class FloorEdge { towards, right };

/// One row of the room table: the two floor-edge hues with their `dimInOriginal` flags and the HUD hues.
struct RoomHueRow {
    std::string towardsEdge;
    bool towardsDimInOriginal = false;
    std::string rightEdge;
    bool rightDimInOriginal = false;
    std::string hudBright;
    std::string hudDimmed;
    std::string hudIcons;
};

/// Throws "unknown room hue ..." for a hue outside white, yellow, magenta, cyan, green.
const RoomHueRow& roomHueRow(std::string_view hue, RoomShade shade);

/// `<hue>Basic` for a basic room, `<hue>Dimmed` for a dimmed one.
Rgb roomMachineColour(const RoomColor& colour);
/// The edge's hue from the room table, dimmed when that edge is `dimInOriginal`.
Rgb floorEdgeMachineColour(const RoomColor& colour, FloorEdge edge);

} // namespace tw::render
