// Colour plans: which palette swops recolour which sprites of a room's sheet, and the variant recolourings.
#pragma once

#include "campaign/definitions.h"
#include "render/colour/lookup_table.h"
#include "render/colour/option_palette.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::render {

enum class LutType { sparse, voronoi };

struct SwopEntry {
    SwopPairs swops;
    LutType lutType = LutType::sparse;
};

/// Swops for only some sprites, applied before the ambient ones (and instead of them with `dodgeAmbient`).
struct TextureSpecificEntry {
    std::function<bool(std::string_view)> textureIds;
    SwopEntry swop;
    bool dodgeAmbient = false;
};

struct ColourPlan {
    std::vector<SwopEntry> ambient;
    std::vector<TextureSpecificEntry> textureSpecific;
};

enum class SwopTone { lightDark, lightMid, midDark };

/// {replaceLight -> swop_<hue>..., replaceDark -> swop_<hue>...} for a tone; green and magenta, which have
/// no mid colour, always get light-dark. Sources from the normal column, replacements from the dimmed one
/// when asked.
SwopPairs swopColoursFor(const OptionPalette& cubewright, std::string_view hue, bool dimmed, SwopTone tone);

/// The plan for a room's sheet. `cubewright` is the Cubewright palette, whose names the room plans use.
/// Throws "unknown sprite option ..." for a name other than Cubewright, Quince or Debug.
ColourPlan colourPlanFor(Planet planet, const RoomColor& roomColour, std::string_view optionName,
                         const OptionPalette& cubewright);

/// Every pixel to black or white by whichever of pureBlack, shadow and redShadow it is nearest.
ColourPlan uncolourisedColourPlan(const OptionPalette& cubewright);

/// The tint map of a basic Cubewright room: shadows and black tinted by hue and planet (planet wins).
SwopPairs basicRoomTintMap(Planet planet, std::string_view hue, const OptionPalette& cubewright);
/// Every normal palette colour to its dimmed colour (empty when the palette has no dimmed column).
SwopPairs dimPaletteMap(const OptionPalette& palette);

/// The variant suffixes an id can take, in the order the sheet makes them.
const std::vector<std::string>& variantSuffixes();
/// Whether a variant applies to a base id (one that is not itself a variant).
bool variantAppliesTo(std::string_view suffix, std::string_view baseId);
/// Splits "<base>.<suffix>" when the id ends in a variant suffix.
std::optional<std::pair<std::string, std::string>> splitVariantId(std::string_view id);

struct VariantContext {
    std::string optionName;
    const Json* meta = nullptr;
    const OptionPalette* palette = nullptr;
    const OptionPalette* cubewright = nullptr;
    Planet planet = Planet::grimhold;
    RoomColor roomColour;
    bool uncolourised = false;
};

/// The group a variant of this base id is drawn in (`deactivated.tibbit` keeps tibbit's own colours).
std::string variantGroupName(std::string_view suffix, std::string_view baseId);
/// The swops (one lookup-table pass each) of a variant group, or nothing when the option makes no such variant.
std::optional<std::vector<SwopEntry>> variantPlan(std::string_view groupName, const VariantContext& context);

} // namespace tw::render
