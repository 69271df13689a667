// The game start and the game handle the user interface holds while a game runs.
#pragma once

#include "campaign/campaign.h"
#include "engine/game_events.h"
#include "engine/main_loop.h"
#include "engine/simulation.h"
#include "support/json_text.h"
#include "world_state/game_state.h"
#include "world_state/room_entry.h"

#include <memory>
#include <optional>
#include <string>

namespace tw {

struct GameStartOptions {
    RoomEntrySettings settings;
    GameProgress progress;
    /// The `gameState` member of the campaign's saved game; none for a new game.
    std::optional<Json> savedGame;
    bool playAsWendle = false;
    /// Start as the joined pair, where wendle starts or where the level select puts it.
    bool startJoined = false;
    /// The cheats' level select: start the first character in this room.
    std::optional<std::string> levelSelectRoomId;
};

class GameApi {
public:
    GameApi(std::shared_ptr<const Campaign> campaign, InputStateTracker* inputStateTracker, GameEvents& events,
            const GameStartOptions& options);
    GameApi(const GameApi&) = delete;
    GameApi& operator=(const GameApi&) = delete;

    const Campaign& campaign() const { return *campaign_; }
    GameState& gameState() { return *gameState_; }
    Simulation& simulation() { return *sim_; }
    MainLoop& mainLoop() { return *loop_; }
    RoomState* currentRoom() const { return tw::currentRoom(*gameState_); }

    /// A level-select room change of the controlled character; nothing without one.
    void changeRoom(const std::string& roomId);
    /// Rebuilds the game state in place from a saved game's `gameState` member.
    void reincarnateFrom(const Json& savedGameState);
    /// Tears the game down; frames after this do nothing.
    void stop();
    bool stopped() const { return stopped_; }

    /// One displayed frame; nothing after stop().
    FrameResult frame(double elapsedRealMs, const FrameSettings& settings);

private:
    void createState(const Json* savedGame, const std::optional<std::string>& levelSelectRoomId, bool playAsWendle,
                     bool startJoined);

    std::shared_ptr<const Campaign> campaign_;
    InputStateTracker* inputStateTracker_;
    std::unique_ptr<GameState> gameState_;
    std::unique_ptr<Simulation> sim_;
    std::unique_ptr<MainLoop> loop_;
    bool stopped_ = false;
};

/// The headless game start: the game state new or from the saved game, the starting rooms marked explored
/// for a new game, and the main loop. Fails with "main loop with no starting room" when no character is in a
/// room.
std::unique_ptr<GameApi> gameMain(std::shared_ptr<const Campaign> campaign, InputStateTracker* inputStateTracker,
                                  GameEvents& events, const GameStartOptions& options);

} // namespace tw
