// A small set of item ids that remembers insertion order, for stoodOnBy, actedOnAt.by and collidedWith.by.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// These sets hold a handful of ids, so a vector searched linearly beats any hashed set, and iterating in
/// insertion order keeps the simulation deterministic. The tick clears and refills some of them every
/// sub-step, so cleared and erased entries keep their strings: refilling reuses their storage instead of
/// allocating.
class IdSet {
public:
    IdSet() = default;
    IdSet(std::initializer_list<std::string> ids) {
        for (const auto& id : ids) {
            insert(id);
        }
    }
    IdSet(const IdSet& other) : ids(other.begin(), other.end()), count(other.count) {}
    IdSet& operator=(const IdSet& other) {
        if (this != &other) {
            clear();
            for (const auto& id : other) {
                append(id);
            }
        }
        return *this;
    }
    IdSet(IdSet&& other) noexcept : ids(std::move(other.ids)), count(std::exchange(other.count, 0)) {}
    IdSet& operator=(IdSet&& other) noexcept {
        ids = std::move(other.ids);
        count = std::exchange(other.count, 0);
        other.ids.clear();
        return *this;
    }

    bool contains(std::string_view id) const { return std::find(begin(), end(), id) != end(); }
    /// True when the id was not there before.
    bool insert(std::string_view id) {
        if (contains(id)) {
            return false;
        }
        append(id);
        return true;
    }
    /// True when the id was there.
    bool erase(std::string_view id) {
        const auto found = std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count), id);
        if (found == ids.begin() + static_cast<std::ptrdiff_t>(count)) {
            return false;
        }
        // Moved behind the live entries, the others keeping their order.
        std::rotate(found, found + 1, ids.begin() + static_cast<std::ptrdiff_t>(count));
        --count;
        return true;
    }
    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    std::vector<std::string>::const_iterator begin() const { return ids.begin(); }
    std::vector<std::string>::const_iterator end() const { return ids.begin() + static_cast<std::ptrdiff_t>(count); }

    friend bool operator==(const IdSet& a, const IdSet& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void append(std::string_view id) {
        if (count < ids.size()) {
            ids[count].assign(id);
        } else {
            ids.emplace_back(id);
        }
        ++count;
    }

    std::vector<std::string> ids;
    std::size_t count = 0;
};

} // namespace tw
