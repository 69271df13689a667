// Reading frame tables and assembling them with missed textures and overrides.
#include "render/sprites/frame_table.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::sprites {
namespace {

// The table is small and hand-built, and its meta carries one missed texture and two overrides;
// tests that need it call for a fresh one and may change it freely. Assembling applies that meta:
// the missed frame goes, the overrides copy frames and set pivots, and an animation stays only if
// its frames are there at the end. The remaining tests take a table to JSON and back without
// assembling it, hand the parser malformed text, and check the frame time worked out from an
// animation speed.
FrameTable sampleTable() {
    FrameTable table;
    table.option = "Quince";
    table.width = table.height = 1024;
    table.frames["tibbit.walking.d4.1"] = {26, 2, 24, 24, Pivot{10, 22}, false};
    table.frames["tibbit.walking.d4.2"] = {51, 2, 24, 24, std::nullopt, false};
    table.frames["dalek.dark.1"] = {1, 27, 24, 24, std::nullopt, false};
    table.frames["dalek.dark.2"] = {26, 27, 24, 24, std::nullopt, false};
    table.frames["dalek.1"] = {51, 27, 24, 24, std::nullopt, false};
    table.animations["dalek.dark"] = {{"dalek.dark.1", "dalek.dark.2"}, 0.5};
    // The first frame here is not in the table yet. The animation survives only if the override
    // creates that frame before animations are checked.
    table.animations["tibbit.walking.d6"] = {{"tibbit.walking.d6.1", "tibbit.walking.d4.2"}, 0.5};
    table.meta = parseJsonText(R"({
        "missedTextures": ["dalek.dark.1"],
        "overrides": {
            "tibbit.walking.d6.1": {"copyFrom": {"textureId": "tibbit.walking.d4.1", "flipX": true}},
            "dalek.1": {"pivot": {"x": 12, "y": 20}}
        }
    })");
    return table;
}

TEST(FrameTable, MissedTexturesGoAndSoDoTheirAnimations) {
    auto table = assembleFrameTable(sampleTable());
    EXPECT_FALSE(table.frames.contains("dalek.dark.1"));
    EXPECT_TRUE(table.frames.contains("dalek.dark.2"));
    EXPECT_FALSE(table.animations.contains("dalek.dark"));
}

TEST(FrameTable, CopyFromWithFlipXMirrorsThePivotAndMarksTheFrame) {
    auto table = assembleFrameTable(sampleTable());
    const Frame& copy = table.frames.at("tibbit.walking.d6.1");
    EXPECT_EQ(copy.x, 26);
    EXPECT_EQ(copy.y, 2);
    EXPECT_TRUE(copy.flipX);
    ASSERT_TRUE(copy.pivot);
    // The pivot is measured from the frame's left edge, so mirroring a frame 24 wide moves x from
    // 10 to 14. A horizontal flip leaves y alone.
    EXPECT_EQ(copy.pivot->x, 24 - 10);
    EXPECT_EQ(copy.pivot->y, 22);
    EXPECT_FALSE(table.frames.at("tibbit.walking.d4.1").flipX);
    // The animation that needed the copied frame survives.
    EXPECT_TRUE(table.animations.contains("tibbit.walking.d6"));
    EXPECT_EQ(table.frames.at("dalek.1").pivot, (Pivot{12, 20}));
}

TEST(FrameTable, OverrideFromAMissingFrameIsAnErrorNamingBoth) {
    auto raw = sampleTable();
    // The raw table does hold dalek.dark.1, but it is listed as missed. The copy fails only
    // because missed frames are removed before overrides are applied.
    raw.meta["overrides"]["x"] = {{"copyFrom", {{"textureId", "dalek.dark.1"}}}};
    try {
        assembleFrameTable(raw);
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        auto text = formatErrorChain(error);
        EXPECT_NE(text.find("bad override for \"x\""), std::string::npos) << text;
        EXPECT_NE(text.find("dalek.dark.1"), std::string::npos) << text;
    }
}

TEST(FrameTable, JsonRoundTripKeepsEveryField) {
    auto table = sampleTable();
    // No sample frame is flipped, so without this one a lost flipX would go unnoticed.
    table.frames["flipped"] = {1, 2, 3, 4, Pivot{1, 1}, true};
    auto again = parseFrameTable(frameTableJson(table).dump());
    EXPECT_EQ(again.option, table.option);
    EXPECT_EQ(again.frames, table.frames);
    EXPECT_EQ(again.animations.at("dalek.dark").frames, table.animations.at("dalek.dark").frames);
    EXPECT_EQ(again.meta, table.meta);
}

TEST(FrameTable, MalformedDescriptionsAreClearErrors) {
    // In order: a list where an object belongs, a frame ending at 12 on a sheet 8 wide, a frame of
    // zero width, an animation without frames, and text that is not JSON.
    const char* cases[] = {
        "[]",
        R"({"option": "X", "size": {"w": 8, "h": 8}, "frames": {"a": {"x": 4, "y": 4, "w": 8, "h": 8}},
            "animations": {}})",
        R"({"option": "X", "size": {"w": 8, "h": 8}, "frames": {"a": {"x": 0, "y": 0, "w": 0, "h": 8}},
            "animations": {}})",
        R"({"option": "X", "size": {"w": 8, "h": 8}, "frames": {}, "animations": {"a": {"frames": [],
            "animationSpeed": 1}}})",
        "not json",
    };
    for (const char* text : cases) {
        try {
            parseFrameTable(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::exception& error) {
            // Only the outermost message is compared, so syntax errors and bad values must be
            // wrapped alike.
            EXPECT_EQ(std::string(error.what()), "malformed sprite sheet description");
        }
    }
}

TEST(FrameTable, FrameDurationFollowsSpeed) {
    EXPECT_DOUBLE_EQ(frameDurationMs(0.5), 80);
    EXPECT_NEAR(frameDurationMs(0.5) / std::sqrt(1.2), 73.03, 0.01);
}

} // namespace
} // namespace tw::sprites
