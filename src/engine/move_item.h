// moveItem: every displacement in the simulation, with touches, pushing chains, back-off, landing,
// collision records and corner nudges.
#pragma once

#include "engine/touch.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <optional>

namespace tw {

struct Simulation;

struct MoveItemArgs {
    ItemInPlay& subject;
    Xyz posDelta;
    Simulation& sim;
    RoomState& room;
    double deltaMS = 0;
    TouchHandler onTouch = nullptr;
    /// Defaults to "the subject is a lift".
    std::optional<bool> forceful;
    /// Put on the push chain from the start: they are never touched or pushed by this move.
    const ItemInPlay* excluded = nullptr;
};

/// Moves the subject by `posDelta` and resolves what it then overlaps. True when a corner nudge happened
/// anywhere along the push chain.
bool moveItem(const MoveItemArgs& args);

} // namespace tw
