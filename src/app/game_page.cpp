// Starting and stopping the game as the store's running flag and campaign locator change.
#include "app/game_page.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/thunks.h"
#include "support/error_chain.h"

#include <iostream>

namespace tw::app {

// Keeps at most one game alive and makes it follow the store. The owner calls sync every frame; it
// compares the wanted running flag and locator with those last acted on, and on a difference stops
// the old game and starts the wanted one. Starting fetches the campaign, builds the start options
// from the store or a save, and connects the new simulation to the event bridge, which must be
// disconnected again before the game goes.
GamePage::GamePage(store::Store& store, InputStateTracker& tracker, GamePageOptions options)
    : store_(store), tracker_(tracker), options_(std::move(options)),
      events_(store_, options_.runSettings, options_.saveGame) {}

GamePage::~GamePage() {
    stop();
}

void GamePage::stop() {
    if (game_) {
        events_.attach(nullptr);
        game_->stop();
        game_.reset();
    }
}

// Both hooks run before the state is read, so what they add to the store already counts in this
// frame's comparison.
void GamePage::sync() {
    if (options_.recordFinishedSaves) {
        options_.recordFinishedSaves();
    }
    if (options_.applyOnlineAnswers) {
        options_.applyOnlineAnswers();
    }
    const store::RootState& state = store_.getState();
    // A copy, so the locator handed to start stays the same while restoring a save changes the
    // store.
    const std::pair<bool, std::optional<CampaignLocator>> wanted{state.gameInPlay.gameRunning,
                                                                 state.gameInPlay.gameInPlay.campaignLocator};
    if (startedFor_ == wanted) {
        return;
    }
    stop();
    // Set before the attempt, so a start that throws is not repeated each frame; only a change of
    // flag or locator tries again.
    startedFor_ = wanted;
    if (!wanted.first) {
        return;
    }
    try {
        start(wanted.second);
    } catch (const std::exception& error) {
        std::clog << "error in loading game assets or state: " << formatErrorChain(error) << '\n';
        // Thrown only to be caught at once: this yields the exception object that captureError
        // takes.
        try {
            throwWithCause("error in loading game assets or state");
        } catch (const std::exception& wrapped) {
            store::captureError(store_, wrapped);
        }
    }
}

void GamePage::start(const std::optional<CampaignLocator>& locator) {
    if (!locator) {
        throw std::runtime_error("game is marked as running, but we have no campaign locator, no way to know which "
                                 "campaign to load");
    }
    std::shared_ptr<const Campaign> campaign;
    try {
        campaign = options_.campaigns(*locator);
    } catch (const std::exception&) {
        throwWithCause("could not load campaign " + locator->toJson().dump());
    }
    if (!campaign) {
        // Still on its way from the community database: the next frame asks again.
        startedFor_.reset();
        return;
    }
    store::withAssetsLoading(store_, [&] {
        GameStartOptions start;
        start.levelSelectRoomId = options_.levelSelectRoomId;
        start.playAsWendle = options_.playAsWendle;
        const store::SharedJson save = store::selectSaveForCampaign(store_.getState(), *locator);
        start.settings = roomEntrySettingsFrom(store_.getState(), options_.runSettings);
        // The store's progress serves a game without a save; a save's own record replaces it
        // below.
        start.progress = gameProgressFrom(store_.getState().gameInPlay.gameInPlay);
        if (save) {
            start.savedGame = save->value("gameState", Json::object());
            try {
                start.progress = gameProgressFrom(store::ProgressRecord::fromJson(save->value("gameInPlay", Json())));
            } catch (const std::exception&) {
                throwWithCause("failed to load game state");
            }
        }
        try {
            game_ = gameMain(std::move(campaign), &tracker_, events_, start);
        } catch (const std::exception&) {
            throwWithCause(save ? "failed to load game state" : "could not start the game");
        }
        // Attached before the restore is dispatched through events_, and only once gameMain has
        // succeeded. After a failure, the locator, options and count still describe the last game
        // that did start.
        events_.attach(&game_->simulation());
        startedLocator_ = *locator;
        startOptions_ = std::move(start);
        ++gamesStarted_;
        if (save) {
            events_.dispatch(store::actions::gameRestoreFromSave(save->value("gameInPlay", Json::object())));
        }
    });
    // Restoring the save may name the campaign by another version: the same campaign, not a change to follow.
    const store::RootState& state = store_.getState();
    startedFor_ = {state.gameInPlay.gameRunning, state.gameInPlay.gameInPlay.campaignLocator};
}

} // namespace tw::app
