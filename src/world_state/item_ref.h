// How items in one room refer to one another: a handle into the room's item storage, or the id as read.
//
// Within a room an item names another (its support, its standers, who touched it, its emitter, the next beam)
// by handle: the slot the other item occupies in RoomItems and the serial it was given there. Resolving a
// handle is an index and a comparison, and a handle to an item that left is detected (the slot's serial
// differs) instead of reaching freed memory. A reference read from a file, or one whose item left the room,
// holds the id instead ("unbound") and is resolved by id, exactly as the id would have been; RoomItems binds
// such references when the item they name is in the room and unbinds those that would go stale. Ids therefore
// appear only where references cross the file boundary (saving, loading, traces).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

class RoomItems;

/// An item's slot in its room's storage and the serial it was put there with; serial 0 is no item.
struct ItemHandle {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(const ItemHandle&, const ItemHandle&) = default;
};

/// Which room's item collection holds the item and under which handle, kept by that collection, so that asking
/// whether an item is still in its room needs no lookup by id. A copy of an item is in no room until it is put
/// in one.
class RoomMembership {
public:
    RoomMembership() = default;
    RoomMembership(const RoomMembership&) noexcept {}
    RoomMembership& operator=(const RoomMembership&) noexcept { return *this; }
    bool isIn(const RoomItems& items) const { return owner_ == &items; }
    const RoomItems* owner() const { return owner_; }
    ItemHandle handle() const { return handle_; }

private:
    friend class RoomItems;
    friend class ItemRef;
    const RoomItems* owner_ = nullptr;
    ItemHandle handle_;
    /// Set once a reference to the item is made: only then must its leaving unbind the references to it.
    mutable bool referenced_ = false;
};

template <class Item>
concept RoomMember = requires(const Item& item) {
    item.membership.handle();
    std::string_view(item.id);
};

/// A reference to an item of the same room: empty, bound to a handle, or unbound (holding the id).
class ItemRef {
public:
    ItemRef() = default;
    ItemRef(const ItemRef& other) : handle_(other.handle_), id_(other.id_ ? copyOf(*other.id_) : nullptr) {}
    ItemRef& operator=(const ItemRef& other) {
        if (this != &other) {
            handle_ = other.handle_;
            id_ = other.id_ ? copyOf(*other.id_) : nullptr;
        }
        return *this;
    }
    ItemRef(ItemRef&&) noexcept = default;
    ItemRef& operator=(ItemRef&&) noexcept = default;

    /// Bound to the item's handle when it is in a room, else holding its id.
    template <RoomMember Item> static ItemRef to(const Item& item) {
        ItemRef ref;
        if (item.membership.handle()) {
            ref.handle_ = item.membership.handle();
            item.membership.referenced_ = true;
        } else {
            ref.id_ = copyOf(item.id);
        }
        return ref;
    }
    /// Unbound, holding the id (as read from a file).
    static ItemRef named(std::string_view id) {
        ItemRef ref;
        ref.id_ = copyOf(id);
        return ref;
    }

    explicit operator bool() const { return handle_ || id_; }
    bool bound() const { return static_cast<bool>(handle_); }
    ItemHandle handle() const { return handle_; }
    /// The id of an unbound reference, else null.
    const std::string* unboundId() const { return id_.get(); }
    void reset() { *this = ItemRef(); }

    /// True when the reference names this very item (bound) or its id (unbound).
    template <RoomMember Item> bool refersTo(const Item& item) const {
        if (handle_) {
            return handle_ == item.membership.handle();
        }
        return id_ && *id_ == std::string_view(item.id);
    }

    /// Same handle, or same id; a bound and an unbound reference differ (RoomItems::same compares across them).
    friend bool operator==(const ItemRef& a, const ItemRef& b) {
        if (a.handle_ || b.handle_) {
            return a.handle_ == b.handle_;
        }
        return (!a.id_ && !b.id_) || (a.id_ && b.id_ && *a.id_ == *b.id_);
    }

private:
    static std::unique_ptr<std::string> copyOf(std::string_view id) { return std::make_unique<std::string>(id); }

    ItemHandle handle_;
    /// Only unbound references carry a string, so bound ones never allocate.
    std::unique_ptr<std::string> id_;
};

/// A small set of references in insertion order, for stoodOnBy, actedOnAt.by and collidedWith.by.
///
/// The sets hold a handful of items, so a list searched linearly beats any hashed set, and iterating in
/// insertion order keeps the simulation deterministic. The first few live inside the set itself, so the sets
/// of a moving item (who touched it, whom it collided with) never allocate while they stay within those slots;
/// cleared entries keep the storage of the list they spilled into.
class ItemRefSet {
public:
    static constexpr std::size_t inlineSlots = 4;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ItemRef;
        using difference_type = std::ptrdiff_t;
        using pointer = const ItemRef*;
        using reference = const ItemRef&;

        const_iterator() = default;
        reference operator*() const { return set_->at(index_); }
        pointer operator->() const { return &set_->at(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

    private:
        friend class ItemRefSet;
        const_iterator(const ItemRefSet* set, std::size_t index) : set_(set), index_(index) {}
        const ItemRefSet* set_ = nullptr;
        std::size_t index_ = 0;
    };

    ItemRefSet() = default;
    ItemRefSet(const ItemRefSet& other) { copyFrom(other); }
    ItemRefSet& operator=(const ItemRefSet& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }
    ItemRefSet(ItemRefSet&& other) noexcept
        : slots(std::move(other.slots)), spill(std::move(other.spill)), count(std::exchange(other.count, 0)) {}
    ItemRefSet& operator=(ItemRefSet&& other) noexcept {
        slots = std::move(other.slots);
        spill = std::move(other.spill);
        count = std::exchange(other.count, 0);
        other.spill.clear();
        return *this;
    }

    template <RoomMember Item> bool contains(const Item& item) const { return indexOf(item) < count; }
    /// True when the item was not there before.
    template <RoomMember Item> bool insert(const Item& item) {
        if (contains(item)) {
            return false;
        }
        append(ItemRef::to(item));
        return true;
    }
    /// Adds a reference as read from a file; false when an equal one is there.
    bool insert(ItemRef ref) {
        for (std::size_t i = 0; i < count; ++i) {
            if (at(i) == ref) {
                return false;
            }
        }
        append(std::move(ref));
        return true;
    }
    /// True when the item was there.
    template <RoomMember Item> bool erase(const Item& item) {
        const std::size_t found = indexOf(item);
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
    /// Drops the entries `drop` is true of, the others keeping their order.
    template <class Predicate> void eraseIf(Predicate drop) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!drop(std::as_const(slot(i)))) {
                if (kept != i) {
                    std::swap(slot(kept), slot(i));
                }
                ++kept;
            }
        }
        count = kept;
    }
    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const ItemRef& operator[](std::size_t i) const { return at(i); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }
    /// Every reference, for binding and unbinding them.
    template <class Visit> void forEachRef(Visit visit) {
        for (std::size_t i = 0; i < count; ++i) {
            visit(slot(i));
        }
    }
    template <class Visit> void forEachRef(Visit visit) const {
        for (std::size_t i = 0; i < count; ++i) {
            visit(at(i));
        }
    }

    friend bool operator==(const ItemRefSet& a, const ItemRefSet& b) {
        if (a.count != b.count) {
            return false;
        }
        for (std::size_t i = 0; i < a.count; ++i) {
            if (!(a.at(i) == b.at(i))) {
                return false;
            }
        }
        return true;
    }

private:
    const ItemRef& at(std::size_t i) const { return i < inlineSlots ? slots[i] : spill[i - inlineSlots]; }
    ItemRef& slot(std::size_t i) { return i < inlineSlots ? slots[i] : spill[i - inlineSlots]; }
    template <RoomMember Item> std::size_t indexOf(const Item& item) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (at(i).refersTo(item)) {
                return i;
            }
        }
        return count;
    }
    void append(ItemRef ref) {
        if (count < inlineSlots) {
            slots[count] = std::move(ref);
        } else if (count - inlineSlots < spill.size()) {
            spill[count - inlineSlots] = std::move(ref);
        } else {
            // The sets that spill at all are those of items many others touch at once (a floor under a crowd),
            // so the list starts big enough for a crowd rather than doubling its way there one at a time.
            if (spill.size() == spill.capacity()) {
                spill.reserve(std::max<std::size_t>(16, 2 * spill.capacity()));
            }
            spill.push_back(std::move(ref));
        }
        ++count;
    }
    void copyFrom(const ItemRefSet& other) {
        for (std::size_t i = 0; i < other.count; ++i) {
            append(other.at(i));
        }
    }

    std::array<ItemRef, inlineSlots> slots;
    std::vector<ItemRef> spill;
    std::size_t count = 0;
};

} // namespace tw
