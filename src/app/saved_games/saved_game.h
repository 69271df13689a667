// The saved-game record, made after every notable event, and the action that records it as the campaign's save.
#pragma once

#include "campaign/game_state.h"
#include "engine/game_events.h"
#include "support/json_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tw::app {

/// Milliseconds since 1970-01-01 UTC, as a record's `saveTime`.
std::int64_t saveTimeNow();

/// {`saveTime`, `gameState`, `gameInPlay`} from the saved members of a game state (gameStateToJson, or the
/// engine's reincarnation point, which already lacks the eaten fish) and the store's progress record, which
/// is copied with the reincarnation point it holds.
Json savedGameRecord(Json gameStateMembers, const Json& progressRecord, std::int64_t saveTime);

/// The record of the game as it is now.
Json createSavedGame(const GameState& gameState, const Json& progressRecord, std::int64_t saveTime);

/// What saveGameThunk dispatches: `savedGames/saveGameRecorded` with {`save`, `campaignLocator`} taken from the
/// progress record. None when the launch parameter `campaignName` begins with "data:" (such campaigns are never
/// saved). Throws "trying to save a game, but seems like there's no campaign to save against" when the progress
/// record has no campaign locator.
std::optional<StoreAction> saveGameRecordedAction(const GameState& gameState, const Json& progressRecord,
                                                  std::string_view campaignNameParameter, std::int64_t saveTime);

/// True for a campaign carried in the launch parameter `campaignName` itself: never saved, no close request.
bool campaignFromLaunchParameter(std::string_view campaignNameParameter);

} // namespace tw::app
