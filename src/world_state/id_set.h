// A small set of ids that remembers insertion order: pickups collected, scrolls read, switches visited.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// These sets hold a handful of ids, so a list searched linearly beats any hashed set, and iterating in
/// insertion order keeps the simulation deterministic. (References between items of a room are ItemRefSet.)
class IdSet {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    IdSet() = default;
    IdSet(std::initializer_list<std::string> ids) {
        for (const auto& id : ids) {
            insert(id);
        }
    }

    bool contains(std::string_view id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    /// True when the id was not there before.
    bool insert(std::string_view id) {
        if (contains(id)) {
            return false;
        }
        ids.emplace_back(id);
        return true;
    }
    /// True when the id was there; the others keep their order.
    bool erase(std::string_view id) {
        const auto found = std::find(ids.begin(), ids.end(), id);
        if (found == ids.end()) {
            return false;
        }
        ids.erase(found);
        return true;
    }
    void clear() { ids.clear(); }
    bool empty() const { return ids.empty(); }
    std::size_t size() const { return ids.size(); }
    const_iterator begin() const { return ids.begin(); }
    const_iterator end() const { return ids.end(); }

    friend bool operator==(const IdSet&, const IdSet&) = default;

private:
    std::vector<std::string> ids;
};

} // namespace tw
