// Swopping control between the characters, joining them and splitting them.
#pragma once

#include "world_state/game_state.h"

#include <optional>

namespace tw {

struct Simulation;

/// `which` is none for "swop", or the character named by "swop.tibbit" / "swop.wendle". Always records the
/// newly controlled character's switch time and saves the game.
void swopPlayables(Simulation& sim, std::optional<CharacterName> which);

/// Both separate characters idle, with tibbit on wendle.
bool canJoin(const GameState& gameState);

/// Joins the two characters wherever each is, the pair standing where wendle stood, and gives it control: a
/// game that starts as the pair (route scripts through the rooms made for both). Throws unless both are in play.
void joinWhereWendleStands(Simulation& sim);

} // namespace tw
