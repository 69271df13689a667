// Keeping the standing relation current outside movement: the grace period after leaving a support, and the
// refresh after every sub-step.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

/// What the item stands on, or for a short while after walking off (not jumping off) its previous support.
ItemInPlay* standingOnWithGrace(const RoomState& room, const ItemInPlay& item);

/// The item it really stands on now (no grace), or null.
ItemInPlay* standingOn(const RoomState& room, const ItemInPlay& item);

/// The support the item would stand on among the items around it, or null.
ItemInPlay* findSupportInRoom(Simulation& sim, const RoomState& room, const ItemInPlay& item);

/// For every stander of every item: a stander no longer standing on its support stops, and stands on a new
/// support when one is found. Failures name the supporting item.
void refreshStandingRelations(Simulation& sim, RoomState& room);

} // namespace tw
