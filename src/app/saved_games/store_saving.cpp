// Connecting the store to persistence and to the save maker.
#include "app/saved_games/store_saving.h"

#include "app/saved_games/restored_fit.h"
#include "app/saved_games/saved_game.h"
#include "app/store/actions.h"
#include "support/error_chain.h"

#include <ostream>
#include <stdexcept>

namespace tw::app {

namespace {

MemberText savesText(const store::SavedGamesSlice& slice) {
    // The records are shared and never changed, so the thread can write them while play goes on.
    return [saves = slice.saves] {
        // The object's text is put together by hand, so each record is written straight from its
        // shared tree and no combined tree is built. Keys go through dump() to get their quotes
        // and escapes.
        std::string text = "{";
        bool first = true;
        for (const auto& [key, record] : saves) {
            text += first ? "" : ",";
            first = false;
            text += Json(key).dump() + ":" + record->dump();
        }
        return text + "}";
    };
}

MemberText lastSavedText(const store::SavedGamesSlice& slice) {
    if (!slice.lastSavedCampaignLocator) {
        // The null pointer becomes an empty MemberText, which makes the persistence thread drop
        // the member from the stored slice.
        return nullptr;
    }
    return jsonText(slice.lastSavedCampaignLocator->toJson());
}

} // namespace

StorePersistence::StorePersistence(store::Store& store, Persistence& persistence, std::ostream& log)
    : store_(store), persistence_(persistence) {
    // Each slice passes two checks: misfitting parts are taken out first, then the store may still
    // refuse what is left. Both are handled per slice, so trouble in one does not keep the others
    // from being restored.
    for (PersistedSlice slice : persistedSlices) {
        const auto& info = persistedSliceInfo(slice);
        std::vector<std::string> notFitting;
        Json members =
            fitRestoredMembers(slice, persistence.restore(slice), store.environment().deviceType, notFitting);
        if (!notFitting.empty()) {
            log << "tibbitwendle: parts of the stored " << info.key << " do not fit, so they start from their"
                << " initial state:";
            for (const auto& path : notFitting) {
                log << " " << path;
            }
            log << std::endl;
        }
        try {
            store.dispatch(store::actions::rehydrate(std::string(info.name), std::move(members)));
        } catch (const std::exception& error) {
            log << "tibbitwendle: the stored " << info.key << " does not fit the store, so " << info.name
                << " starts from its initial state: " << formatErrorChain(error) << std::endl;
        }
    }
    // A null `before` reports every member, changed or not. That fills the persistence thread's
    // staging, from which later writes take the members that did not change. Subscribing only
    // afterwards keeps the rehydrate actions above from being reported one by one.
    writeChanged(store.getState(), nullptr);
    subscription_ = store.subscribe([this](const store::Action&, const store::RootState& state,
                                           const store::RootState& before) { writeChanged(state, &before); });
}

StorePersistence::~StorePersistence() {
    // The listener holds this object's address, so it has to be gone before the object is.
    store_.unsubscribe(subscription_);
}

// Runs after the store handles an action and only queues work; an action that leaves the persisted
// members alone queues nothing.
void StorePersistence::writeChanged(const store::RootState& state, const store::RootState* before) {
    if (!before || state.userSettings.userSettings != before->userSettings.userSettings) {
        persistence_.memberChanged(PersistedSlice::userSettings, "userSettings",
                                   jsonText(state.userSettings.userSettings));
    }
    if (!before || state.savedGames.saves != before->savedGames.saves) {
        persistence_.memberChanged(PersistedSlice::savedGames, "saves", savesText(state.savedGames));
    }
    if (!before || state.savedGames.lastSavedCampaignLocator != before->savedGames.lastSavedCampaignLocator) {
        persistence_.memberChanged(PersistedSlice::savedGames, "lastSavedCampaignLocator",
                                   lastSavedText(state.savedGames));
    }
    if (!before || state.spritesheetOverride.overrides != before->spritesheetOverride.overrides) {
        persistence_.memberChanged(PersistedSlice::spritesheetOverride, "overrides",
                                   jsonText(store::spritesheetOverridesToJson(state.spritesheetOverride)));
    }
}

GameSaver::GameSaver(store::Store& store) : store_(store) {
    subscription_ = store.subscribe([this](const store::Action& action, const store::RootState&,
                                           const store::RootState&) {
        if (store::is<store::actions::SavedGameRemoved>(action) || store::is<store::actions::ClearAllData>(action)) {
            // Only saves taken before this action are dropped; one taken afterwards gets a higher
            // serial and is recorded as usual.
            maker_.discard();
        }
    });
}

GameSaver::~GameSaver() {
    // This runs before the maker is destroyed, so no action can reach a maker that is already
    // gone.
    store_.unsubscribe(subscription_);
}

void GameSaver::saveGame(const GameState& gameState) {
    const store::RootState& state = store_.getState();
    // Tested before the locator, so such a campaign never gets as far as the throw below.
    if (store_.environment().launchParameters.campaignFromData()) {
        return;
    }
    const auto& locator = state.gameInPlay.gameInPlay.campaignLocator;
    if (!locator) {
        throw std::runtime_error("trying to save a game, but seems like there's no campaign to save against");
    }
    // The progress record is captured by value and the time is read now, so both belong to the
    // same moment as the copied state, although the JSON is made later on the maker's thread.
    maker_.take(
        gameState, locator->toJson(), [progress = state.gameInPlay.gameInPlay] { return progress.toJson(); },
        saveTimeNow());
}

void GameSaver::recordFinished() {
    record(maker_.collect());
}

void GameSaver::recordAll() {
    record(maker_.drain());
}

// Records enter the store in the order they were taken. A failure is rethrown at its own place, so
// the records before it have already been dispatched.
void GameSaver::record(std::vector<FinishedSave> finished) {
    for (FinishedSave& save : finished) {
        if (save.failure) {
            std::rethrow_exception(save.failure);
        }
        store_.dispatch(
            store::actions::saveGameRecorded(std::move(save.save), CampaignLocator::fromJson(save.campaignLocator)));
    }
}

void saveBeforeClosing(GameSaver& saver, Persistence& persistence, const store::Store& store,
                       const GameState* loadedGame) {
    std::exception_ptr failure;
    try {
        // A null game means none is loaded; the earlier saves still in hand are collected below
        // all the same.
        if (loadedGame && store.getState().gameInPlay.gameRunning) {
            saver.saveGame(*loadedGame);
        }
        // This has to come before the flush: dispatching the records changes the saves, and the
        // store's listener then queues them for writing. StorePersistence must therefore still be
        // alive here.
        saver.recordAll();
    } catch (const std::exception&) {
        // The failure is held back so that the flush below still runs and writes what the store
        // already has.
        failure = std::current_exception();
    }
    persistence.flush();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

store::Action withCompletedReincarnationPoint(const StoreAction& action, const store::RootState& state) {
    // A payload that already has a "saveTime" counts as a whole record and is not wrapped a second
    // time; one without "gameState" has nothing to wrap.
    if (action.type != store::actions::ReincarnationFishEaten::type || !action.payload.contains("gameState") ||
        action.payload.contains("saveTime")) {
        return store::actionFromEngine(action);
    }
    // The progress record is read from the state before this action is applied, so it still holds
    // the previous reincarnation point.
    return store::actions::reincarnationFishEaten(
        savedGameRecord(action.payload["gameState"], state.gameInPlay.gameInPlay.toJson(), saveTimeNow()));
}

} // namespace tw::app
