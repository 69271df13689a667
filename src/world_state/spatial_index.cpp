// The sparse cell grid of a room's items.
#include "world_state/spatial_index.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace tw {

// Keeps a grid of cells in step with the boxes of a room's items, so that a query reads only the
// cells its box touches. Adding an item lists it in each cell of its range and records the same
// keys on the item. Moving and removing go by that record, not by the former box, which has been
// overwritten by then; record and cells must therefore always change together. When a cell gains
// its first member or loses its last, the occupied count changes and the cached extent is marked
// for recomputing.
int cellXOfKey(std::int32_t key) {
    return key >> 16;
}

// The cast to 16 bits brings the sign back. Cell (-1, 2) packs to 0xFFFF0002, which is -65534: the
// shift by 16 gives -1 and the low half gives 2. A low half of 0xFFFD reads as -3.
int cellYOfKey(std::int32_t key) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(key) & 0xFFFFu);
}

// Cell 0 covers 0 up to but not including 32, so 32 falls in cell 1 and -1 in cell -1.
int SpatialIndex::worldXToCellX(double x) {
    return cellOf(x);
}
int SpatialIndex::worldYToCellY(double y) {
    return cellOf(y);
}

// Starts at 1, as visitNeighbourhood uses 0 for queries that do not stamp.
std::uint64_t SpatialIndex::nextVisitStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

SpatialIndex::SpatialIndex(const std::vector<ItemInPlay*>& items) {
    reserve(items.size());
    for (ItemInPlay* item : items) {
        addItem(*item);
    }
}

void SpatialIndex::reserve(std::size_t items) {
    cells.reserve(items);
}

// Does not check for duplicates, so callers pass a key only when the item is not in that cell yet.
// The members reference must not outlive another findOrMake, which may rehash and move the cells.
void SpatialIndex::addToCell(std::int32_t key, ItemInPlay* item) {
    auto& members = cells.findOrMake(key);
    if (members.empty()) {
        ++occupiedCells_;
        extentDirty = true;
        // Most cells of a room hold a few items, and one that monsters crowd into a dozen or so; room for
        // that from the start keeps the running room from growing its cells now and then.
        members.reserve(16);
    }
    members.push_back(item);
}

void SpatialIndex::removeFromCell(std::int32_t key, const ItemInPlay* item) {
    SpatialCells::Members* found = cells.find(key);
    if (!found) {
        return;
    }
    auto& members = *found;
    // The item must be in the cell, because erasing end() is not allowed; callers pass only keys
    // from the item's own record. Erasing in place, rather than swapping in the last member, keeps
    // the query order.
    members.erase(std::find(members.begin(), members.end(), item));
    // The emptied cell stays in the map, keeping its storage for the next item to walk in; every reader
    // treats an empty cell as absent.
    if (members.empty()) {
        --occupiedCells_;
        extentDirty = true;
    }
}

void SpatialIndex::addItem(ItemInPlay& item) {
    IndexedCells& indexed = item.indexedCells;
    if (indexed.owner_ == this) {
        throw std::runtime_error("Item " + item.id + " is already in the spatial index");
    }
    assert(!indexed.owner_ && "an item is in one spatial index at a time");
    indexed.owner_ = this;
    indexed.truncate(0);
    // The far edge counts as touched: x 30 with width 10 spans cells 0 and 1, and so does x 0 with
    // width 32.
    const CellRange range = cellRangeOf(item.state.box);
    for (int cx = range.minX; cx <= range.maxX; ++cx) {
        for (int cy = range.minY; cy <= range.maxY; ++cy) {
            const std::int32_t key = packCellKey(cx, cy);
            addToCell(key, &item);
            indexed.push(key);
        }
    }
}

void SpatialIndex::removeItem(const ItemInPlay& item) {
    if (item.indexedCells.owner_ != this) {
        throw std::runtime_error("Item " + item.id + " is not in the spatial index");
    }
    // The record belongs to the index, not to the item's state, so a const item still has it cleared.
    IndexedCells& indexed = const_cast<IndexedCells&>(item.indexedCells);
    // Uses the recorded keys, so removal works even if the box has changed since the last update.
    for (std::int32_t key : indexed.keys()) {
        removeFromCell(key, &item);
    }
    indexed.truncate(0);
    // Without this the item could not be added to another index.
    indexed.owner_ = nullptr;
}

void SpatialIndex::updateItemSpatialIndex(ItemInPlay& item) {
    IndexedCells& indexed = item.indexedCells;
    if (indexed.owner_ != this) {
        throw std::runtime_error("Item not in index");
    }
    const CellRange range = cellRangeOf(item.state.box);
    const auto inNewRange = [&](std::int32_t key) {
        const int cx = cellXOfKey(key);
        const int cy = cellYOfKey(key);
        return cx >= range.minX && cx <= range.maxX && cy >= range.minY && cy <= range.maxY;
    };
    bool changed = false;
    // Only the cells change in this pass; the record is compacted further down, so it is not
    // altered while being read.
    for (std::int32_t key : indexed.keys()) {
        if (!inNewRange(key)) {
            removeFromCell(key, &item);
            changed = true;
        }
    }
    // No key was dropped and the record has no repeats, so an equal count means that the cells are
    // the same. Clamping at 0 keeps two inverted sides from multiplying to a positive count.
    const std::size_t newCount = static_cast<std::size_t>(std::max(0, range.maxX - range.minX + 1)) *
                                 static_cast<std::size_t>(std::max(0, range.maxY - range.minY + 1));
    if (!changed && newCount == indexed.count_) {
        return;
    }
    // The old keys still inside the new range stay and the new ones are appended (only the cells' member
    // order matters, not this list's).
    const std::span<std::int32_t> oldKeys = indexed.keys();
    // Moving from cells 0 and 1 to cells 1 and 2 in x drops cell 0, leaves kept at 1 and appends
    // cell 2. In cells that stay, the item keeps its place among the members.
    const std::size_t kept = static_cast<std::size_t>(
        std::remove_if(oldKeys.begin(), oldKeys.end(), std::not_fn(inNewRange)) - oldKeys.begin());
    indexed.truncate(kept);
    for (int cx = range.minX; cx <= range.maxX; ++cx) {
        for (int cy = range.minY; cy <= range.maxY; ++cy) {
            const std::int32_t key = packCellKey(cx, cy);
            // Searching the kept keys is enough, since the loops produce each key of the range
            // once.
            const std::span<std::int32_t> keptKeys = indexed.keys().first(kept);
            if (std::find(keptKeys.begin(), keptKeys.end(), key) == keptKeys.end()) {
                addToCell(key, &item);
                indexed.push(key);
            }
        }
    }
}

std::vector<ItemInPlay*> SpatialIndex::getCuboidNeighbourhood(const Box& box, const ItemInPlay* exclude) const {
    std::vector<ItemInPlay*> found;
    visitNeighbourhood(box, exclude, [&](ItemInPlay& item) {
        found.push_back(&item);
        // Returning true would end the search at the first item.
        return false;
    });
    return found;
}

std::vector<ItemInPlay*> SpatialIndex::getItemCuboidNeighbourhood(const ItemInPlay& item) const {
    return getCuboidNeighbourhood(item.state.box, &item);
}

// Coordinates are not clamped here but cut to 16 bits by packCellKey, so 65536 would read cell 0.
// The pointer leads into the cell table and is good only until a new cell is made.
const std::vector<ItemInPlay*>* SpatialIndex::getCellByCellCoords(int cx, int cy) const {
    const SpatialCells::Members* found = cells.find(packCellKey(cx, cy));
    return !found || found->empty() ? nullptr : found;
}

// A recomputation walks every cell ever made, emptied ones included. With no occupied cell the
// cache stays reset and the result is empty.
std::optional<CellExtent> SpatialIndex::getOccupiedCuboidCellExtent() const {
    if (extentDirty) {
        extentCache.reset();
        cells.forEach([&](std::int32_t key, const SpatialCells::Members& members) {
            if (members.empty()) {
                return;
            }
            const int cx = cellXOfKey(key);
            const int cy = cellYOfKey(key);
            if (!extentCache) {
                // The first occupied cell sets all four bounds; starting from zeros would wrongly
                // draw cell (0, 0) into the extent.
                extentCache = CellExtent{cx, cx, cy, cy};
            } else {
                extentCache->minCellX = std::min(extentCache->minCellX, cx);
                extentCache->maxCellX = std::max(extentCache->maxCellX, cx);
                extentCache->minCellY = std::min(extentCache->minCellY, cy);
                extentCache->maxCellY = std::max(extentCache->maxCellY, cy);
            }
        });
        extentDirty = false;
    }
    return extentCache;
}

std::string SpatialIndex::debugToString() const {
    std::vector<std::int32_t> keys;
    keys.reserve(occupiedCells_);
    cells.forEach([&](std::int32_t key, const SpatialCells::Members& members) {
        if (!members.empty()) {
            keys.push_back(key);
        }
    });
    // The table yields cells in hash order, so sorting makes the text repeatable. Keys compare as
    // signed numbers: (0, -1) has key 65535 and comes after (0, 0).
    std::sort(keys.begin(), keys.end());
    std::string out = "SpatialIndex (" + std::to_string(occupiedCells_) + " cells) {\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::int32_t key = keys[i];
        out += "  (" + std::to_string(cellXOfKey(key)) + "," + std::to_string(cellYOfKey(key)) + ") [raw " +
               std::to_string(key) + "] => [";
        // Cannot be null, as the key was collected from an occupied cell just above.
        const auto& members = *cells.find(key);
        for (std::size_t m = 0; m < members.size(); ++m) {
            out += (m ? ", " : "") + members[m]->id;
        }
        out += "]";
        if (i + 1 < keys.size()) {
            out += ",\n";
        }
    }
    out += "\n}";
    return out;
}

} // namespace tw
