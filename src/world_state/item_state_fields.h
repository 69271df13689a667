// Item state by field name: the initial state of each item type, saving state to JSON and merging named
// records (`stateDelta`, `leftState`, `rightState`, saved games) into it, all through the field tables.
#pragma once

#include "support/json_fwd.h"
#include "world_state/item_in_play.h"
#include "world_state/item_state.h"
#include "world_state/state_patch.h"

#include <memory>
#include <string>

namespace tw {

/// The state an item of this type starts with before room entry fills in its box and type-specific values:
/// the free part for free types and the matching TypeState alternative, every field at its initial value.
ItemState defaultItemState(ItemType type);
/// defaultItemState written into a state that is still as default-constructed, without making a copy.
void fillDefaultItemState(ItemState& state, ItemType type);

/// Every field of the state as saved: common fields, then the free-item fields, then the type's own.
Json itemStateToJson(const ItemInPlay& item);

/// Merges the record's fields into the item's state (shallow: a field named in the record replaces the
/// field). Fails naming the field when the type has no such field or the value has the wrong shape; fields
/// merged before the failure stay merged.
void mergeItemStateJson(ItemInPlay& item, const Json& record);

/// The record read once for items of the type, to be applied later as mergeItemStateJson would merge it. Fails
/// naming the field when the type has no such field or the value has the wrong shape.
StatePatch parseStatePatch(ItemType type, const Json& record);

/// Reads the `leftState` / `rightState` of the config's modification records (switches, buttons, timers) into
/// their state patches; other configs are left alone. Fails naming the record and the field at fault.
void readStatePatches(ItemConfig& config);

} // namespace tw

namespace tw {

/// Velocities are an object of the components present; an item without any writes none.
struct VelsCodec {
    static bool present(const Vels& v) { return !v.empty(); }
    static Json write(const Vels& v);
    static void read(Vels& v, const Json& j);
};

/// A new item of the type with its default state at `box`; everything else at its zero value.
std::unique_ptr<ItemInPlay> newItemInPlay(std::string id, ItemType type, const Box& box);

} // namespace tw
