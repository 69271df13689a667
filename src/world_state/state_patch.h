// A state patch: named state fields read once, when a campaign loads, and assigned field by field to an item.
#pragma once

#include <functional>
#include <vector>

namespace tw {

struct ItemState;

/// The typed form of a record such as a modification's `leftState`: for items of the one type it was read for,
/// each named field's value already read, so applying it parses nothing. A field holding a record (`times`)
/// merges the named parts into the record there, as merging the JSON record did. Made by parseStatePatch
/// (item_state_fields.h), which knows every state field.
class StatePatch {
public:
    using Assignment = std::function<void(ItemState&)>;

    StatePatch() = default;
    explicit StatePatch(std::vector<Assignment> assignments) : assignments_(std::move(assignments)) {}

    /// The state must be of the type the patch was read for.
    void applyTo(ItemState& state) const {
        for (const Assignment& assign : assignments_) {
            assign(state);
        }
    }
    std::size_t size() const { return assignments_.size(); }

private:
    std::vector<Assignment> assignments_;
};

} // namespace tw
