// Lookup of a room's items by id: an open-addressing hash table over the items' own id strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tw {

struct ItemInPlay;

/// The tick looks supports and standers up by id many times per sub-step. Ids are a few characters long, so
/// hashing them a word at a time and probing a flat table beats the node-based standard map several times over.
/// The table holds no strings of its own: each slot compares against its item's id.
class ItemIdIndex {
public:
    ItemInPlay* find(std::string_view id) const;
    /// The id must not be in the table yet.
    void insert(ItemInPlay& item);
    /// Points the slot of `current`'s id at `replacement`, which has the same id.
    void replace(const ItemInPlay& current, ItemInPlay& replacement);
    /// Nothing when the id is absent.
    void erase(std::string_view id);

private:
    struct Slot {
        std::uint64_t hash = 0;
        ItemInPlay* item = nullptr;
    };
    static std::uint64_t hashOf(std::string_view id);
    /// The slot holding the id, or the empty slot where it would go.
    std::size_t slotOf(std::string_view id, std::uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace tw
