// Switches: a touch toggles at most once per contact, and a toggle changes the room or a user setting.
#include "engine/mechanics/switches.h"

#include "engine/mechanics/modifications.h"
#include "engine/simulation.h"

#include <cassert>

namespace tw {

namespace {

/// Contact must have been broken this long before the next touch toggles again.
constexpr double retoggleAfterMs = 100;

} // namespace

void toggleSwitch(Simulation& sim, ItemInPlay& switchItem, RoomState& room, IdSet& visited) {
    const auto* config = configAs<SwitchConfig>(switchItem);
    auto* state = statePart<SwitchState>(switchItem);
    assert(config && state && "toggleSwitch was given an item that is not a switch");
    if (config->type == SwitchScope::inStore) {
        if (config->path) {
            sim.dispatch(game_event::ToggleUserSetting{*config->path});
        }
        return;
    }
    state->setting = otherSetting(state->setting);
    applyModifications(sim, config->modifies, state->setting, switchItem, room, visited);
}

void onSwitchTouch(const Touch& touch) {
    ItemInPlay& switchItem = touch.touchedItem;
    auto* state = statePart<SwitchState>(switchItem);
    if (!state) {
        return;
    }
    const double previous = state->lastToggledAtRoomTime;
    state->lastToggledAtRoomTime = touch.room.roomTime;
    if (touch.room.roomTime - previous < retoggleAfterMs) {
        return;
    }
    IdSet visited;
    toggleSwitch(touch.sim, switchItem, touch.room, visited);
}

} // namespace tw
