// Quince recolours its room-marker colours (replaceLight, replaceDark) only on room structure and mirrors, or
// through a frame's hue and action variants. Any other frame drawn in them would show the raw marker green in
// every room.
#include "render/colour/colour_plan.h"
#include "render/colour/option_palette.h"
#include "render/sprites/sprite_assets.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::render {
namespace {

// The test reads Quince's two marker colours from its palette and scans the sheet's frames for
// visible pixels in either. A frame that has some must be recoloured by one of two routes: a hue
// or action variant that applies to its id, or a texture-specific entry in the colour plan of a
// basic yellow market room. Frames with neither are collected first, so that a single failure
// names them all.
bool usesMarkerColour(const sprites::RgbaImage& image, const sprites::Frame& frame, Rgb light, Rgb dark) {
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
        for (int x = frame.x; x < frame.x + frame.w; ++x) {
            const auto* p = image.at(x, y);
            const Rgb rgb = (Rgb(p[0]) << 16) | (Rgb(p[1]) << 8) | p[2];
            // A fully transparent pixel may hold a marker colour unseen, so it does not count; a
            // partly transparent one does.
            if (p[3] != 0 && (rgb == light || rgb == dark)) {
                return true;
            }
        }
    }
    return false;
}

bool recolouredPerVariant(const std::string& id) {
    for (const std::string& suffix : variantSuffixes()) {
        // Other kinds of variant do not excuse a frame, even where they apply to it.
        if ((suffix.starts_with("hue=") || suffix.starts_with("action=")) && variantAppliesTo(suffix, id)) {
            return true;
        }
    }
    return false;
}

TEST(QuinceMarkerColours, OnlyFramesTheRoomRecoloursUseThem) {
    const sprites::FrameTable table = sprites::loadFrameTable("Quince");
    const sprites::RgbaImage image =
        sprites::decodeImage(loadAsset(sprites::sheetImageAsset(sprites::sheetNameFor("Quince"))));
    const OptionPalette quince(table.meta);
    const OptionPalette cubewright(sprites::loadFrameTable("Cubewright").meta);
    const ColourPlan plan = colourPlanFor(Planet::market, {"yellow", RoomShade::basic}, "Quince", cubewright);
    const Rgb light = quince.colour("replaceLight");
    const Rgb dark = quince.colour("replaceDark");
    std::vector<std::string> raw;
    for (const auto& [id, frame] : table.frames) {
        // Ids that are already variants are passed over; the base frame is the one judged.
        if (splitVariantId(id) || !usesMarkerColour(image, frame, light, dark)) {
            continue;
        }
        bool recoloured = recolouredPerVariant(id);
        // One matching entry is enough. The plan's ambient swops are not consulted, so they cannot
        // excuse a frame.
        for (const auto& entry : plan.textureSpecific) {
            recoloured = recoloured || entry.textureIds(id);
        }
        if (!recoloured) {
            raw.push_back(id);
        }
    }
    std::string listed;
    for (const std::string& id : raw) {
        listed += " " + id;
    }
    EXPECT_TRUE(raw.empty()) << raw.size() << " frames show the raw marker colours:" << listed;
}

} // namespace
} // namespace tw::render
