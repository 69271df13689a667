// Lookup of a room's items by id: an open-addressing hash table over the items' own id strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    /// Room for this many ids without growing.
    void reserve(std::size_t ids);

private:
    struct Slot {
        std::uint64_t hash = 0;
        ItemInPlay* item = nullptr;
    };
    static std::uint64_t hashOf(std::string_view id);
    /// The item's id; out of line, since ItemInPlay is only declared here.
    static std::string_view idOf(const ItemInPlay& item);
    /// The slot holding the id, or the empty slot where it would go.
    std::size_t slotOf(std::string_view id, std::uint64_t hash) const;
    void grow();
    void rehash(std::size_t slotCount);

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Inline: the tick's lookups are short and frequent, and the id lengths are then often known to the compiler.
inline std::uint64_t ItemIdIndex::hashOf(std::string_view id) {
    // Eight characters at a time, then a final mix so that the low bits used for the slot depend on them all.
    std::uint64_t h = 14695981039346656037ull ^ id.size();
    std::size_t at = 0;
    for (; at + 8 <= id.size(); at += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, id.data() + at, 8);
        h = (h ^ chunk) * 0x9E3779B97F4A7C15ull;
    }
    if (at < id.size()) {
        std::uint64_t chunk = 0;
        for (std::size_t i = at; i < id.size(); ++i) {
            chunk |= static_cast<std::uint64_t>(static_cast<unsigned char>(id[i])) << (8 * (i - at));
        }
        h = (h ^ chunk) * 0x9E3779B97F4A7C15ull;
    }
    return h ^ (h >> 32);
}

inline std::size_t ItemIdIndex::slotOf(std::string_view id, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at].item && (slots_[at].hash != hash || idOf(*slots_[at].item) != id)) {
        at = (at + 1) & mask;
    }
    return at;
}

inline ItemInPlay* ItemIdIndex::find(std::string_view id) const {
    if (slots_.empty()) {
        return nullptr;
    }
    return slots_[slotOf(id, hashOf(id))].item;
}

} // namespace tw
