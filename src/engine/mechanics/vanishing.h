// Vanishing: items that disappear into bubbles when touched or stood on, and the puff they leave.
#pragma once

#include "engine/touch.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

/// Removes the item from the room and leaves a puff of bubbles in each block it filled.
void vanish(RoomState& room, ItemInPlay& item);

/// The touch rule of items with a `disappearing` rule: the touched item vanishes when the rule admits the
/// mover and the way it met the item.
void vanishOnTouch(const Touch& touch);

/// Every hush puppy of the room vanishes: tibbit (alone or joined) has arrived or the room was built around it.
void vanishHushPuppies(RoomState& room);

/// vanish, in the form of the touch rules' `vanishNow` seam.
void vanishNow(Simulation& sim, RoomState& room, ItemInPlay& item);

} // namespace tw
