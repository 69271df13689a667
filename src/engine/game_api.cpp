// Starting a game and the handle over it.
#include "engine/game_api.h"

#include "engine/characters/swop.h"
#include "engine/mechanics/light_beams.h"
#include "engine/mechanics/vanishing.h"
#include "engine/room_change.h"
#include "world_state/game_state_creation.h"

namespace tw {

// Builds one game and runs its frames until it is stopped. The simulation refers to the campaign
// and the state, so those members must be initialised before it; createState then fills the state,
// and the loop is made last. Reincarnation refills the same state object, so the simulation and
// loop stay attached to it.
GameApi::GameApi(std::shared_ptr<const Campaign> campaign, InputStateTracker* inputStateTracker, GameEvents& events,
                 const GameStartOptions& options)
    : campaign_(std::move(campaign)), inputStateTracker_(inputStateTracker), gameState_(std::make_unique<GameState>()),
      sim_(std::make_unique<Simulation>(
          Simulation{*gameState_, *campaign_, events, options.settings, options.progress, {}, 0})) {
    createState(options.savedGame ? &*options.savedGame : nullptr, options.levelSelectRoomId, options.playAsWendle,
                options.startJoined && !options.savedGame);
    if (!options.savedGame) {
        const auto& tibbitRoom = gameState_->roomOf(CharacterName::tibbit);
        const auto& wendleRoom = gameState_->roomOf(CharacterName::wendle);
        if (tibbitRoom) {
            sim_->dispatch(game_event::RoomExplored{tibbitRoom->id});
        }
        // The pointers are compared so that a room shared by both characters is announced once.
        if (wendleRoom && wendleRoom != tibbitRoom) {
            sim_->dispatch(game_event::RoomExplored{wendleRoom->id});
        }
    }
    loop_ = std::make_unique<MainLoop>(*sim_);
}

void GameApi::createState(const Json* savedGame, const std::optional<std::string>& levelSelectRoomId, bool playAsWendle,
                          bool startJoined) {
    CreateGameStateInputs inputs;
    inputs.campaign = campaign_.get();
    inputs.inputStateTracker = inputStateTracker_;
    inputs.savedGame = savedGame;
    inputs.settings = sim_->roomEntrySettings;
    inputs.progress = &sim_->progress;
    inputs.playAsWendle = playAsWendle;
    inputs.castLampBeams = castLampBeams;
    inputs.levelSelectRoomId = levelSelectRoomId;
    // The callback works through sim_, which must therefore exist before createState runs. The
    // state it is handed can be ignored, as sim_ already refers to the one being filled.
    inputs.levelSelect = [this](GameState&, const std::string& roomId) { levelSelectRoomChange(*sim_, roomId); };
    createGameState(inputs, *gameState_);
    // Joining throws unless both characters are in play, so it waits for createGameState. It also
    // precedes the loop below, which looks up the pair's room.
    if (startJoined) {
        joinWhereWendleStands(*sim_);
    }
    for (const CharacterName name : {CharacterName::tibbit, CharacterName::tibbitWendle}) {
        if (const auto& room = gameState_->roomOf(name)) {
            vanishHushPuppies(*room);
        }
    }
}

void GameApi::changeRoom(const std::string& roomId) {
    levelSelectRoomChange(*sim_, roomId);
}

void GameApi::reincarnateFrom(const Json& savedGameState) {
    // Just the save shapes the state here: no level-select room, choice of wendle or joining is
    // applied on top.
    createState(&savedGameState, std::nullopt, false, false);
}

void GameApi::stop() {
    stopped_ = true;
}

FrameResult GameApi::frame(double elapsedRealMs, const FrameSettings& settings) {
    if (stopped_) {
        return {};
    }
    return loop_->frame(elapsedRealMs, settings);
}

std::unique_ptr<GameApi> gameMain(std::shared_ptr<const Campaign> campaign, InputStateTracker* inputStateTracker,
                                  GameEvents& events, const GameStartOptions& options) {
    return std::make_unique<GameApi>(std::move(campaign), inputStateTracker, events, options);
}

} // namespace tw
