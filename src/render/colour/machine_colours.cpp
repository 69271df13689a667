// Machine colours and the room table.
#include "render/colour/machine_colours.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace tw::render {

// Converts between colour text and 0xRRGGBB numbers, and answers colour questions from two
// constant tables: the channels each machine hue lights, and the edge and HUD hues of each room
// hue. The room functions compose a name from a hue and "Basic" or "Dimmed" and let machineColour
// decode it. Malformed text and unknown names throw rather than yield a default colour.
Rgb parseHexColour(std::string_view text) {
    // The length check leaves exactly six digits, so the value built below fits in 24 bits.
    if (text.size() != 7 || text[0] != '#') {
        throw std::runtime_error("bad colour \"" + std::string(text) + "\"");
    }
    Rgb value = 0;
    for (char c : text.substr(1)) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw std::runtime_error("bad colour \"" + std::string(text) + "\"");
        }
        value = value * 16 + static_cast<Rgb>(digit);
    }
    return value;
}

std::string hexColour(Rgb colour) {
    // Room for '#', six digits and the terminating zero; the mask below keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xffffffu);
    return text;
}

Rgb darkened(Rgb colour, double factor) {
    Rgb result = 0;
    for (int shift : {16, 8, 0}) {
        // The conversion drops the fraction: 0xFF at 0.7 is 178.5 and becomes 178. The clamp below
        // matters for factors above 1, where a channel would otherwise spill into its neighbour.
        const auto channel = static_cast<Rgb>(static_cast<double>((colour >> shift) & 0xff) * factor);
        result |= std::min<Rgb>(channel, 255) << shift;
    }
    return result;
}

namespace {

struct HueBits {
    std::string_view hue;
    bool r, g, b;
};

// The order here fixes the order of machineColourNames. No hue is the beginning of another, so
// machineColour can settle on the first prefix that matches.
constexpr std::array<HueBits, 8> machineHues{{{"black", false, false, false},
                                              {"blue", false, false, true},
                                              {"red", true, false, false},
                                              {"magenta", true, false, true},
                                              {"green", false, true, false},
                                              {"cyan", false, true, true},
                                              {"yellow", true, true, false},
                                              {"white", true, true, true}}};

} // namespace

const std::vector<std::string>& machineColourNames() {
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const HueBits& hue : machineHues) {
            list.push_back(std::string(hue.hue) + "Dimmed");
            list.push_back(std::string(hue.hue) + "Basic");
        }
        return list;
    }();
    return names;
}

Rgb machineColour(std::string_view name) {
    for (const HueBits& hue : machineHues) {
        if (!name.starts_with(hue.hue)) {
            continue;
        }
        const std::string_view shade = name.substr(hue.hue.size());
        if (shade != "Basic" && shade != "Dimmed") {
            // The hue matched but the rest is not a known shade; no other hue can match, so this
            // goes straight to the throw.
            break;
        }
        // A lit channel gets the full level and the others 0: "cyanDimmed" becomes 0x00BBBB. Both
        // shades of black are 0.
        const Rgb level = shade == "Basic" ? 0xff : 0xbb;
        return (hue.r ? level << 16 : 0) | (hue.g ? level << 8 : 0) | (hue.b ? level : 0);
    }
    throw std::runtime_error("unknown machine colour \"" + std::string(name) + "\"");
}

const RoomHueRow& roomHueRow(std::string_view hue, RoomShade shade) {
    struct Entry {
        std::string_view hue;
        RoomHueRow basic;
        RoomHueRow dimmed;
    };
    // Each entry holds the basic room's row, then the dimmed room's. The table is static, so the
    // returned row reference stays valid.
    static const std::array<Entry, 5> table{{
        {"white",
         {"cyan", false, "yellow", true, "yellow", "magenta", "cyan"},
         {"green", false, "cyan", true, "yellow", "magenta", "cyan"}},
        {"yellow",
         {"green", false, "white", true, "cyan", "magenta", "green"},
         {"cyan", true, "cyan", false, "cyan", "magenta", "green"}},
        {"magenta",
         {"green", true, "cyan", true, "white", "cyan", "yellow"},
         {"green", true, "cyan", true, "white", "cyan", "yellow"}},
        {"cyan",
         {"magenta", false, "white", false, "white", "green", "yellow"},
         {"magenta", true, "white", true, "white", "green", "yellow"}},
        {"green",
         {"cyan", false, "yellow", false, "white", "magenta", "cyan"},
         {"cyan", true, "yellow", true, "white", "magenta", "cyan"}},
    }};
    for (const Entry& entry : table) {
        if (entry.hue == hue) {
            return shade == RoomShade::dimmed ? entry.dimmed : entry.basic;
        }
    }
    throw std::runtime_error("unknown room hue \"" + std::string(hue) + "\"");
}

Rgb roomMachineColour(const RoomColor& colour) {
    return machineColour(colour.hue + (colour.shade == RoomShade::dimmed ? "Dimmed" : "Basic"));
}

// The room's shade only selects the row; the edge's own flag decides its brightness. The right
// edge of a basic yellow room is white with the flag set, so 0xBBBBBB, while in a dimmed yellow
// room it is cyan without it, so 0x00FFFF.
Rgb floorEdgeMachineColour(const RoomColor& colour, FloorEdge edge) {
    const RoomHueRow& row = roomHueRow(colour.hue, colour.shade);
    const bool dim = edge == FloorEdge::towards ? row.towardsDimInOriginal : row.rightDimInOriginal;
    const std::string& hue = edge == FloorEdge::towards ? row.towardsEdge : row.rightEdge;
    return machineColour(hue + (dim ? "Dimmed" : "Basic"));
}

} // namespace tw::render
