// The records items share instead of each holding a copy: presentations and configs as written. Sharing must
// never merge two records whose saved text differs.
#include "campaign/raw_config.h"
#include "world_state/item_in_play.h"
#include "world_state/item_in_play_json.h"
#include "world_state/item_presentation.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// sharedPresentation hands back a pointer, so these comparisons test whether two requests got the
// same record, not whether two records look alike.
TEST(SharedPresentations, EqualRecordsAreOneAndTheBitsOfNumbersCount) {
    const ItemPresentation corner{.fixedZIndex = -2,
                                  .shadowCastTexture = ShadowCastTexture{"shadow.wallCorner"},
                                  .hintShadowDirections = {{1, 0, 0}, {0, -1, 0}}};
    // The second argument is a separate copy, so the match has to come from the contents.
    EXPECT_EQ(sharedPresentation(corner), sharedPresentation(ItemPresentation(corner)));
    EXPECT_EQ(sharedPresentation(ItemPresentation{}), &plainPresentation);

    ItemPresentation negativeZero = corner;
    // The y here was 0.0, and -0.0 == 0.0 holds for doubles. Comparing by value would merge the
    // two records, and one of them would then be saved with the wrong sign.
    negativeZero.hintShadowDirections[0].y = -0.0;
    EXPECT_NE(sharedPresentation(corner), sharedPresentation(negativeZero));
    ItemPresentation flipped = corner;
    flipped.shadowCastTexture->flipX = true;
    EXPECT_NE(sharedPresentation(corner), sharedPresentation(flipped));
}

TEST(SharedRawConfigs, EqualTextsAreOneAndOthersStayApart) {
    EXPECT_EQ(RawConfig::of(Json{{"style", "organic"}}), RawConfig::of(Json{{"style", "organic"}}));
    // As JSON numbers 1 and 1.0 compare equal, but they are written differently, so configs have
    // to be told apart by their text.
    EXPECT_NE(RawConfig::of(Json{{"period", 1}}), RawConfig::of(Json{{"period", 1.0}}));
    EXPECT_EQ(RawConfig::of(Json{{"period", 1.0}}).json().dump(), R"({"period":1.0})");
    // A config that was never set reads as {}, not null.
    EXPECT_EQ(RawConfig().json(), Json::object());
}

TEST(SharedRecords, AnItemSavedAndLoadedWritesTheSameRecord) {
    const Json saved = {{"id", "b"},
                        {"type", "block"},
                        {"jsonItemId", "b"},
                        {"config", {{"style", "organic"}, {"unknownField", -0.0}}},
                        {"position", {{"x", 1}, {"y", 2}, {"z", 0}}},
                        {"state", {{"box", {{"x", 16}, {"y", 32}, {"z", 0}, {"xd", 16}, {"yd", 16}, {"zd", 12}}}}},
                        {"hash", 0.25},
                        {"fixedZIndex", -2},
                        {"shadowCastTexture", {{"textureId", "shadow.fullBlock"}, {"flipX", false}}},
                        {"castsWholeShadows", true},
                        {"shadowOffset", {{"x", -0.0}, {"y", 1}, {"z", 0}}}};
    // Load, save and load again: the second load must arrive at the same shared presentation and
    // config as the first.
    const ItemInPlay item = itemInPlayFromJson(saved, "room");
    EXPECT_TRUE(item.presentation->castsWholeShadows);
    const ItemInPlay again = itemInPlayFromJson(itemInPlayToJson(item), "room");
    EXPECT_EQ(item.presentation, again.presentation);
    EXPECT_EQ(item.rawConfig, again.rawConfig);
    // Compared as text because Json equality would let -0.0 pass for 0.0.
    EXPECT_EQ(itemInPlayToJson(again).dump(), itemInPlayToJson(item).dump());
    // Checked against a literal too, since two saves could agree with each other after both had
    // lost the unknown field or the sign.
    EXPECT_EQ(itemInPlayToJson(item)["config"].dump(), R"({"style":"organic","unknownField":-0.0})");
}

} // namespace
} // namespace tw
