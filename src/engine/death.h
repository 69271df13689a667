// Dying: the start of a character's death animation when it meets something deadly.
#pragma once

#include "engine/touch.h"
#include "support/json_text.h"
#include "world_state/game_state.h"

namespace tw {

/// How long the death animation runs before the life is lost.
inline constexpr double deathAnimationMs = 720;

/// The touch rule of deadly items (`movingItem` is the character): unless it is already dying, shielded or
/// just back from a death, the character starts dying, the store hears of the lost life and the game saves.
void startDying(const Touch& touch);

/// {`dyingCharacterName`, `tibbitLives`, `wendleLives`} for the death dialog: both records of the joined
/// character, or the dying character's lives and the other's (0 when it is out of the game).
Json deathMenuParam(const GameState& gameState, const ItemInPlay& dying);

} // namespace tw
