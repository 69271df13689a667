// The spatial index of a room in play: a sparse grid of 32-unit cells over the floor plane that answers which
// items might overlap a box.
#pragma once

#include "campaign/geometry.h"
#include "world_state/item_in_play.h"
#include "world_state/spatial_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// Two blocks in x and y; height is not indexed.
inline constexpr double spatialCellSize = 32;

/// ((cx AND 0xFFFF) << 16) OR (cy AND 0xFFFF): cell coordinates -32768..32767 packed without string keys.
inline std::int32_t packCellKey(int cx, int cy) {
    const std::uint32_t packed =
        ((static_cast<std::uint32_t>(cx) & 0xFFFFu) << 16) | (static_cast<std::uint32_t>(cy) & 0xFFFFu);
    return static_cast<std::int32_t>(packed);
}
int cellXOfKey(std::int32_t key);
int cellYOfKey(std::int32_t key);

struct CellExtent {
    int minCellX = 0;
    int maxCellX = 0;
    int minCellY = 0;
    int maxCellY = 0;
    friend bool operator==(const CellExtent&, const CellExtent&) = default;
};

/// Items are held by pointer and never owned; identity, not id, is the key, and each item records the cells
/// it is in (IndexedCells), so an item is in one index at a time. Every change of an indexed item's
/// box must be followed by updateItemSpatialIndex (the room's box-setting operation does it). Cell sets keep
/// insertion order, so queries return items in a fixed order.
class SpatialIndex {
public:
    SpatialIndex() = default;
    explicit SpatialIndex(const std::vector<ItemInPlay*>& items);
    // The items point back at their index.
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    /// Room for this many items (and about as many cells) without rehashing while a room is built.
    void reserve(std::size_t items);
    /// Fails with "Item " + id + " is already in the spatial index".
    void addItem(ItemInPlay& item);
    /// Fails with "Item " + id + " is not in the spatial index".
    void removeItem(const ItemInPlay& item);
    /// After the item's box changed. Fails with "Item not in index".
    void updateItemSpatialIndex(ItemInPlay& item);
    bool contains(const ItemInPlay& item) const { return item.indexedCells.owner_ == this; }

    /// Every item sharing a cell with the box except `exclude`, each once, by cell (cx, then cy, ascending)
    /// and insertion order within a cell.
    std::vector<ItemInPlay*> getCuboidNeighbourhood(const Box& box, const ItemInPlay* exclude = nullptr) const;
    std::vector<ItemInPlay*> getItemCuboidNeighbourhood(const ItemInPlay& item) const;

    /// Calls `visit` for each item of the neighbourhood in the same order, without allocating, until it
    /// returns true; true when it did.
    template <class Visit> bool visitNeighbourhood(const Box& box, const ItemInPlay* exclude, Visit&& visit) const;

    static int worldXToCellX(double x);
    static int worldYToCellY(double y);

    /// The items of the cell, or null for an empty cell.
    const std::vector<ItemInPlay*>* getCellByCellCoords(int cx, int cy) const;
    /// Over every occupied cell; none when the index is empty. Recomputed only after a change.
    std::optional<CellExtent> getOccupiedCuboidCellExtent() const;
    std::size_t cellCount() const { return occupiedCells_; }

    /// One line per cell, sorted by key: `  (cx,cy) [raw key] => [ids]`.
    std::string debugToString() const;

private:
    struct CellRange {
        int minX, maxX, minY, maxY;
    };
    // Inline: every query and every move works out a range, several times per item per sub-step.
    static int cellOf(double v);
    static CellRange cellRangeOf(const Box& box);
    void addToCell(std::int32_t key, ItemInPlay* item);
    void removeFromCell(std::int32_t key, const ItemInPlay* item);

    /// Cells that have emptied stay here with no members; occupiedCells_ counts the others.
    SpatialCells cells;
    std::size_t occupiedCells_ = 0;
    /// Unique across every index, since items move from room to room with their stamps.
    static std::uint64_t nextVisitStamp();

    // The extent changes only when a cell gains its first item or loses its last, so moves within occupied
    // cells keep the cached extent: beams ask for it on every leg of every sub-step.
    mutable std::optional<CellExtent> extentCache;
    mutable bool extentDirty = true;
    mutable int activeQueries_ = 0;
};

// Cell coordinates clamp to the range the packed key holds (-32768..32767, see packCellKey), so coordinates far
// outside any room (an item that fell forever, a broken save) share the edge cells instead of overflowing the
// key or the loops over a range; callers test exact overlap, so a far-away item in an edge cell does no harm.
inline int SpatialIndex::cellOf(double v) {
    const double cell = std::floor(v / spatialCellSize);
    if (std::isnan(cell)) {
        return 0;
    }
    return static_cast<int>(std::clamp(cell, -32768.0, 32767.0));
}

inline SpatialIndex::CellRange SpatialIndex::cellRangeOf(const Box& box) {
    return CellRange{cellOf(box.x), cellOf(box.x + box.xd), cellOf(box.y), cellOf(box.y + box.yd)};
}

template <class Visit>
bool SpatialIndex::visitNeighbourhood(const Box& box, const ItemInPlay* exclude, Visit&& visit) const {
    const CellRange range = cellRangeOf(box);
    const bool manyCells = range.maxX != range.minX || range.maxY != range.minY;
    // An item spanning several cells would be met once per cell. Each query stamps the items it yields with a
    // number of its own and skips those already stamped; a query made from inside another one's visit would
    // overwrite the outer query's stamps, so it falls back to a list of the items it has seen.
    const bool nested = activeQueries_ != 0;
    const std::uint64_t stamp = manyCells && !nested ? nextVisitStamp() : 0;
    std::vector<const ItemInPlay*> seenInNested;
    ++activeQueries_;
    struct Leave {
        int& active;
        ~Leave() { --active; }
    } leave{activeQueries_};
    for (int cx = range.minX; cx <= range.maxX; ++cx) {
        for (int cy = range.minY; cy <= range.maxY; ++cy) {
            const SpatialCells::Members* found = cells.find(packCellKey(cx, cy));
            if (!found) {
                continue;
            }
            for (ItemInPlay* item : *found) {
                if (item == exclude) {
                    continue;
                }
                if (manyCells) {
                    if (!nested) {
                        if (item->neighbourhoodVisit == stamp) {
                            continue;
                        }
                        item->neighbourhoodVisit = stamp;
                    } else {
                        if (std::find(seenInNested.begin(), seenInNested.end(), item) != seenInNested.end()) {
                            continue;
                        }
                        seenInNested.push_back(item);
                    }
                }
                if (visit(*item)) {
                    return true;
                }
            }
        }
    }
    return false;
}

/// Accepts every item.
struct AnyItem {
    bool operator()(const ItemInPlay&) const { return true; }
};

/// The items of the box's neighbourhood (without `exclude`) that pass the filter and overlap the box in three
/// dimensions, in neighbourhood order.
template <class Filter = AnyItem>
std::vector<ItemInPlay*> collisionsOf(const SpatialIndex& index, const Box& box, const ItemInPlay* exclude = nullptr,
                                      Filter&& filter = {}) {
    std::vector<ItemInPlay*> found;
    index.visitNeighbourhood(box, exclude, [&](ItemInPlay& other) {
        if (boxesOverlap(box, other.state.box) && filter(other)) {
            found.push_back(&other);
        }
        return false;
    });
    return found;
}

/// The collisions of an item's own box, without the item.
template <class Filter = AnyItem>
std::vector<ItemInPlay*> collisionsOf(const SpatialIndex& index, const ItemInPlay& item, Filter&& filter = {}) {
    return collisionsOf(index, item.state.box, &item, std::forward<Filter>(filter));
}

/// True as soon as one item of the box's neighbourhood passes the filter and overlaps the box.
template <class Filter = AnyItem>
bool anyCollision(const SpatialIndex& index, const Box& box, const ItemInPlay* exclude = nullptr,
                  Filter&& filter = {}) {
    return index.visitNeighbourhood(
        box, exclude, [&](ItemInPlay& other) { return boxesOverlap(box, other.state.box) && filter(other); });
}

template <class Filter = AnyItem>
bool anyCollision(const SpatialIndex& index, const ItemInPlay& item, Filter&& filter = {}) {
    return anyCollision(index, item.state.box, &item, std::forward<Filter>(filter));
}

} // namespace tw
