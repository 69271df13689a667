// A small set of ids that remembers insertion order: pickups collected, scrolls read, switches visited.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// These sets hold a handful of ids, so a list searched linearly beats any hashed set, and iterating in
/// insertion order keeps the simulation deterministic. The tick clears and refills some of them every
/// sub-step, so cleared and erased entries keep their strings: refilling reuses their storage instead of
/// allocating. The first few ids live inside the set itself, so the sets of a moving item (who touched it,
/// whom it collided with) never allocate however they grow and shrink within those slots; more spill into
/// a list that keeps its storage likewise.
class IdSet {
public:
    static constexpr std::size_t inlineSlots = 4;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        const_iterator() = default;
        reference operator*() const { return set_->at(index_); }
        pointer operator->() const { return &set_->at(index_); }
        reference operator[](difference_type n) const { return set_->at(index_ + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --index_;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            index_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.index_ - b.index_;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        friend class IdSet;
        const_iterator(const IdSet* set, difference_type index) : set_(set), index_(index) {}
        const IdSet* set_ = nullptr;
        difference_type index_ = 0;
    };

    IdSet() = default;
    IdSet(std::initializer_list<std::string> ids) {
        for (const auto& id : ids) {
            insert(id);
        }
    }
    IdSet(const IdSet& other) { copyFrom(other); }
    IdSet& operator=(const IdSet& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }
    IdSet(IdSet&& other) noexcept
        : slots(std::move(other.slots)), spill(std::move(other.spill)), count(std::exchange(other.count, 0)) {}
    IdSet& operator=(IdSet&& other) noexcept {
        slots = std::move(other.slots);
        spill = std::move(other.spill);
        count = std::exchange(other.count, 0);
        other.spill.clear();
        return *this;
    }

    bool contains(std::string_view id) const { return indexOf(id) < count; }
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
        const std::size_t found = indexOf(id);
        if (found == count) {
            return false;
        }
        // Moved behind the live entries, the others keeping their order.
        for (std::size_t i = found; i + 1 < count; ++i) {
            std::swap(slot(i), slot(i + 1));
        }
        --count;
        return true;
    }
    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(count)}; }

    friend bool operator==(const IdSet& a, const IdSet& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    const std::string& at(std::ptrdiff_t i) const {
        const auto index = static_cast<std::size_t>(i);
        return index < inlineSlots ? slots[index] : spill[index - inlineSlots];
    }
    std::string& slot(std::size_t i) { return i < inlineSlots ? slots[i] : spill[i - inlineSlots]; }
    std::size_t indexOf(std::string_view id) const {
        const std::size_t inSlots = std::min(count, inlineSlots);
        for (std::size_t i = 0; i < inSlots; ++i) {
            if (slots[i] == id) {
                return i;
            }
        }
        for (std::size_t i = inlineSlots; i < count; ++i) {
            if (spill[i - inlineSlots] == id) {
                return i;
            }
        }
        return count;
    }
    void append(std::string_view id) {
        if (count < inlineSlots) {
            slots[count].assign(id);
        } else if (count - inlineSlots < spill.size()) {
            spill[count - inlineSlots].assign(id);
        } else {
            // The sets that spill at all are those of items many others touch at once (a floor under a crowd),
            // so the list starts big enough for a crowd rather than doubling its way there one id at a time.
            if (spill.size() == spill.capacity()) {
                spill.reserve(std::max<std::size_t>(16, 2 * spill.capacity()));
            }
            spill.emplace_back(id);
        }
        ++count;
    }
    void copyFrom(const IdSet& other) {
        for (const auto& id : other) {
            append(id);
        }
    }

    std::array<std::string, inlineSlots> slots;
    std::vector<std::string> spill;
    std::size_t count = 0;
};

} // namespace tw
