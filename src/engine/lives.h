// Putting a character back where it entered its room: after its death animation (losing a life) and after
// falling out of the room (without losing one).
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

struct Simulation;

/// The character loses a life and returns to its entry point, or leaves the game with none left.
void loseLife(Simulation& sim, ItemInPlay& playable);

/// As loseLife without the cost: the character returns to its entry point.
void resetPlayable(Simulation& sim, ItemInPlay& playable);

} // namespace tw
