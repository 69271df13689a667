// Room colour tables, colour plans, variant rules and lookup tables.
#include "render/colour/colour_plan.h"
#include "render/colour/lookup_table.h"
#include "render/sprites/sprite_assets.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// Pins down the colours that rooms, sprites and lookup tables must give, mostly as exact hex
// values. The colour plan tests share one palette, read from the sprite frame table on the first
// call to this function and kept until the program ends, so they must treat it as read-only. Swop
// lists are pairs of source and replacement, written as 24-bit RGB. The lookup table tests build
// tables from such pairs and then pass single colours through applyLut, where a colour is 32-bit
// RGBA with alpha in the lowest byte.
const OptionPalette& cubewright() {
    static const OptionPalette palette(sprites::loadFrameTable("Cubewright").meta);
    return palette;
}

TEST(MachineColours, RoomAndEdgeColours) {
    // Basic cyan is full strength, while dimmed white drops each channel from 0xff to 0xbb. Black
    // has nothing to lose, so its dimmed form is still 0x000000.
    EXPECT_EQ(roomMachineColour({"cyan", RoomShade::basic}), 0x00ffffu);
    EXPECT_EQ(roomMachineColour({"white", RoomShade::dimmed}), 0xbbbbbbu);
    EXPECT_EQ(machineColour("blackDimmed"), 0x000000u);
    // white basic: towards edge cyan (not dimmed), right edge yellow dimmed in the original.
    EXPECT_EQ(floorEdgeMachineColour({"white", RoomShade::basic}, FloorEdge::towards), 0x00ffffu);
    EXPECT_EQ(floorEdgeMachineColour({"white", RoomShade::basic}, FloorEdge::right), 0xbbbb00u);
    // An unknown hue has to throw, so a misspelt room colour cannot turn into some default.
    EXPECT_THROW(roomHueRow("purple", RoomShade::basic), std::runtime_error);
}

TEST(ColourPlan, HuesWithoutMidColourAlwaysGetLightDark) {
    for (const std::string hue : {"green", "magenta"}) {
        for (const SwopTone tone : {SwopTone::lightMid, SwopTone::midDark}) {
            // For these two hues the requested tone makes no difference: lightMid and midDark must
            // both equal the lightDark result. Yellow, checked below, has mid colours of its own.
            EXPECT_EQ(swopColoursFor(cubewright(), hue, false, tone),
                      swopColoursFor(cubewright(), hue, false, SwopTone::lightDark));
        }
    }
    const SwopPairs yellowMid = swopColoursFor(cubewright(), "yellow", false, SwopTone::midDark);
    EXPECT_EQ(yellowMid[0], std::make_pair(Rgb{0x3fdb8b}, Rgb{0xc0985b}));
    EXPECT_EQ(yellowMid[1], std::make_pair(Rgb{0x2ea17c}, Rgb{0x654526}));
}

TEST(ColourPlan, DimmedRoomMapsEveryColourToItsDimmedOne) {
    const ColourPlan plan = colourPlanFor(Planet::jail, {"white", RoomShade::dimmed}, "Cubewright", cubewright());
    // An assertion that ends the test here keeps ambient[1] below from reading past the end.
    ASSERT_EQ(plan.ambient.size(), 2u);
    const SwopPairs& dim = plan.ambient[1].swops;
    // One swop per palette name, including colours that dimming leaves alone, such as black.
    EXPECT_EQ(dim.size(), cubewright().names().size());
    for (const auto& [from, to] : dim) {
        if (from == 0x000000) {
            EXPECT_EQ(to, 0x000000u);
        }
        if (from == 0xffffff) {
            // White does not dim to a neutral grey here: blue falls to 0x70 while red and green
            // stay at 0xcc.
            EXPECT_EQ(to, 0xcccc70u);
        }
    }
}

TEST(ColourPlan, TintMapsByPlanetAndHue) {
    for (const std::string hue : {"white", "yellow", "magenta", "cyan", "green"}) {
        const SwopPairs tint = basicRoomTintMap(Planet::moonbase, hue, cubewright());
        // The swops are a plain sequence of pairs, so the source colour has to be searched for.
        const auto shadow = std::find_if(tint.begin(), tint.end(), [](const auto& p) { return p.first == 0x31413b; });
        // Must be fatal, because the next line dereferences the iterator. The hue is streamed so
        // that a failure names the turn of the loop it came from.
        ASSERT_NE(shadow, tint.end()) << hue;
        EXPECT_EQ(shadow->second, 0x424249u) << hue;
    }
    // Some planet and hue pairs have no tint at all, which shows as an empty list and not as an
    // error.
    EXPECT_TRUE(basicRoomTintMap(Planet::market, "green", cubewright()).empty());
    // grimhold black is moss darkened to 15 %.
    const SwopPairs grimhold = basicRoomTintMap(Planet::grimhold, "green", cubewright());
    ASSERT_EQ(grimhold.size(), 1u);
    EXPECT_EQ(grimhold[0].second, darkened(0xad9e00, 0.15));
}

TEST(ColourPlan, TextureSpecificEntriesPickTheirSprites) {
    const ColourPlan plan = colourPlanFor(Planet::sandmere, {"yellow", RoomShade::basic}, "Cubewright", cubewright());
    // Gives the index of every entry whose textureIds predicate accepts the id, in plan order. The
    // expected lists below therefore depend on the order of the entries as well as on their rules:
    // inserting an entry shifts the numbers after it.
    const auto entriesFor = [&](std::string_view id) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < plan.textureSpecific.size(); ++i) {
            if (plan.textureSpecific[i].textureIds(id)) {
                found.push_back(i);
            }
        }
        return found;
    };
    // pillars, floors, d0 walls, walls, then the two floor-edge entries and books.
    EXPECT_EQ(entriesFor("sandmere.floor"), std::vector<std::size_t>{1});
    // Entries may overlap: a d0 wall is taken by the d0 wall entry (2) and by the general wall
    // entry (3). The extra parentheses stop the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(entriesFor("sandmere.wall.sarcophagus.d0"), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(entriesFor("generic.door.legs.pillar.d2"), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(entriesFor("floorEdge.d4"), std::vector<std::size_t>{4});
    EXPECT_EQ(entriesFor("book.d2"), std::vector<std::size_t>{6});
    // A character sprite matches none of the entries.
    EXPECT_TRUE(entriesFor("tibbit.walking.d2.1").empty());
    EXPECT_TRUE(colourPlanFor(Planet::jail, {"white", RoomShade::basic}, "Debug", cubewright()).ambient.empty());
    // A try block instead of EXPECT_THROW, because the message is checked too. FAIL is reached
    // only if the call returns normally.
    try {
        colourPlanFor(Planet::jail, {"white", RoomShade::basic}, "Pastel", cubewright());
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "unknown sprite option \"Pastel\"");
    }
}

TEST(Variants, WhichIdsTakeWhichVariant) {
    // Each row gives a variant suffix, a sprite id and whether the two go together. The near
    // misses matter most: "button.pressed" counts as a button but "buttonInGame" does not, so a
    // bare prefix match would be wrong, and "tibbit.walking" can be deactivated while
    // "tibbit.blinking" cannot.
    const struct {
        const char* suffix;
        const char* id;
        bool applies;
    } cases[] = {
        {"action=jump", "button", true},
        {"action=jump", "button.pressed", true},
        {"action=jump", "buttonInGame", false},
        {"deactivated", "dalek.1", true},
        {"deactivated", "tibbit.walking.d2.1", true},
        {"deactivated", "tibbit.blinking.d2", false},
        {"deactivated", "conveyor.d0.3", true},
        {"doughnutted", "turtle.d2.1", true},
        {"doughnutted", "bag", false},
        {"mirrorReflection", "tibbit.standing.d2", true},
        {"mirrorReflection", "grimhold.floor", false},
        {"mirrorReflection", "mirror.d3", false},
        {"sceneryPlayer", "wendle.idle.d4", true},
        {"sceneryPlayer", "wendle.falling.d4", false},
        {"hue=cyan", "door.frame.generic.d0.near", true},
        {"hue=cyan", "generic.door.legs.base.d0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variantAppliesTo(c.suffix, c.id), c.applies) << c.suffix << " " << c.id;
    }
    // The split falls before the variant suffix, not at the first dot, so the dots inside the
    // sprite id survive.
    EXPECT_EQ(splitVariantId("tibbit.standing.d2.sceneryPlayer"),
              (std::pair<std::string, std::string>{"tibbit.standing.d2", "sceneryPlayer"}));
    EXPECT_EQ(splitVariantId("door.frame.generic.d0.near.hue=white")->second, "hue=white");
    // A last part that is not a variant, such as "d2", gives an empty result.
    EXPECT_FALSE(splitVariantId("tibbit.standing.d2"));
    // The group joins the variant with only the first part of the id, so direction and frame
    // number drop out.
    EXPECT_EQ(variantGroupName("deactivated", "wendle.walking.d0.1"), "deactivated.wendle");
}

TEST(LookupTable, SparseReplacesNearShadesOnlyOnOpaquePixels) {
    const gfx::Image lut = buildSparseLut({{0x3fdb8b, 0xff0000}});
    EXPECT_EQ(applyLut(lut, 0x3fdb8bffu), 0xff0000ffu);
    // One step off still maps; the darkened source maps to the darkened replacement.
    EXPECT_EQ(applyLut(lut, 0x43db8bffu), 0xff0000ffu);
    // The input is about half of the source (63, 219, 139 become 32, 110, 70), and 0x7f is half of
    // 255 rounded down.
    EXPECT_EQ(applyLut(lut, 0x206e46ffu), 0x7f0000ffu);
    // Alpha 0xf0 is not fully opaque, so even an exact source colour passes through unchanged.
    EXPECT_EQ(applyLut(lut, 0x3fdb8bf0u), 0x3fdb8bf0u);
    // A colour far from the source and from its darkened form keeps its value.
    EXPECT_EQ(applyLut(lut, 0x123456ffu), 0x123456ffu);
}

TEST(LookupTable, AChainedTableDoesWhatItsTablesDoInTurn) {
    // The first turns green to red and leaves blue alone; the second turns red to white and blue to black, so
    // green goes on to white through the red the first made of it.
    const gfx::Image first = buildSparseLut({{0x00ff00, 0xff0000}, {0x123456, 0xabcdef}});
    const gfx::Image second = buildSparseLut({{0xff0000, 0xffffff}, {0x0000ff, 0x000000}});
    const gfx::Image nearest = buildVoronoiLut({{0x000000, 0x202020}, {0xffffff, 0xe0e0e0}});
    // Both orders of the sparse pair are tried because chaining is not symmetrical, and the
    // nearest-source table is tried in second and in first place. Pointers avoid copying the
    // images into the list.
    for (const auto& [a, b] : {std::pair{&first, &second}, std::pair{&second, &first}, std::pair{&first, &nearest},
                               std::pair{&nearest, &second}}) {
        const gfx::Image chained = chainLuts(*a, *b);
        // Trying all 16,777,216 colours would be slow. This step adds 1 to red, 3 to green and 7
        // to blue, plus carries, which gives 254 colours spread over the whole cube.
        for (std::uint32_t colour = 0; colour < 0x1000000; colour += 0x010307) {
            // The half-transparent case checks that chaining keeps each table's treatment of
            // alpha.
            for (const std::uint32_t alpha : {0xffu, 0x80u}) {
                const std::uint32_t rgba = colour << 8 | alpha;
                // The first table is the inner call. Swapping the two would test the opposite
                // order. The first mismatch ends the test and prints its colour in hex.
                ASSERT_EQ(applyLut(chained, rgba), applyLut(*b, applyLut(*a, rgba))) << std::hex << rgba;
            }
        }
    }
    EXPECT_EQ(applyLut(chainLuts(first, second), 0x00ff00ffu), 0xffffffffu);
    // Blue passes the first table untouched and must still reach the second one's swop to black.
    EXPECT_EQ(applyLut(chainLuts(first, second), 0x0000ffffu), 0x000000ffu);
}

TEST(LookupTable, VoronoiMapsEveryColourToItsNearestSource) {
    const gfx::Image lut = buildVoronoiLut({{0x000000, 0x000000}, {0x31413b, 0xffffff}, {0x864e39, 0xffffff}});
    // 0x101010 is 16 away from black in each channel, but 33, 49 and 43 away from 0x31413b, so
    // black wins.
    EXPECT_EQ(applyLut(lut, 0x101010ffu), 0x000000ffu);
    EXPECT_EQ(applyLut(lut, 0xeeeeeeffu), 0xffffffffu);
    // Dark, yet only 1, 7 and 3 away from 0x31413b, so it turns white. A simple brightness
    // threshold would get this wrong.
    EXPECT_EQ(applyLut(lut, 0x303a38ffu), 0xffffffffu);
    // Equal distance goes to the earlier source.
    const gfx::Image tie = buildVoronoiLut({{0x000000, 0x111111}, {0x000000, 0x222222}});
    EXPECT_EQ(applyLut(tie, 0x000000ffu), 0x111111ffu);
}

} // namespace
} // namespace tw::render
