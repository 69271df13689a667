// The room colour plans and the variant plans of the sheet build.
#include "render/colour/colour_plan.h"

#include <array>
#include <stdexcept>

namespace tw::render {

namespace {

// The size test comes first because a longer tail would make the subtraction wrap round and substr
// throw.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isFloorId(std::string_view id) {
    return endsWith(id, ".floor");
}
bool isPillarId(std::string_view id) {
    return id.find("door.legs.pillar") != std::string_view::npos;
}
bool isD0WallId(std::string_view id) {
    return id.find(".wall.") != std::string_view::npos && endsWith(id, ".d0");
}
// Wider than its name: door leg pillars count as wall tiles too, so every id accepted by
// isPillarId or isD0WallId is also accepted here.
bool isWallTileId(std::string_view id) {
    return (id.find(".wall.") != std::string_view::npos && (endsWith(id, ".d0") || endsWith(id, ".d2"))) ||
           isPillarId(id);
}

// Green and magenta have no "Mid" colour to look up; swopColoursFor relies on this to avoid asking
// the palette for one.
bool hasMidColour(std::string_view hue) {
    return hue != "green" && hue != "magenta";
}

TextureSpecificEntry entry(std::function<bool(std::string_view)> ids, SwopPairs swops) {
    return {std::move(ids), {std::move(swops), LutType::sparse}, false};
}

// The returned predicate owns its list, so it stays valid after the caller's strings are gone. Ids
// must match exactly, with no prefixes.
std::function<bool(std::string_view)> idList(std::vector<std::string> ids) {
    return [ids = std::move(ids)](std::string_view id) {
        for (const std::string& listed : ids) {
            if (listed == id) {
                return true;
            }
        }
        return false;
    };
}

// Adds the entries that depend on the planet. The early returns set the precedence: jail recolours
// floors and walls for every hue and shade, a dimmed grimhold room recolours wall tiles only, and
// after that only white and yellow rooms get anything. A cyan market room, for example, adds no
// entry.
void addPlanetEntries(Planet planet, const RoomColor& colour, const OptionPalette& cw,
                      std::vector<TextureSpecificEntry>& out) {
    const bool dimmed = colour.shade == RoomShade::dimmed;
    const auto tone = [&](SwopTone t) { return swopColoursFor(cw, colour.hue, dimmed, t); };
    const auto floorsAndWalls = [](std::string_view id) { return isFloorId(id) || isWallTileId(id); };
    if (planet == Planet::jail) {
        out.push_back(entry(floorsAndWalls, tone(SwopTone::midDark)));
        return;
    }
    if (planet == Planet::grimhold && dimmed) {
        out.push_back(entry(isWallTileId, tone(SwopTone::lightMid)));
        return;
    }
    if (colour.hue != "white" && colour.hue != "yellow") {
        return;
    }
    switch (planet) {
    case Planet::market:
        out.push_back(entry(floorsAndWalls, tone(SwopTone::midDark)));
        break;
    case Planet::sandmere:
        // The predicates overlap, as isWallTileId also accepts pillars and d0 walls, so the narrow
        // entries are pushed before the wide one. Keep that order when adding entries.
        out.push_back(entry(isPillarId, tone(SwopTone::lightDark)));
        out.push_back(entry(isFloorId, tone(SwopTone::midDark)));
        out.push_back(entry(isD0WallId, tone(SwopTone::lightMid)));
        out.push_back(entry(isWallTileId, tone(SwopTone::midDark)));
        break;
    case Planet::moonbase:
    case Planet::penitentiary:
    case Planet::safari:
    case Planet::inkdeep:
        out.push_back(entry(isFloorId, tone(SwopTone::midDark)));
        break;
    case Planet::grimhold:
        // Pillars also satisfy floorsAndWalls, so their own entry goes in ahead of it.
        out.push_back(entry(isPillarId, tone(SwopTone::lightDark)));
        out.push_back(entry(floorsAndWalls, tone(SwopTone::lightMid)));
        break;
    case Planet::jail:
        break;
    }
}

// The edge hues come from the room's hue row, not from the room hue itself, and the two sides may
// differ. The d4 ids take the lighter pair of tones and the d6 ids the darker pair; each door
// threshold is grouped with the edge whose colours it shares.
void addFloorEdgeEntries(const RoomColor& colour, const OptionPalette& cw, std::vector<TextureSpecificEntry>& out) {
    const bool dimmed = colour.shade == RoomShade::dimmed;
    const RoomHueRow& row = roomHueRow(colour.hue, colour.shade);
    out.push_back(entry(idList({"floorEdge.half.d4", "floorEdge.d4", "generic.door.floatingThreshold.d2"}),
                        swopColoursFor(cw, row.rightEdge, dimmed, SwopTone::lightMid)));
    out.push_back(entry(idList({"floorEdge.half.d6", "floorEdge.d6", "generic.door.floatingThreshold.d0"}),
                        swopColoursFor(cw, row.towardsEdge, dimmed, SwopTone::midDark)));
}

// White and yellow rooms always get a book entry, the other hues only when dimmed. An undimmed
// green room therefore adds none.
void addBookEntries(const RoomColor& colour, const OptionPalette& cw, std::vector<TextureSpecificEntry>& out) {
    const bool dimmed = colour.shade == RoomShade::dimmed;
    const auto books = idList({"book.d0", "book.d2"});
    if (colour.hue == "white" || colour.hue == "yellow") {
        SwopPairs swops = swopColoursFor(cw, colour.hue, dimmed, SwopTone::lightMid);
        // A third pair besides the usual light and dark ones: the books' shadow colour becomes the
        // hue's own Dim colour.
        swops.emplace_back(cw.colour("shadow"), cw.colour("swop_" + colour.hue + "Dim", dimmed));
        out.push_back(entry(books, std::move(swops)));
    } else if (dimmed) {
        // Green and magenta ask for midDark here but end up with lightDark, because swopColoursFor
        // replaces the tone for hues without a Mid colour.
        out.push_back(entry(books, swopColoursFor(cw, colour.hue, dimmed,
                                                  colour.hue == "cyan" ? SwopTone::lightMid : SwopTone::midDark)));
    }
}

} // namespace

// Builds two pairs, replacing the light and dark placeholder colours. For yellow, lightDark gives
// swop_yellow and swop_yellowDim, lightMid gives swop_yellow and swop_yellowMid, and midDark gives
// swop_yellowMid and swop_yellowDim. The placeholders are looked up without the dimmed flag, since
// they are the colours to be found in the source; only the targets follow the room's shade.
SwopPairs swopColoursFor(const OptionPalette& cw, std::string_view hue, bool dimmed, SwopTone tone) {
    const std::string h(hue);
    if (!hasMidColour(hue)) {
        tone = SwopTone::lightDark;
    }
    const std::string light = tone == SwopTone::midDark ? "swop_" + h + "Mid" : "swop_" + h;
    const std::string dark = tone == SwopTone::lightMid ? "swop_" + h + "Mid" : "swop_" + h + "Dim";
    return {{cw.colour("replaceLight"), cw.colour(light, dimmed)}, {cw.colour("replaceDark"), cw.colour(dark, dimmed)}};
}

// Collects the tints by colour name, hue first and planet second, then turns the names into source
// colours. A green market room sets nothing and gets an empty map.
SwopPairs basicRoomTintMap(Planet planet, std::string_view hue, const OptionPalette& cw) {
    std::vector<std::pair<std::string, Rgb>> byName;
    const auto set = [&](const std::string& name, Rgb colour) {
        // Setting a name again overwrites its value, so each source colour appears once in the
        // result and the later choice wins.
        for (auto& [existing, value] : byName) {
            if (existing == name) {
                value = colour;
                return;
            }
        }
        byName.emplace_back(name, colour);
    };
    if (hue == "yellow") {
        set("shadow", cw.colour("shadow_brown"));
    } else if (hue == "white") {
        set("shadow", cw.colour("shadow_greyBlue"));
    } else if (hue == "magenta") {
        set("shadow", cw.colour("shadow_magenta"));
    } else if (hue == "cyan") {
        set("shadow", cw.colour("shadow_blue"));
    }
    // Runs after the hue step so that a planet can override it: a yellow moonbase room first sets
    // shadow to shadow_brown, then replaces it with shadow_greyBlue and adds pureBlack, giving two
    // pairs.
    switch (planet) {
    case Planet::grimhold:
        set("pureBlack", darkened(cw.colour("moss"), 0.15));
        break;
    case Planet::safari:
        set("pureBlack", darkened(cw.colour("moss"), 0.17));
        break;
    case Planet::jail:
        set("pureBlack", darkened(cw.colour("redShadow"), 0.2));
        break;
    case Planet::sandmere:
        set("pureBlack", darkened(cw.colour("redShadow"), 0.4));
        break;
    case Planet::moonbase:
        set("shadow", cw.colour("shadow_greyBlue"));
        set("pureBlack", darkened(cw.colour("metallicBlue"), 0.2));
        break;
    case Planet::inkdeep:
        set("shadow", cw.colour("shadow_brown"));
        set("pureBlack", darkened(cw.colour("highlightBeige"), 0.1));
        break;
    case Planet::penitentiary:
        set("pureBlack", darkened(cw.colour("midGrey"), 0.2));
        break;
    case Planet::market:
        break;
    }
    SwopPairs swops;
    for (const auto& [name, colour] : byName) {
        swops.emplace_back(cw.colour(name), colour);
    }
    return swops;
}

// Pairs every named colour with its dimmed counterpart. A palette without dimmed colours gives an
// empty map, which changes nothing.
SwopPairs dimPaletteMap(const OptionPalette& palette) {
    SwopPairs swops;
    if (!palette.hasDimmed()) {
        return swops;
    }
    for (const std::string& name : palette.names()) {
        swops.emplace_back(palette.colour(name), palette.colour(name, true));
    }
    return swops;
}

// Each sprite option has its own kind of plan. Cubewright combines two ambient swops with entries
// for particular textures, Quince has texture entries only, and Debug gets an empty plan. Any
// other name throws, so a new option must be added here before it can be used.
ColourPlan colourPlanFor(Planet planet, const RoomColor& colour, std::string_view optionName, const OptionPalette& cw) {
    ColourPlan plan;
    const bool dimmed = colour.shade == RoomShade::dimmed;
    if (optionName == "Cubewright") {
        // The general placeholder swop already targets dimmed colours in a dimmed room. The entry
        // after it handles the remaining palette colours, either dimming them all or applying the
        // planet and hue tint, never both.
        plan.ambient.push_back({swopColoursFor(cw, colour.hue, dimmed, SwopTone::lightDark), LutType::sparse});
        plan.ambient.push_back(
            {dimmed ? dimPaletteMap(cw) : basicRoomTintMap(planet, colour.hue, cw), LutType::sparse});
        addPlanetEntries(planet, colour, cw, plan.textureSpecific);
        addFloorEdgeEntries(colour, cw, plan.textureSpecific);
        addBookEntries(colour, cw, plan.textureSpecific);
    } else if (optionName == "Quince") {
        const auto structure = [](std::string_view id) {
            return isFloorId(id) || isWallTileId(id) || id.starts_with("moonbase.wall.screen") ||
                   id.starts_with("mirror.");
        };
        // The dimmed flag is fixed at false, so Quince structure keeps its full colours in a
        // dimmed room; only the floor edges added next follow the shade.
        plan.textureSpecific.push_back(entry(structure, swopColoursFor(cw, colour.hue, false, SwopTone::lightDark)));
        addFloorEdgeEntries(colour, cw, plan.textureSpecific);
    } else if (optionName != "Debug") {
        throw std::runtime_error("unknown sprite option \"" + std::string(optionName) + "\"");
    }
    return plan;
}

// Three anchor pairs reduce the art to black and white: pureBlack stays black, while shadow and
// redShadow become white. This is the one plan here built with the voronoi table type instead of
// the sparse one.
ColourPlan uncolourisedColourPlan(const OptionPalette& cw) {
    ColourPlan plan;
    plan.ambient.push_back(
        {{{cw.colour("pureBlack"), 0x000000}, {cw.colour("shadow"), 0xffffff}, {cw.colour("redShadow"), 0xffffff}},
         LutType::voronoi});
    return plan;
}

// The full list of variants that splitVariantId can recognise. A suffix also needs a branch in
// variantAppliesTo, which answers false for those it does not know. The list is static, so the
// returned reference stays valid.
const std::vector<std::string>& variantSuffixes() {
    static const std::vector<std::string> suffixes = {
        "action=carry", "action=carryAndJump", "action=fire",   "action=jump", "deactivated",
        "doughnutted",  "mirrorReflection",    "sceneryPlayer", "hue=cyan",    "hue=green",
        "hue=magenta",  "hue=white",           "hue=yellow"};
    return suffixes;
}

namespace {

// A list entry ending in a dot matches as a prefix; otherwise the id itself or the id followed by a dot.
bool matchesEntry(std::string_view id, std::string_view entry) {
    // With the dot, "monkey." accepts "monkey.walking" but not plain "monkey". Without it, "dalek"
    // accepts "dalek" and "dalek.1" but not "daleks".
    if (entry.ends_with('.')) {
        return id.starts_with(entry);
    }
    return id == entry || (id.starts_with(entry) && id.size() > entry.size() && id[entry.size()] == '.');
}

bool matchesAny(std::string_view id, std::initializer_list<std::string_view> entries) {
    for (std::string_view e : entries) {
        if (matchesEntry(id, e)) {
            return true;
        }
    }
    return false;
}

bool isMonsterId(std::string_view id) {
    return matchesAny(id, {"bubbles.blueGreen", "bubbles.cold", "bubbles.jetpack", "computerBot.", "cyberman.", "dalek",
                           "elephant.", "headlessBase", "helicopterBug", "monkey.", "skiHead.", "turtle."});
}

// tibbit or wendle frames (or animations) of one of the poses.
bool isCharacterPose(std::string_view id, std::initializer_list<std::string_view> poses) {
    for (std::string_view c : {"tibbit.", "wendle."}) {
        if (!id.starts_with(c)) {
            continue;
        }
        // The pose must fill a whole dotted part of the id: "tibbit.walking.1" leaves "walking.1",
        // which matches the pose "walking", while "tibbit.walkingFast" does not.
        const std::string_view rest = id.substr(c.size());
        for (std::string_view pose : poses) {
            if (rest == pose || (rest.starts_with(pose) && rest.size() > pose.size() && rest[pose.size()] == '.')) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Decides which base sprites a variant is made for. Most suffixes name the ids they accept;
// mirrorReflection works the other way and takes everything except the listed ids, so a new sprite
// family gets reflections unless it is added to that list.
bool variantAppliesTo(std::string_view suffix, std::string_view id) {
    if (suffix.starts_with("action=")) {
        return matchesAny(id, {"button", "button.pressed"});
    }
    if (suffix == "deactivated") {
        return isMonsterId(id) ||
               matchesAny(id, {"bag", "doughnuts", "hooter", "charles.", "conveyor.", "emperorsGuardian"}) ||
               isCharacterPose(id, {"standing", "walking"});
    }
    if (suffix == "doughnutted") {
        return isMonsterId(id);
    }
    if (suffix == "mirrorReflection") {
        return !matchesAny(id,
                           {"floorOverdraw", "thisIsABug", "grimhold.",   "inkdeep.",  "door.",         "editor.",
                            "sandmere.",     "floorEdge.", "generic.",    "hud.",      "jail.",         "lightBeam.",
                            "market.",       "mirror",     "moonbase.",   "particle.", "penitentiary.", "quad.",
                            "safari.",       "shadow.",    "shadowMask.", "triple."}) &&
               !id.starts_with("floorOverdraw") && !id.starts_with("mirror");
    }
    if (suffix == "sceneryPlayer") {
        return isCharacterPose(id, {"blinking", "idle", "looking1", "looking2", "standing", "walking"});
    }
    if (suffix.starts_with("hue=")) {
        return id.starts_with("door.frame.");
    }
    return false;
}

// Takes one known suffix off the end of an id: "button.pressed.action=jump" gives "button.pressed"
// and "action=jump". An id without a known suffix gives nullopt.
std::optional<std::pair<std::string, std::string>> splitVariantId(std::string_view id) {
    for (const std::string& suffix : variantSuffixes()) {
        // The strict size comparison demands at least one character before the dot, so
        // ".deactivated" is refused instead of giving an empty base id. It also keeps the index of
        // the dot in range.
        if (id.size() > suffix.size() + 1 && id.ends_with(suffix) && id[id.size() - suffix.size() - 1] == '.') {
            return std::pair{std::string(id.substr(0, id.size() - suffix.size() - 1)), suffix};
        }
    }
    return std::nullopt;
}

// Variants in one group share a colour plan. Deactivated characters are split off by name because
// variantPlan may preserve different colours for each; all other sprites use the suffix itself as
// their group.
std::string variantGroupName(std::string_view suffix, std::string_view baseId) {
    if (suffix == "deactivated") {
        if (baseId.starts_with("tibbit.")) {
            return "deactivated.tibbit";
        }
        if (baseId.starts_with("wendle.")) {
            return "deactivated.wendle";
        }
    }
    return std::string(suffix);
}

namespace {

// Turns a JSON object of colour names into pairs of palette colours. Names in leaveOut are
// compared with the source side, so those colours stay as drawn. A target that is not a string
// makes get throw.
SwopPairs namedSwops(const Json& colours, const OptionPalette& palette, const std::vector<std::string>& leaveOut) {
    SwopPairs swops;
    for (const auto& [from, to] : colours.items()) {
        if (std::find(leaveOut.begin(), leaveOut.end(), from) != leaveOut.end()) {
            continue;
        }
        swops.emplace_back(palette.colour(from), palette.colour(to.get<std::string>()));
    }
    return swops;
}

} // namespace

// Returns the swop passes for one group, or nullopt when the group has no plan in this context.
// The meta and palette pointers must always be set; the cubewright pointer is read only for the
// action and hue groups.
std::optional<std::vector<SwopEntry>> variantPlan(std::string_view group, const VariantContext& context) {
    const Json& meta = *context.meta;
    const OptionPalette& palette = *context.palette;
    const bool dimmed = context.roomColour.shade == RoomShade::dimmed;
    const bool cubewright = context.optionName == "Cubewright" && !context.uncolourised;
    const auto sparse = [](SwopPairs swops) { return SwopEntry{std::move(swops), LutType::sparse}; };

    // Handled before the uncolourised check, so buttons keep their action colours even in an
    // uncolourised room.
    if (group.starts_with("action=")) {
        const std::string action(group.substr(7));
        const Rgb b = palette.colour(meta.at("buttonColours").at(action).get<std::string>(), dimmed);
        const Rgb outline = effectColour(meta, palette, dimmed, "outline");
        // The colours to replace come from the Cubewright palette whatever the current option is,
        // while the replacements come from the option's own palette.
        const OptionPalette& sources = *context.cubewright;
        return std::vector{sparse({{sources.colour("replaceLight"), b},
                                   {sources.colour("replaceDark"), darkened(b, 0.66)},
                                   {sources.colour("pureBlack"), outline}})};
    }
    if (context.uncolourised) {
        return std::nullopt;
    }
    // Door frames carry their own hue instead of the room's. For Cubewright the room's dimming or
    // tint goes in as the first pass and the frame's hue as the second; other options get the hue
    // pass alone, in undimmed colours.
    if (group.starts_with("hue=")) {
        const std::string hue(group.substr(4));
        std::vector<SwopEntry> passes;
        if (cubewright) {
            passes.push_back(sparse(dimmed ? dimPaletteMap(palette)
                                           : basicRoomTintMap(context.planet, context.roomColour.hue, palette)));
        }
        const SwopTone tone = context.planet == Planet::moonbase ? SwopTone::lightMid : SwopTone::lightDark;
        passes.push_back(sparse(swopColoursFor(*context.cubewright, hue, dimmed && cubewright, tone)));
        return passes;
    }
    // Both character groups and the plain one share the "deactivated" settings, so the part after
    // the dot is dropped for the lookup.
    const std::string kind = group.starts_with("deactivated") ? "deactivated" : std::string(group);
    // A missing "swops" section becomes an empty object, so the search below fails quietly and the
    // result is nullopt. The found iterator points into this local copy, which must therefore live
    // as long as it is used.
    const Json swops = meta.value("swops", Json::object());
    const auto found = swops.find(kind);
    if (found == swops.end() || !found->contains("colours")) {
        return std::nullopt;
    }
    std::vector<std::string> preserved;
    if (group == "deactivated.tibbit" || group == "deactivated.wendle") {
        // Cutting 12 characters removes "deactivated." and leaves "tibbit" or "wendle" as the key.
        // Without an entry for that key nothing is preserved and every listed colour is swopped.
        const Json keep = found->value("playableDeactivatedPreserveColours", Json::object());
        preserved = keep.value(std::string(group.substr(12)), std::vector<std::string>{});
    }
    std::vector<SwopEntry> passes{sparse(namedSwops(found->at("colours"), palette, preserved))};
    // The variant's own swops may be followed by one room pass. Dimming applies to every kind
    // reaching this point, but the planet and hue tint only to deactivated sprites in undimmed
    // Cubewright rooms. A dimmed room whose palette has no dimmed colours gets neither.
    if (dimmed && palette.hasDimmed()) {
        passes.push_back(sparse(dimPaletteMap(palette)));
    } else if (kind == "deactivated" && !dimmed && cubewright) {
        passes.push_back(sparse(basicRoomTintMap(context.planet, context.roomColour.hue, palette)));
    }
    return passes;
}

} // namespace tw::render
