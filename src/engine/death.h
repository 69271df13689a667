// Dying: the start of a character's death animation when it meets something deadly.
#pragma once

#include "engine/game_events.h"
#include "engine/touch.h"
#include "world_state/game_state.h"

namespace tw {

/// How long the death animation runs before the life is lost.
inline constexpr double deathAnimationMs = 720;

/// The touch rule of deadly items (`movingItem` is the character): unless it is already dying, shielded or
/// just back from a death, the character starts dying, the store hears of the lost life and the game saves.
void startDying(const Touch& touch);

/// What the death dialog shows of the dying character and the other one.
game_event::DeathMenuParam deathMenuParam(const GameState& gameState, const ItemInPlay& dying);

} // namespace tw
