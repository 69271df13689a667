// The saved-game record, made after every notable event.
#pragma once

#include "support/json_text.h"
#include "world_state/game_state.h"

#include <cstdint>

namespace tw::app {

/// Milliseconds since 1970-01-01 UTC, as a record's `saveTime`.
std::int64_t saveTimeNow();

/// {`saveTime`, `gameState`, `gameInPlay`} from the saved members of a game state (gameStateToJson, or the
/// engine's reincarnation point, which already lacks the eaten fish) and the store's progress record, which
/// is copied with the reincarnation point it holds.
Json savedGameRecord(Json gameStateMembers, const Json& progressRecord, std::int64_t saveTime);

/// The record of the game as it is now.
Json createSavedGame(const GameState& gameState, const Json& progressRecord, std::int64_t saveTime);

} // namespace tw::app
