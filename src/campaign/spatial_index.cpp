// The sparse cell grid of a room's items.
#include "campaign/spatial_index.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tw {

// Maps a room's items to the floor cells their boxes touch, so that items near a place are found
// through its cells. Two maps mirror each other: `cells` lists the items in a cell and `itemCells`
// the cell keys of an item, and adding, moving and removing change both. An item must be added
// before it is moved or removed, and a change to its box shows here once updateItemSpatialIndex
// has run. A cell key holds x in its upper 16 bits and y in its lower 16.
int cellXOfKey(std::int32_t key) {
    return key >> 16;
}

// The low half is read back as signed so that negative rows survive: 0xFFFF gives -1, not 65535.
int cellYOfKey(std::int32_t key) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(key) & 0xFFFFu);
}

int SpatialIndex::worldXToCellX(double x) {
    return cellOf(x);
}
int SpatialIndex::worldYToCellY(double y) {
    return cellOf(y);
}

// One static atomic counter serves all indexes and threads, so no two calls share a stamp; the
// first is 1. Relaxed order is enough because the stamp guards no other memory.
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
    itemCells.reserve(items);
    cells.reserve(items);
}

void SpatialIndex::addToCell(std::int32_t key, ItemInPlay* item) {
    auto& members = cells[key];
    // Empty means a new key or a cell emptied earlier; both count as newly occupied and may widen
    // the extent.
    if (members.empty()) {
        ++occupiedCells_;
        extentDirty = true;
        // Most cells of a room hold a few items; growing one element at a time would reallocate each time.
        members.reserve(8);
    }
    members.push_back(item);
}

void SpatialIndex::removeFromCell(std::int32_t key, const ItemInPlay* item) {
    const auto found = cells.find(key);
    if (found == cells.end()) {
        return;
    }
    auto& members = found->second;
    members.erase(std::find(members.begin(), members.end(), item));
    // The emptied cell stays in the map, keeping its storage for the next item to walk in; every reader
    // treats an empty cell as absent.
    if (members.empty()) {
        // Losing a whole cell can shrink the extent, so the cached one is given up; losing one of
        // several members cannot.
        --occupiedCells_;
        extentDirty = true;
    }
}

void SpatialIndex::addItem(ItemInPlay& item) {
    // Checked before a cell is touched, so a refused item leaves the index as it was.
    if (itemCells.contains(&item)) {
        throw std::runtime_error("Item " + item.id + " is already in the spatial index");
    }
    const CellRange range = cellRangeOf(item.state.box);
    std::vector<std::int32_t> keys;
    // Room for the four cells a block-sized item spans at a corner, so moving about never regrows the list.
    keys.reserve(std::max<std::size_t>(4, static_cast<std::size_t>(range.maxX - range.minX + 1) *
                                              (range.maxY - range.minY + 1)));
    for (int cx = range.minX; cx <= range.maxX; ++cx) {
        for (int cy = range.minY; cy <= range.maxY; ++cy) {
            const std::int32_t key = packCellKey(cx, cy);
            addToCell(key, &item);
            keys.push_back(key);
        }
    }
    itemCells.emplace(&item, std::move(keys));
}

void SpatialIndex::removeItem(const ItemInPlay& item) {
    const auto found = itemCells.find(&item);
    if (found == itemCells.end()) {
        throw std::runtime_error("Item " + item.id + " is not in the spatial index");
    }
    // Goes by the stored keys, not the box, which may have moved since the last update.
    for (std::int32_t key : found->second) {
        removeFromCell(key, &item);
    }
    itemCells.erase(found);
}

// Moves an item to the cells its box now covers, touching only those that differ. Going from
// columns 2 to 3 to columns 3 to 4 on one row, it leaves 2, keeps its place in 3 and is appended
// to 4.
void SpatialIndex::updateItemSpatialIndex(ItemInPlay& item) {
    const auto found = itemCells.find(&item);
    if (found == itemCells.end()) {
        throw std::runtime_error("Item not in index");
    }
    std::vector<std::int32_t>& oldKeys = found->second;
    const CellRange range = cellRangeOf(item.state.box);
    const auto inNewRange = [&](std::int32_t key) {
        const int cx = cellXOfKey(key);
        const int cy = cellYOfKey(key);
        return cx >= range.minX && cx <= range.maxX && cy >= range.minY && cy <= range.maxY;
    };
    bool changed = false;
    for (std::int32_t key : oldKeys) {
        if (!inNewRange(key)) {
            removeFromCell(key, &item);
            changed = true;
        }
    }
    const std::size_t newCount = static_cast<std::size_t>(range.maxX - range.minX + 1) * (range.maxY - range.minY + 1);
    // The old keys are distinct, so if none was left and the counts match, the cells are the same.
    // A larger count with none left means the box grew into new cells.
    if (!changed && newCount == oldKeys.size()) {
        return;
    }
    // The old keys still inside the new range stay and the new ones are appended (only the cells' member
    // order matters, not this list's): the list keeps its storage, so the steady state allocates nothing.
    std::erase_if(oldKeys, [&](std::int32_t key) { return !inNewRange(key); });
    // The first `kept` entries are the survivors. The search below stops there because the loop
    // makes each key once, and it takes `begin()` afresh because appending may move the storage.
    const std::size_t kept = oldKeys.size();
    for (int cx = range.minX; cx <= range.maxX; ++cx) {
        for (int cy = range.minY; cy <= range.maxY; ++cy) {
            const std::int32_t key = packCellKey(cx, cy);
            if (std::find(oldKeys.begin(), oldKeys.begin() + static_cast<std::ptrdiff_t>(kept), key) ==
                oldKeys.begin() + static_cast<std::ptrdiff_t>(kept)) {
                addToCell(key, &item);
                oldKeys.push_back(key);
            }
        }
    }
}

std::vector<ItemInPlay*> SpatialIndex::getCuboidNeighbourhood(const Box& box, const ItemInPlay* exclude) const {
    std::vector<ItemInPlay*> found;
    visitNeighbourhood(box, exclude, [&](ItemInPlay& item) {
        found.push_back(&item);
        return false;
    });
    return found;
}

std::vector<ItemInPlay*> SpatialIndex::getItemCuboidNeighbourhood(const ItemInPlay& item) const {
    return getCuboidNeighbourhood(item.state.box, &item);
}

const std::vector<ItemInPlay*>* SpatialIndex::getCellByCellCoords(int cx, int cy) const {
    const auto found = cells.find(packCellKey(cx, cy));
    // A cell left empty gives null just as a missing one does, so a non-null result has at least
    // one member.
    return found == cells.end() || found->second.empty() ? nullptr : &found->second;
}

std::optional<CellExtent> SpatialIndex::getOccupiedCuboidCellExtent() const {
    if (extentDirty) {
        // Without this reset the old bounds would be merged with the new and the extent could
        // never shrink. With no occupied cell it stays unset.
        extentCache.reset();
        for (const auto& [key, members] : cells) {
            if (members.empty()) {
                continue;
            }
            const int cx = cellXOfKey(key);
            const int cy = cellYOfKey(key);
            if (!extentCache) {
                extentCache = CellExtent{cx, cx, cy, cy};
            } else {
                extentCache->minCellX = std::min(extentCache->minCellX, cx);
                extentCache->maxCellX = std::max(extentCache->maxCellX, cx);
                extentCache->minCellY = std::min(extentCache->minCellY, cy);
                extentCache->maxCellY = std::max(extentCache->maxCellY, cy);
            }
        }
        extentDirty = false;
    }
    return extentCache;
}

std::string SpatialIndex::debugToString() const {
    std::vector<std::int32_t> keys;
    keys.reserve(occupiedCells_);
    for (const auto& [key, members] : cells) {
        if (!members.empty()) {
            keys.push_back(key);
        }
    }
    // Sorting makes the text independent of the map's order. Keys go by x, then by the low half as
    // unsigned, so row -1 comes after row 0.
    std::sort(keys.begin(), keys.end());
    std::string out = "SpatialIndex (" + std::to_string(occupiedCells_) + " cells) {\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::int32_t key = keys[i];
        out += "  (" + std::to_string(cellXOfKey(key)) + "," + std::to_string(cellYOfKey(key)) + ") [raw " +
               std::to_string(key) + "] => [";
        const auto& members = cells.at(key);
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
