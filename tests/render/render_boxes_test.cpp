// Render box rules per item kind, near walls and the render box cache.
#include "render/draw_order/render_boxes.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// Checks which box each kind of item is sorted by, given the quarter the camera faces.
// computeRenderBox is driven by a table of items, quarters and expected boxes, and comparisonBox
// then applies such a box to an item's own. A render box has an optional size and an optional
// offset; an absent one leaves the item's size or position as it is. Further tests cover near
// walls, extents keys and the cache, which computes boxes per item id and drops them when the
// quarter changes.
constexpr Xy q0{1, 0};
constexpr Xy q180{-1, 0};
constexpr Xyz leftVector{1, 0, 0};
constexpr Xyz rightVector{-1, 0, 0};
constexpr Xyz awayVector{0, 1, 0};
constexpr Xyz towardsVector{0, -1, 0};

// The id is copied from the type before the type is moved away, and the key is then read from the
// result because the parameter may be empty by that point. Items of one type share an id here, so
// a list for the cache should hold each type once.
OrderedItem item(std::string type, Box box) {
    OrderedItem result;
    result.id = type;
    result.type = std::move(type);
    result.box = box;
    result.renderExtentsKey = result.type;
    return result;
}

OrderedItem directed(std::string type, Box box, Xyz direction, std::string part = {}) {
    OrderedItem result = item(std::move(type), box);
    result.direction = direction;
    result.part = std::move(part);
    return result;
}

// An `expected` of {} means that neither a size nor an offset is set.
struct BoxCase {
    const char* name;
    OrderedItem item;
    Xy quarter;
    RenderBox expected;
};

TEST(RenderBoxes, RulesPerItemKind) {
    RenderExtents extents;
    // Marks an item as taking no space: its box shrinks to zero size and sits at the near corner,
    // which with both axes reversed is (12, 10, 0).
    extents["blocker"] = RenderExtent{.none = true};
    // Extents grow the box on the named sides: x becomes 1 + 16 + 2 = 19 and z becomes 12 + 3 =
    // 15, with the start moved back by 1 in the default view.
    extents["block.organic"] = RenderExtent{.xNeg = 1, .xPos = 2, .zPos = 3};

    // Just the top 10 of the floor's 36 units are sorted, hence the offset 36 - 10 = 26, which
    // keeps the upper face where it was.
    OrderedItem floor = item("floor", {0, -8, -36, 72, 72, 36});
    floor.doorExpandedSides = {leftVector, towardsVector};
    // Height 2 means two blocks of 12, so the threshold ends at 24: offset 18 plus size 6. In
    // depth, offset 16 plus size 8 reaches the box's far edge at 24. Seen from the other side, the
    // same item has no render box of its own.
    OrderedItem legs = directed("doorLegs", {16, -8, 0, 32, 24, 24}, towardsVector);
    legs.onFloorEdge = true;
    legs.height = 2;
    OrderedItem organic = item("block", {0, 0, 0, 16, 16, 12});
    organic.renderExtentsKey = "block.organic";

    // Walls shrink to a plane of no thickness. A towards wall starts at y -16, so the offset of 16
    // puts that plane at y 0, against the room. In the default view the same wall is near and gets
    // no box. Of the two door posts, the one nearer the viewer is 9 long instead of 8, and which
    // one that is swaps when the run axis is reversed.
    const BoxCase cases[] = {
        {"far wall along x", directed("wall", {0, 64, 0, 48, 16, 36}, awayVector), q0, {Xyz{48, 0, 55.75}, {}}},
        {"near wall seen from behind",
         directed("wall", {0, -16, 0, 48, 16, 36}, towardsVector),
         q180,
         {Xyz{48, 0, 55.75}, Xyz{0, 16, 0}}},
        {"near wall in view draws nothing", directed("wall", {0, -16, 0, 48, 16, 36}, towardsVector), q0, {}},
        {"door frame top, near side",
         directed("doorFrame", {0, 0, 0, 8, 32, 48}, rightVector, "top"),
         q0,
         {Xyz{8, 15, 24}, Xyz{16, 1, 0}}},
        {"door frame near part",
         directed("doorFrame", {0, 0, 0, 32, 8, 48}, awayVector, "near"),
         q0,
         {Xyz{9, 8, 48}, {}}},
        {"door frame far part",
         directed("doorFrame", {0, 0, 0, 32, 8, 48}, awayVector, "far"),
         q0,
         {Xyz{8, 8, 48}, {}}},
        {"door frame far part, run axis reversed",
         directed("doorFrame", {0, 0, 0, 32, 8, 48}, awayVector, "far"),
         q180,
         {Xyz{9, 8, 48}, Xyz{-1, 0, 0}}},
        {"door frame near part, near side",
         directed("doorFrame", {0, 0, 0, 32, 8, 48}, towardsVector, "near"),
         q0,
         {Xyz{9, 8, 48}, Xyz{0, 16, 0}}},
        {"floating door legs", legs, q0, {Xyz{32, 8, 6}, Xyz{0, 16, 18}}},
        {"door legs standing on the floor", legs, q180, {}},
        {"floor widened under a far doorway", floor, q0, {Xyz{72.32, 72, 10}, Xyz{0, 0, 26}}},
        {"floor widened, axis reversed", floor, q180, {Xyz{72.32, 72, 10}, Xyz{-0.32, 0, 26}}},
        {"extents none", item("blocker", {0, 0, 0, 12, 10, 12}), q180, {Xyz{0, 0, 0}, Xyz{12, 10, 0}}},
        {"extents record", organic, q0, {Xyz{19, 16, 15}, Xyz{-1, 0, 0}}},
        {"extents record, x reversed", organic, q180, {Xyz{19, 16, 15}, Xyz{-4, 0, 0}}},
        {"no rule", item("spring", {0, 0, 0, 12, 12, 12}), q0, {}},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(computeRenderBox(c.item, c.quarter, extents), c.expected) << c.name;
    }
}

TEST(RenderBoxes, NearWallsAndFixedPositions) {
    // A wall is near when its direction points down the screen at the given quarter. Away points
    // up by default, but down after a half turn or at {0, 1}.
    const struct {
        Xyz direction;
        Xy quarter;
        bool near;
    } cases[] = {
        {towardsVector, q0, true},    {rightVector, q0, true},  {awayVector, q0, false},    {leftVector, q0, false},
        {towardsVector, q180, false}, {awayVector, q180, true}, {awayVector, {0, 1}, true}, {leftVector, {0, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNearWall(c.direction, c.quarter), c.near) << c.direction.x << "," << c.direction.y;
    }
    OrderedItem text = item("floatingText", {});
    text.fixedZIndex = 1000;
    // Two separate reasons fix a position: an explicit z index, or being a near wall at this
    // quarter. The same wall is therefore sorted again after half a turn.
    EXPECT_TRUE(hasFixedDrawPosition(text, q0));
    EXPECT_TRUE(hasFixedDrawPosition(directed("wall", {}, towardsVector), q0));
    EXPECT_FALSE(hasFixedDrawPosition(directed("wall", {}, towardsVector), q180));
    EXPECT_FALSE(hasFixedDrawPosition(item("block", {}), q0));
}

TEST(RenderBoxes, ExtentsKeys) {
    // Each type reads its variant from its own argument; spring has none and ignores all three.
    EXPECT_EQ(renderExtentsKey("block", "organic", "", ""), "block.organic");
    EXPECT_EQ(renderExtentsKey("moveableDeadly", "deadFish", "", ""), "moveableDeadly.deadFish");
    EXPECT_EQ(renderExtentsKey("monster", "", "dalek", ""), "monster.dalek");
    EXPECT_EQ(renderExtentsKey("sceneryPlayer", "", "wendle", ""), "sceneryPlayer.wendle");
    EXPECT_EQ(renderExtentsKey("pickup", "", "", "hooter"), "pickup.hooter");
    EXPECT_EQ(renderExtentsKey("spring", "x", "y", "z"), "spring");
}

TEST(RenderBoxes, CacheIsRebuiltWhenTheQuarterAngleChanges) {
    RenderExtents extents;
    RenderBoxes boxes(&extents);
    std::vector<OrderedItem> items{item("floor", {0, 0, -36, 64, 64, 36})};
    boxes.reconcile(items, q0);
    // Stops the test here on a null result, since the lines below dereference it.
    ASSERT_NE(boxes.find("floor"), nullptr);
    EXPECT_EQ(boxes.find("floor")->renderAabb, (Xyz{64, 64, 10}));

    // A box is computed when the item is first seen and kept while the quarter stays.
    items[0].box.xd = 32;
    boxes.reconcile(items, q0);
    EXPECT_EQ(boxes.find("floor")->renderAabb, (Xyz{64, 64, 10}));

    // The new quarter discards the kept box, so the width changed above shows up now.
    boxes.reconcile(items, q180);
    EXPECT_EQ(boxes.find("floor")->renderAabb, (Xyz{32, 64, 10}));
    EXPECT_EQ(boxes.find("missing"), nullptr);
}

TEST(RenderBoxes, ComparisonBoxAppliesOffsetAndSize) {
    const Box own{10, 20, 30, 16, 16, 12};
    EXPECT_EQ(comparisonBox(own, {}), own);
    // The offset is added to the position, 10 - 1 = 9 and 30 + 5 = 35, while the size replaces the
    // item's own.
    EXPECT_EQ(comparisonBox(own, {Xyz{1, 2, 3}, Xyz{-1, 0, 5}}), (Box{9, 20, 35, 1, 2, 3}));
    // Without a size, the item keeps its own and is just moved.
    EXPECT_EQ(comparisonBox(own, {std::nullopt, Xyz{0, 16, 0}}), (Box{10, 36, 30, 16, 16, 12}));
}

} // namespace
} // namespace tw::render
