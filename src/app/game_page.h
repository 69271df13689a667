// Running a game: the game is started when the store marks one as running, and stopped and started again when
// the running flag or the campaign changes.
#pragma once

#include "app/store/store.h"
#include "app/store_game_events.h"
#include "engine/game_api.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tw::app {

/// The campaign a locator names, null while it is still being fetched; throws when it cannot be had.
using CampaignSource = std::function<std::shared_ptr<const Campaign>(const CampaignLocator& locator)>;

struct GamePageOptions {
    CampaignSource campaigns;
    /// Overrides of this run only, over the stored settings.
    Json runSettings = Json::object();
    SaveGameOperation saveGame;
    /// Once a frame, before the store is followed: saves made off the frame join the store.
    std::function<void()> recordFinishedSaves;
    /// Start the first character in this room (the cheats' level select, launch parameter `room`).
    std::optional<std::string> levelSelectRoomId;
    bool playAsWendle = false;
    /// Once a frame, after the saves: answers of the online services that arrived join the store.
    std::function<void()> applyOnlineAnswers;
};

class GamePage {
public:
    GamePage(store::Store& store, InputStateTracker& tracker, GamePageOptions options);
    ~GamePage();
    GamePage(const GamePage&) = delete;
    GamePage& operator=(const GamePage&) = delete;

    /// Follows the store: stops the game when the running flag or the locator changed since it started, and
    /// starts the one the store now marks as running. A failure to start goes to the store's error capture.
    void sync();

    /// The running game, or null.
    GameApi* game() { return game_.get(); }
    /// What the running game was started from: its campaign's locator and the start options.
    const CampaignLocator& startedLocator() const { return startedLocator_; }
    const GameStartOptions& startOptions() const { return startOptions_; }
    /// Counts the games started, so that a new game tells itself from an old one at the same address.
    int gamesStarted() const { return gamesStarted_; }
    StoreGameEvents& events() { return events_; }
    const Json& runSettings() const { return options_.runSettings; }

private:
    void start(const std::optional<CampaignLocator>& locator);
    void stop();

    store::Store& store_;
    InputStateTracker& tracker_;
    GamePageOptions options_;
    StoreGameEvents events_;
    std::unique_ptr<GameApi> game_;
    CampaignLocator startedLocator_;
    GameStartOptions startOptions_;
    int gamesStarted_ = 0;
    /// What the game (or the failed attempt) was started for: the running flag and the locator.
    std::optional<std::pair<bool, std::optional<CampaignLocator>>> startedFor_;
};

} // namespace tw::app
