// The saved form of the game state: rooms in play, entry snapshots and the saved members of GameState.
#pragma once

#include "campaign/campaign.h"
#include "support/json_text.h"
#include "world_state/game_state.h"
#include "world_state/room_state.h"

#include <memory>

namespace tw {

Json entrySnapshotToJson(const EntrySnapshot& snapshot);
EntrySnapshot entrySnapshotFromJson(const Json& json);

/// The room with every item in full and its definition as `roomJson`; the spatial index is not saved.
Json roomStateToJson(const RoomState& room);
/// A room read back, its definition taken from the campaign and its spatial index rebuilt.
std::shared_ptr<RoomState> roomStateFromJson(const Json& json, const Campaign& campaign);

/// The saved members: `targetCameraAngle`, `characterRooms`, `currentCharacterName`, `entryState`,
/// `gameTime`, `pickupsCollected`, `previousPlayable`. A room two characters share is written under each.
Json gameStateToJson(const GameState& gameState);

/// Copies the saved members present in `json` into the game state (members it lacks keep their values).
/// "tibbit" and "wendle" in rooms with the same id share one RoomState.
void readGameStateJson(GameState& gameState, const Json& json, const Campaign& campaign);

} // namespace tw
