// The spatial index: cells covered, moves, failures, extent and the debug listing.
#include "support/error_chain.h"
#include "world_state/item_state_fields.h"
#include "world_state/spatial_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tw {
namespace {

// The index works on raw pointers while the test keeps ownership. Items are either declared before
// the index, and so destroyed after it, or removed from it before they go.
std::unique_ptr<ItemInPlay> item(const std::string& id, const Box& box) {
    return newItemInPlay(id, ItemType::block, box);
}

// Keeps the order of the input, so the expectations below check the order of members as well as
// which ones are there.
std::vector<std::string> idsOf(const std::vector<ItemInPlay*>& items) {
    std::vector<std::string> ids;
    for (const ItemInPlay* i : items) {
        ids.push_back(i->id);
    }
    return ids;
}

// The cell's x sits in the upper 16 bits of the key and y in the lower 16. A negative y must not
// spill its sign into the upper half, or (0, -1) would read back with the wrong x; the extremes
// -32768 and 32767 use the full width of each half.
TEST(SpatialIndexKeys, PackAndUnpackNegativeCells) {
    for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}, {0, -1}, {-32768, 32767}, {5, -7}}) {
        const auto key = packCellKey(cx, cy);
        EXPECT_EQ(cellXOfKey(key), cx);
        EXPECT_EQ(cellYOfKey(key), cy);
    }
    EXPECT_EQ(packCellKey(-1, 0), static_cast<std::int32_t>(0xFFFF0000u));
    // Cells are 32 units wide and the division rounds down: -1 / 32 truncated would give cell 0,
    // but it belongs to cell -1.
    EXPECT_EQ(SpatialIndex::worldXToCellX(-1), -1);
    EXPECT_EQ(SpatialIndex::worldXToCellX(31.99), 0);
    EXPECT_EQ(SpatialIndex::worldYToCellY(32), 1);
}

// Both ends of a box are included. "a" runs from -1 to 0 and so touches cells -1 and 0, "b" from 0
// to 32 touches 0 and 1, and the point at 40 fills just cell (1, 1) despite having no size. That
// makes four cells in all.
TEST(SpatialIndex, FarEndOnACellBoundaryCountsAsInThatCell) {
    auto a = item("a", {-1, 0, 0, 1, 1, 1});
    auto b = item("b", {0, 0, 0, 32, 1, 1});
    auto point = item("p", {40, 40, 0, 0, 0, 0});
    SpatialIndex index({a.get(), b.get(), point.get()});
    ASSERT_NE(index.getCellByCellCoords(-1, 0), nullptr);
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(-1, 0)), std::vector<std::string>{"a"});
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(0, 0)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(1, 0)), std::vector<std::string>{"b"});
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(1, 1)), std::vector<std::string>{"p"});
    EXPECT_EQ(index.cellCount(), 4u);
}

TEST(SpatialIndex, MovesWithinAndAcrossCells) {
    auto a = item("a", {2, 2, 0, 4, 4, 4});
    SpatialIndex index({a.get()});
    // Writing to the box does not tell the index anything; updateItemSpatialIndex has to follow
    // each change. Here the item goes from 2..6 to 20..24 and stays in cell 0.
    a->state.box.x = 20;
    index.updateItemSpatialIndex(*a);
    EXPECT_EQ(index.cellCount(), 1u);
    EXPECT_NE(index.getCellByCellCoords(0, 0), nullptr);

    a->state.box.x = 40;
    index.updateItemSpatialIndex(*a);
    // A cell that loses its last member is gone: the lookup gives null and cellCount no longer
    // includes it.
    EXPECT_EQ(index.getCellByCellCoords(0, 0), nullptr);
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(1, 0)), std::vector<std::string>{"a"});

    // The far end is 28 + 4 = 32, exactly on the boundary, which is enough to join cell 1.
    a->state.box.x = 28; // now spans cells 0 and 1
    index.updateItemSpatialIndex(*a);
    EXPECT_EQ(index.cellCount(), 2u);
}

// A wide item keeps its cell keys in a list of their own, and a crowd of cells regrows the cell table: the
// members of every cell must come through both in the order they joined.
TEST(SpatialIndex, WideItemsAndManyCellsKeepMembersInJoiningOrder) {
    // 320 / 32 = 10 and the far end counts, so the floor covers cells 0 to 10 on both axes: 11 x
    // 11 = 121.
    auto floor = item("floor", {0, 0, 0, 320, 320, 12});
    std::vector<std::unique_ptr<ItemInPlay>> crowd;
    std::vector<ItemInPlay*> all{floor.get()};
    for (int i = 0; i < 100; ++i) {
        // Each small box lies well inside one cell of its own, c43 in (3, 4), so the crowd adds
        // members but no cells beyond the floor's 121.
        crowd.push_back(item("c" + std::to_string(i), {(i % 10) * 32.0 + 2, (i / 10) * 32.0 + 2, 0, 4, 4, 4}));
        all.push_back(crowd.back().get());
    }
    SpatialIndex index(all);
    EXPECT_EQ(index.cellCount(), 121u);
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(3, 4)), (std::vector<std::string>{"floor", "c43"}));
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(10, 10)), std::vector<std::string>{"floor"});

    // The floor shifts by a cell: it leaves the first row and column, keeps its place where it stays, and
    // joins the new cells after their members.
    floor->state.box.x = 32;
    floor->state.box.y = 32;
    index.updateItemSpatialIndex(*floor);
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(0, 0)), std::vector<std::string>{"c0"});
    // The floor is still ahead of c43. An update that took it out of every cell and added it again
    // would put it behind.
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(3, 4)), (std::vector<std::string>{"floor", "c43"}));
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(11, 11)), std::vector<std::string>{"floor"});

    index.removeItem(*floor);
    EXPECT_FALSE(index.contains(*floor));
    EXPECT_EQ(index.getCellByCellCoords(11, 11), nullptr);
    SpatialIndex other({floor.get()});
    EXPECT_TRUE(other.contains(*floor));
    EXPECT_EQ(idsOf(other.getCuboidNeighbourhood({300, 300, 0, 1, 1, 1})), std::vector<std::string>{"floor"});
    // The copy has the same id and box, so membership must go by the object itself.
    const ItemInPlay copy = *floor;
    EXPECT_FALSE(other.contains(copy)) << "a copy is in no index";
    other.removeItem(*floor);
}

TEST(SpatialIndex, NeighbourhoodIsInCellOrderWithoutDuplicatesOrTheExcludedItem) {
    auto wide = item("wide", {0, 0, 0, 64, 64, 12});
    auto far = item("far", {40, 0, 0, 4, 4, 4});
    auto near = item("near", {0, 40, 0, 4, 4, 4});
    auto self = item("self", {10, 10, 0, 4, 4, 4});
    SpatialIndex index({wide.get(), far.get(), near.get(), self.get()});
    // Cells (0,0), (0,1), (1,0), (1,1): "near" (cell 0,1) comes before "far" (cell 1,0).
    EXPECT_EQ(idsOf(index.getCuboidNeighbourhood({0, 0, 0, 40, 40, 1}, self.get())),
              (std::vector<std::string>{"wide", "near", "far"}));
    // The item's own box, 10 to 14, lies in cell (0, 0) alone, so "near" and "far" are not
    // reached, and the item itself is left out.
    EXPECT_EQ(idsOf(index.getItemCuboidNeighbourhood(*self)), std::vector<std::string>{"wide"});
}

TEST(SpatialIndex, CollisionsTestExactOverlapAndFilter) {
    auto floor = item("floor", {0, 0, -36, 64, 64, 36});
    auto above = item("above", {0, 0, 20, 16, 16, 12});
    auto beside = item("beside", {16, 0, 0, 16, 16, 12});
    SpatialIndex index({floor.get(), above.get(), beside.get()});
    // The probe spans z -1 to 11. It dips one unit into the floor, whose top is at 0, stays below
    // "above", which starts at 20, and ends at x = 16 where "beside" begins. Cells ignore z, so
    // "above" shares one with the probe and only the exact test rules it out.
    const Box probe{0, 0, -1, 16, 16, 12};
    EXPECT_EQ(idsOf(collisionsOf(index, probe)), std::vector<std::string>{"floor"});
    EXPECT_TRUE(anyCollision(index, probe));
    EXPECT_FALSE(anyCollision(index, probe, nullptr, [](const ItemInPlay& i) { return i.id != "floor"; }));
    // A box overlaps itself, so the empty result also shows that passing an item leaves that item
    // out.
    EXPECT_TRUE(collisionsOf(index, *beside).empty()); // touching faces do not overlap
}

// Returns a marker text when nothing is thrown, so a missing failure shows up as a mismatch in the
// comparison.
template <class F> std::string messageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(SpatialIndex, ProgrammingErrorsHaveTheirMessages) {
    auto a = item("a", {0, 0, 0, 1, 1, 1});
    // Has the same box as "a", so the refusals below depend on the item and not on where it lies.
    auto stray = item("stray", {0, 0, 0, 1, 1, 1});
    SpatialIndex index({a.get()});
    EXPECT_EQ(messageOf([&] { index.addItem(*a); }), "Item a is already in the spatial index");
    EXPECT_EQ(messageOf([&] { index.removeItem(*stray); }), "Item stray is not in the spatial index");
    EXPECT_EQ(messageOf([&] { index.updateItemSpatialIndex(*stray); }), "Item not in index");
    // One removal empties the index, so the rejected second add left nothing behind.
    index.removeItem(*a);
    EXPECT_EQ(index.cellCount(), 0u);
}

TEST(SpatialIndex, FarAwayAndHugeBoxesShareTheEdgeCells) {
    // Beyond the cells a key holds (+-32768 cells of 32 units) boxes clamp to the edge cells, so nothing
    // overflows and a box spanning the world costs 65536 x 1 cells, not billions.
    auto far = item("far", {1e300, -1e300, 0, 1, 1, 1});
    auto world = item("world", {-1e300, 0, 0, 2e300, 1, 1});
    // A NaN x ends up in cell 0: the query at the origin below finds this item.
    auto nan = item("nan", {std::nan(""), 0, 0, 1, 1, 1});
    SpatialIndex index({far.get(), world.get(), nan.get()});
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(32767, -32768)), std::vector<std::string>{"far"});
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), (CellExtent{-32768, 32767, -32768, 0}));
    // The query box clamps to the same corner cell as "far". A neighbourhood lists whatever shares
    // the cells, without an overlap test, so "far" is found although the boxes are far apart.
    EXPECT_EQ(idsOf(index.getCuboidNeighbourhood({1e299, -1e299, 0, 1, 1, 1}, nullptr)),
              std::vector<std::string>{"far"});
    EXPECT_EQ(idsOf(index.getCuboidNeighbourhood({0, 0, 0, 1, 1, 1}, nullptr)),
              (std::vector<std::string>{"world", "nan"}));
    // Only x comes back into range; y stays clamped to row -32768.
    far->state.box.x = 5;
    index.updateItemSpatialIndex(*far);
    EXPECT_EQ(idsOf(*index.getCellByCellCoords(0, -32768)), std::vector<std::string>{"far"});
    index.removeItem(*world);
    // The extent shrinks once "world" is gone. Column 0 holds both remaining items, "far" in row
    // -32768 and "nan" in row 0.
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), (CellExtent{0, 0, -32768, 0}));
}

TEST(SpatialIndex, OccupiedExtent) {
    SpatialIndex index;
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), std::nullopt);
    auto wall = item("wall", {-16, 0, 0, 16, 128, 9999});
    index.addItem(*wall);
    // The extent reads min x, max x, min y, max y. The wall's far ends, x = 0 and y = 128, lie on
    // boundaries and count, giving columns -1 to 0 and rows 0 to 4; its height plays no part.
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), (CellExtent{-1, 0, 0, 4}));
    wall->state.box.x = 100;
    index.updateItemSpatialIndex(*wall);
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), (CellExtent{3, 3, 0, 4}));
    index.removeItem(*wall);
    EXPECT_EQ(index.getOccupiedCuboidCellExtent(), std::nullopt);
}

// Keys sort as signed numbers, so cell (-1, 0) with key -65536 comes before (0, 0). "a" reaches x
// = 0 and is therefore listed in both cells.
TEST(SpatialIndex, DebugListingSortedByKey) {
    auto a = item("a", {-1, 0, 0, 1, 1, 1});
    auto b = item("b", {0, 0, 0, 1, 1, 1});
    SpatialIndex index({a.get(), b.get()});
    EXPECT_EQ(index.debugToString(), "SpatialIndex (2 cells) {\n"
                                     "  (-1,0) [raw -65536] => [a],\n"
                                     "  (0,0) [raw 0] => [a, b]\n"
                                     "}");
}

} // namespace
} // namespace tw
