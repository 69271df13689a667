// Creating the game state: for a new game from the campaign's starting rooms, or from a saved game.
#pragma once

#include "campaign/campaign.h"
#include "support/json_fwd.h"
#include "world_state/game_state.h"
#include "world_state/room_entry.h"

#include <functional>
#include <optional>
#include <string>

namespace tw {

struct CreateGameStateInputs {
    /// Outlives the game state: rooms in play point at its definitions.
    const Campaign* campaign = nullptr;
    InputStateTracker* inputStateTracker = nullptr;
    /// The `gameState` member of a saved-game record; none for a new game.
    const Json* savedGame = nullptr;
    RoomEntrySettings settings;
    const GameProgress* progress = nullptr;
    /// Launch parameter `playAsWendle` is "1".
    bool playAsWendle = false;
    /// With the `cheats` launch parameter: the room named by the address fragment, when the campaign has it.
    std::optional<std::string> levelSelectRoomId;
    /// Moves the starting character into `levelSelectRoomId` as a level-select room change; the engine owns
    /// room changes and supplies it.
    std::function<void(GameState& gameState, const std::string& roomId)> levelSelect;
    LampBeamCaster castLampBeams = nullptr;
};

/// Builds the new or restored game state in `into`, overwriting it in place (reincarnation passes the running
/// game state so that the main loop keeps its reference). Every failure is wrapped as "failed to load game
/// state"; `into` is left unchanged then.
GameState& createGameState(const CreateGameStateInputs& inputs, GameState& into);

} // namespace tw
