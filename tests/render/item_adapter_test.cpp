// Reading the draw-order record from items in play.
#include "render/draw_order/item_adapter.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// Gives every item the same box, so the cases differ only in type and config. The strings and
// config are taken by value and moved in.
ItemInPlay itemOf(std::string id, ItemType type, InPlayConfig config) {
    ItemInPlay item;
    item.id = std::move(id);
    item.type = type;
    item.config = std::move(config);
    item.state.box = {16, 32, 0, 16, 16, 12};
    return item;
}

TEST(ItemAdapter, ReadsTheFieldsRenderBoxesUse) {
    WallConfig wallConfig;
    wallConfig.direction = Direction::towards;
    const OrderedItem wall = orderedItemFrom(itemOf("w", ItemType::wall, ItemConfig{wallConfig}));
    EXPECT_EQ(wall.type, "wall");
    // The wall's config names its direction with an enum, which is read into a unit vector:
    // towards is -y. The door legs below give a vector already, which passes through as it is.
    EXPECT_EQ(wall.direction, (Xyz{0, -1, 0}));
    EXPECT_EQ(wall.box, (Box{16, 32, 0, 16, 16, 12}));

    DoorLegsConfig legsConfig;
    legsConfig.direction = {1, 0, 0};
    legsConfig.onFloorEdge = true;
    legsConfig.height = 2;
    const OrderedItem legs = orderedItemFrom(itemOf("d/legs", ItemType::doorLegs, legsConfig));
    EXPECT_EQ(legs.direction, (Xyz{1, 0, 0}));
    EXPECT_TRUE(legs.onFloorEdge);
    EXPECT_EQ(legs.height, 2);

    DoorFrameConfig frameConfig;
    frameConfig.part = DoorFramePart::top;
    EXPECT_EQ(orderedItemFrom(itemOf("d/top", ItemType::doorFrame, frameConfig)).part, "top");

    FloorInPlayConfig floorConfig;
    floorConfig.doorExpandedSides = {{0, 1, 0}};
    EXPECT_EQ(orderedItemFrom(itemOf("f", ItemType::floor, floorConfig)).doorExpandedSides.size(), 1u);

    BlockConfig blockConfig;
    blockConfig.style = BlockStyle::organic;
    // The key joins the item type and its variant with a dot, so each style can have extents of
    // its own.
    EXPECT_EQ(orderedItemFrom(itemOf("b", ItemType::block, ItemConfig{blockConfig})).renderExtentsKey, "block.organic");
    MonsterConfig monsterConfig;
    monsterConfig.which = MonsterKind::dalek;
    EXPECT_EQ(orderedItemFrom(itemOf("m", ItemType::monster, ItemConfig{monsterConfig})).renderExtentsKey,
              "monster.dalek");
    PickupConfig pickupConfig;
    // The key uses the hyphenated spelling "extra-life", not the enumerator's name.
    pickupConfig.gives = PickupGives::extraLife;
    EXPECT_EQ(orderedItemFrom(itemOf("p", ItemType::pickup, ItemConfig{pickupConfig})).renderExtentsKey,
              "pickup.extra-life");

    ItemInPlay text = itemOf("t", ItemType::floatingText, EmptyConfig{});
    text.presentation = sharedPresentation({.fixedZIndex = 1000});
    // Starts as a copy of the wall, so its direction of (0, -1, 0) and its key are left over.
    // Reading into a used record must overwrite these too: the text has no direction and no
    // variant, which leaves zero and the bare type name.
    OrderedItem reused = wall;
    readOrderedItem(text, reused);
    EXPECT_EQ(reused.fixedZIndex, 1000);
    EXPECT_EQ(reused.direction, (Xyz{}));
    EXPECT_EQ(reused.renderExtentsKey, "floatingText");
}

} // namespace
} // namespace tw::render
