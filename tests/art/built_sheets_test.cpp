// The sheets the build made: every id the renderers can ask for is there, animations are whole, pixels are
// the palette's, and the font covers the texts' characters.
#include "render/sprites/sprite_assets.h"
#include "render/sprites/texture_id_patterns.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace tw::sprites {
namespace {

// A file that cannot be opened reads as empty text. The size check in the required-id test turns
// that into a failure.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(TW_ART_SOURCES) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parameter is the name of a sprite option, so each test below runs once per option.
class BuiltSheet : public testing::TestWithParam<std::string> {};

TEST_P(BuiltSheet, HasEveryRequiredIdUnlessMissedOnPurpose) {
    auto table = loadFrameTable(GetParam());
    std::set<std::string> missed;
    // Ids the sheet itself declares as left out; they count as accounted for, while an undeclared
    // gap fails.
    for (const auto& id : table.meta.at("missedTextures")) {
        missed.insert(id.get<std::string>());
    }
    auto required = expandIdList(readSource("texture_ids.txt"));
    // Guards against an empty or truncated list, with which the loop below would pass without
    // checking much.
    ASSERT_GT(required.size(), 500u);
    for (const auto& id : required) {
        EXPECT_TRUE(table.frames.contains(id) || missed.contains(id)) << GetParam() << " lacks " << id;
    }
}

TEST_P(BuiltSheet, EveryAnimationFrameExists) {
    auto table = loadFrameTable(GetParam());
    // A known animation must be present, since the loop would pass on an empty table.
    EXPECT_TRUE(table.animations.contains("conveyor.d0"));
    for (const auto& [id, animation] : table.animations) {
        EXPECT_EQ(missingAnimationFrame(table, animation), std::nullopt) << id;
    }
}

TEST_P(BuiltSheet, OpaquePixelsArePaletteColoursAndShadowsArePrepared) {
    auto table = loadFrameTable(GetParam());
    auto image = decodeImage(loadAsset(sheetImageAsset(sheetNameFor(GetParam()))));
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 1024);
    std::set<std::uint32_t> palette;
    for (const auto& [name, hex] : table.meta.at("palette").items()) {
        // Drops the leading # and reads the rest as hexadecimal: "#00FFFF" becomes 0x00ffff, the
        // same packing as `rgb` below.
        palette.insert(std::stoul(hex.get<std::string>().substr(1), nullptr, 16));
    }
    for (const auto& [id, frame] : table.frames) {
        // Shadows and masks hold grey levels instead of palette colours, so only their colour
        // check is skipped. The suffix "ask" matches ids ending in either "mask" or "Mask".
        bool grey = id.starts_with("shadow") || id.ends_with("ask");
        for (int y = frame.y; y < frame.y + frame.h; ++y) {
            for (int x = frame.x; x < frame.x + frame.w; ++x) {
                const auto* p = image.at(x, y);
                // The colour stored under a fully transparent pixel is never seen, so it need not
                // be in the palette.
                if (p[3] == 0 || grey) {
                    continue;
                }
                std::uint32_t rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
                ASSERT_TRUE(palette.contains(rgb)) << id << " pixel " << x << "," << y;
            }
        }
    }
    // Prepared for drawing, a grey-level shadow becomes translucent black.
    auto prepared = preparedSheet(image, table);
    const Frame& shadow = table.frames.at("shadow.fullBlock");
    // The middle of the frame is inside the full block's shadow, where preparation must give black
    // at full opacity.
    const auto* centre = prepared.at(shadow.x + shadow.w / 2, shadow.y + shadow.h / 2);
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
    EXPECT_EQ(centre[3], 255);
}

INSTANTIATE_TEST_SUITE_P(Options, BuiltSheet, testing::Values("Cubewright", "Quince", "Debug"));

TEST(BuiltSheets, QuinceMirrorsCopiedFacingsAndLeavesOutTheDarkDalek) {
    auto quince = loadFrameTable("Quince");
    const Frame& copy = quince.frames.at("tibbit.walking.d6.1");
    const Frame& source = quince.frames.at("tibbit.walking.d4.1");
    // The copied facing points at the same rectangle as its source and is mirrored when drawn, so
    // it takes no room of its own on the sheet.
    EXPECT_TRUE(copy.flipX);
    EXPECT_EQ(copy.x, source.x);
    EXPECT_EQ(copy.y, source.y);
    EXPECT_FALSE(quince.frames.contains("dalek.dark.1"));
    // The animation has to go along with its frames, or it would name frames the table does not
    // have.
    EXPECT_FALSE(quince.animations.contains("dalek.dark"));
    EXPECT_FALSE(quince.meta.at("swops").contains("sceneryPlayer"));
    // Any other option name falls back to the Quince art.
    EXPECT_EQ(sheetNameFor("SomethingElse"), "Quince");
}

TEST(BuiltSheets, IdleAnimationsFollowThePlayableRecord) {
    auto cubewright = loadFrameTable("Cubewright");
    const auto& tibbit = cubewright.animations.at("tibbit.idle.d2").frames;
    ASSERT_EQ(tibbit.size(), 90u); // 50 frames, then 20 more in front for each of looking1 and looking2
    // The 40 frames put in front shift the original 50, so frame 7 of those is found at index 47
    // and the last, frame 49, at index 89.
    EXPECT_EQ(tibbit[40 + 7], "tibbit.looking1.d2");
    EXPECT_EQ(tibbit[40 + 17], "tibbit.blinking.d2");
    EXPECT_EQ(tibbit[40 + 18], "tibbit.looking2.d2");
    EXPECT_EQ(tibbit[40 + 49], "tibbit.blinking.d2");
    EXPECT_EQ(tibbit[0], "tibbit.standing.d2");
    const auto& wendle = cubewright.animations.at("wendle.idle.d6").frames;
    ASSERT_EQ(wendle.size(), 100u);
    EXPECT_EQ(wendle[55], "wendle.blinking.d6");
    EXPECT_EQ(wendle[80], "wendle.blinking.d6");
    // Quince's wendle never glances aside, so its idle is standing and blinking only.
    auto quince = loadFrameTable("Quince");
    // Reads the same kind of animation from the other sheet, where a frame that glances aside
    // would name a picture Quince does not have.
    const auto& quinceWendle = quince.animations.at("wendle.idle.d2").frames;
    for (const auto& frame : quinceWendle) {
        EXPECT_TRUE(frame == "wendle.standing.d2" || frame == "wendle.blinking.d2") << frame;
    }
    EXPECT_EQ(cubewright.animations.at("spring.bounce").frames.size(), 20u);
    EXPECT_DOUBLE_EQ(cubewright.animations.at("volcano").animationSpeed, 3.0 / 16);
}

TEST(BuiltSheets, OnlyCubewrightCarriesAnUncolourisedRecord) {
    auto cubewright = loadFrameTable("Cubewright");
    ASSERT_TRUE(cubewright.uncolourisedMeta.is_object());
    EXPECT_EQ(cubewright.uncolourisedMeta.at("palette").at("cyanBasic"), "#00FFFF");
    // The two records differ in palette but must agree on the overrides.
    EXPECT_EQ(cubewright.uncolourisedMeta.at("overrides"), cubewright.meta.at("overrides"));
    EXPECT_TRUE(loadFrameTable("Quince").uncolourisedMeta.is_null());
    auto debug = loadFrameTable("Debug");
    // Debug has a palette of just two colours, yet shares Cubewright's playable record, so its
    // idle timings follow the same data.
    EXPECT_EQ(debug.meta.at("palette").size(), 2u);
    EXPECT_EQ(debug.meta.at("playable"), cubewright.meta.at("playable"));
    EXPECT_TRUE(debug.meta.at("debug").get<bool>());
}

TEST(BuiltFont, CoversAsciiAndTheInterfaceSymbols) {
    auto table = parseJsonText(loadAsset(TW_FONT_TABLE_ASSET));
    std::set<std::uint32_t> codes;
    for (const auto& glyph : table.at("glyphs")) {
        codes.insert(glyph.at("codePoint").get<std::uint32_t>());
    }
    // Stops before 0x7F, which is a control code with no glyph; 0x20 to 0x7E are the 95 printable
    // characters.
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) {
        EXPECT_TRUE(codes.contains(c)) << "U+" << std::hex << c;
    }
    // Symbols and accented letters outside ASCII. Those from 0xE020 to 0xF1FF lie in Unicode's
    // private use area, so no standard character stands behind them and the font has to supply its
    // own.
    for (std::uint32_t c :
         {0x1F6E1u, 0x26A1u, 0x2668u, 0x221Eu, 0x2630u, 0x21BAu, 0x21BBu, 0x2197u, 0x2198u, 0x2199u, 0x2196u, 0x27A1u,
          0x2B07u,  0x2B05u, 0x2B06u, 0x2605u, 0xE020u, 0xE021u, 0xE022u, 0xE709u, 0xF1FFu, 0xE9u,   0xFCu,   0xC9u}) {
        EXPECT_TRUE(codes.contains(c)) << "U+" << std::hex << c;
    }
    auto atlas = decodeImage(loadAsset("font/TibbitWendle.png"));
    EXPECT_EQ(atlas.width, 128);
}

} // namespace
} // namespace tw::sprites
