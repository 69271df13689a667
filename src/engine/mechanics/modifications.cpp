// Applying modification records: one rule per target type and effect field, then the chain to switches.
#include "engine/mechanics/modifications.h"

#include "engine/mechanics/switches.h"
#include "engine/monsters/activation.h"
#include "world_state/state_patch.h"

#include <algorithm>
#include <cassert>

namespace tw {

namespace {

// An item without a `jsonItemId` never matches, even when the record names no targets. With no
// target list, every item of the expected type that has an id matches; a list that is present but
// empty matches nothing.
bool targets(const ModificationRecord& record, const ItemInPlay& item) {
    if (item.type != record.expectType || !item.jsonItemId) {
        return false;
    }
    return !record.targets ||
           std::find(record.targets->begin(), record.targets->end(), *item.jsonItemId) != record.targets->end();
}

/// A field set to true is "on" with "left"; one set to false is "on" with "right".
bool isOn(bool field, Setting setting) {
    return field == (setting == Setting::left);
}

/// The record's `leftState` or `rightState` for the setting, read when the modifying item was made.
void applySettingState(ItemInPlay& item, const ModificationRecord& record, Setting setting) {
    // The setting picks one patch; if the record has none for that side, the item's state is left
    // as it was.
    const auto& patch = setting == Setting::left ? record.leftPatch : record.rightPatch;
    if (patch) {
        patch->applyTo(item.state);
    }
}

template <class ActivatableState> void setActivated(ItemInPlay& item, bool on) {
    auto* state = statePart<ActivatableState>(item);
    assert(state && "an item of an activatable type has no state of its type");
    state->activated = on;
    // Compiled in only for state types that have `everActivated`. The flag is sticky: switching
    // off clears `activated` but leaves this true.
    if constexpr (requires { state->everActivated; }) {
        state->everActivated = state->everActivated || on;
    }
}

// A record has one effect here: `activates` wins over `reverses`, and the state patch applies only
// when neither is set.
void modifyConveyor(ItemInPlay& item, const ModificationRecord& record, Setting setting) {
    auto* conveyor = statePart<ConveyorState>(item);
    const auto* config = configAs<ConveyorConfig>(item);
    assert(conveyor && config && "a conveyor without conveyor state or configuration");
    if (record.activates) {
        // Inverted because the field says "activates" but the state stores "disabled": true with
        // left gives on, so `disabled` becomes false; true with right disables the belt.
        conveyor->disabled = !isOn(*record.activates, setting);
    } else if (record.reverses) {
        // Worked out from the configured direction, not the current one, so applying the same
        // setting twice leaves the belt as it is instead of turning it back.
        const Xyz defined = directionVector(config->direction);
        conveyor->direction = isOn(*record.reverses, setting) ? defined * -1 : defined;
    } else {
        applySettingState(item, record, setting);
    }
}

void modifyMonster(RoomState& room, ItemInPlay& item, const ModificationRecord& record, Setting setting) {
    if (record.activates) {
        const bool on = isOn(*record.activates, setting);
        setActivated<MonsterState>(item, on);
        // Only switching on touches the toaster underneath; switching off leaves it alone.
        if (on) {
            disableToasterUnder(room, item);
        }
    } else if (record.switchedDirection) {
        const Xyz facing = directionVector(*record.switchedDirection);
        statePart<MonsterState>(item)->facing = setting == Setting::left ? facing : facing * -1;
    } else {
        applySettingState(item, record, setting);
    }
}

// Dispatching on `expectType` is the same as on the item's own type, since `targets` has already
// matched them. A case that handles its effect field returns; one that breaks falls through to the
// state patch.
void modifyItem(RoomState& room, ItemInPlay& item, const ModificationRecord& record, Setting setting) {
    switch (record.expectType) {
    case ItemType::switchItem:
        if (record.flip) {
            return; // the caller toggles the switch
        }
        break;
    case ItemType::block:
        if (record.makesStable) {
            // Stable means having no `disappearing` at all. With `makesStable` true, left clears
            // it and right makes the block vanish when stood on, replacing whatever was there.
            item.state.disappearing = isOn(*record.makesStable, setting)
                                          ? std::nullopt
                                          : std::optional(Disappearing{DisappearOn::stand, std::nullopt});
            return;
        }
        break;
    case ItemType::monster:
        modifyMonster(room, item, record, setting);
        return;
    case ItemType::movingPlatform:
        if (record.activates) {
            setActivated<MovingPlatformState>(item, isOn(*record.activates, setting));
            return;
        }
        break;
    case ItemType::conveyor:
        modifyConveyor(item, record, setting);
        return;
    case ItemType::deadlyBlock:
        if (record.disables) {
            statePart<DeadlyBlockState>(item)->disabled = isOn(*record.disables, setting);
            return;
        }
        break;
    case ItemType::charles:
        if (record.activates) {
            setActivated<CharlesState>(item, isOn(*record.activates, setting));
            return;
        }
        break;
    case ItemType::lamp:
        if (record.activates) {
            setActivated<LampState>(item, isOn(*record.activates, setting));
            return;
        }
        break;
    case ItemType::timer:
        if (record.activates) {
            setActivated<TimerState>(item, isOn(*record.activates, setting));
            return;
        }
        break;
    default:
        break;
    }
    // Monsters and conveyors never get here, because their functions apply the patch themselves.
    applySettingState(item, record, setting);
}

} // namespace

void applyModifications(Simulation& sim, std::span<const ModificationRecord> modifies, Setting setting,
                        const ItemInPlay& source, RoomState& room, IdSet& visited) {
    // The source counts as visited, so a chain of switches leading back to it stops there.
    visited.insert(source.id);
    for (const ModificationRecord& record : modifies) {
        // A snapshot: a toggled switch's own modifications may add or remove items.
        for (ItemInPlay* item : room.items.snapshot()) {
            // The room check comes first because an earlier toggle in this loop may have taken a
            // snapshotted item out of the room. The visited check also means that when two records
            // match one item, only the first takes effect.
            if (!isInRoom(room, *item) || !targets(record, *item) || visited.contains(item->id)) {
                continue;
            }
            modifyItem(room, *item, record, setting);
            item->state.switchedAtRoomTime = room.roomTime;
            item->state.switchedSetting = setting;
            // Marked before the toggle below, which hands on the same set: if switch A modifies B
            // and B modifies A, A is skipped on the way back and the chain ends.
            visited.insert(item->id);
            if (item->type == ItemType::switchItem) {
                toggleSwitch(sim, *item, room, visited);
            }
        }
    }
}

} // namespace tw
