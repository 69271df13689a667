// The cells of the spatial index by key: an open-addressing table of member lists, so that making a cell
// costs no node of its own and finding one is a multiply and a short probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

struct ItemInPlay;

/// Cells are never taken out (an emptied cell keeps its storage for the next item to walk in), so probing
/// needs no tombstones. The table is kept at most half full.
class SpatialCells {
public:
    using Members = std::vector<ItemInPlay*>;

    struct Cell {
        std::int32_t key = 0;
        bool used = false;
        Members members;
    };

    /// The members of the cell, or null when it was never made.
    const Members* find(std::int32_t key) const {
        if (table_.empty()) {
            return nullptr;
        }
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            const Cell& cell = table_[at];
            if (!cell.used) {
                return nullptr;
            }
            if (cell.key == key) {
                return &cell.members;
            }
        }
    }
    Members* find(std::int32_t key) { return const_cast<Members*>(static_cast<const SpatialCells&>(*this).find(key)); }

    /// The members of the cell, made empty when it is new.
    Members& findOrMake(std::int32_t key) {
        if ((used_ + 1) * 2 > table_.size()) {
            rehash(table_.empty() ? 64 : table_.size() * 2);
        }
        std::size_t at = home(key);
        while (table_[at].used && table_[at].key != key) {
            at = (at + 1) & mask();
        }
        Cell& cell = table_[at];
        if (!cell.used) {
            cell.used = true;
            cell.key = key;
            ++used_;
        }
        return cell.members;
    }

    /// Room for this many cells without growing.
    void reserve(std::size_t cells) {
        std::size_t size = table_.empty() ? 64 : table_.size();
        while (cells * 2 > size) {
            size *= 2;
        }
        if (size > table_.size()) {
            rehash(size);
        }
    }

    /// Every cell ever made, in no particular order.
    template <class Visit> void forEach(Visit&& visit) const {
        for (const Cell& cell : table_) {
            if (cell.used) {
                visit(cell.key, cell.members);
            }
        }
    }

private:
    std::size_t mask() const { return table_.size() - 1; }
    std::size_t home(std::int32_t key) const {
        // Fibonacci hashing: the packed keys of neighbouring cells differ in their low bits or by 1 << 16.
        return static_cast<std::size_t>(
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) &
               mask();
    }
    void rehash(std::size_t size) {
        std::vector<Cell> old = std::move(table_);
        table_.clear();
        table_.resize(size);
        for (Cell& cell : old) {
            if (cell.used) {
                std::size_t at = home(cell.key);
                while (table_[at].used) {
                    at = (at + 1) & mask();
                }
                table_[at] = std::move(cell);
            }
        }
    }

    std::vector<Cell> table_;
    std::size_t used_ = 0;
};

} // namespace tw
