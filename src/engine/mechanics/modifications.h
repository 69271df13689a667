// Modification records: what switches, buttons and timers do to the other items of their room.
#pragma once

#include "campaign/definition_configs.h"
#include "world_state/id_set.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <span>

namespace tw {

struct Simulation;

/// Applies the records with the setting to every matching item of the room, in record order and then room
/// order. `visited` holds the ids already changed by this chain: the source joins it first, every item
/// changed joins it after, and a changed switch is toggled in turn, so chains of switches never loop.
void applyModifications(Simulation& sim, std::span<const ModificationRecord> modifies, Setting setting,
                        const ItemInPlay& source, RoomState& room, IdSet& visited);

/// "left" becomes "right" and back.
inline Setting otherSetting(Setting setting) {
    return setting == Setting::left ? Setting::right : Setting::left;
}

} // namespace tw
