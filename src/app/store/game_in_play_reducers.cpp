// Reducers of the gameInPlay and savedGames slices: the progress record, the running flag and the saves.
#include "app/store/slice_reducers.h"

#include <stdexcept>

namespace tw::store {

namespace {

ProgressRecord& progress(RootState& state) {
    return state.gameInPlay.gameInPlay;
}

/// {freeCharacters: {}} overlaid with the record: an older save without `freeCharacters` gets none.
ProgressRecord restoredProgress(const Json& payload) {
    try {
        return ProgressRecord::fromJson(payload);
    } catch (const std::exception&) {
        std::throw_with_nested(std::runtime_error("could not read the progress record of a save"));
    }
}

void roomExplored(RootState& state, const Json& payload, const StoreEnvironment&) {
    progress(state).roomsExplored.insert(payload.get<std::string>());
}

void reincarnationFishEaten(RootState& state, const Json& payload, const StoreEnvironment&) {
    progress(state).reincarnationPoint = std::make_shared<const Json>(payload);
}

void gameRestoreFromSave(RootState& state, const Json& payload, const StoreEnvironment&) {
    progress(state) = restoredProgress(payload);
    state.gameInPlay.gameRunning = true;
}

void scrollRead(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (payload.value("source", "") == "manual") {
        progress(state).scrollsRead.insert(payload.at("page").get<std::string>());
    }
}

void crownCollected(RootState& state, const Json& payload, const StoreEnvironment&) {
    progress(state).planetsLiberated[payload.get<std::string>()] = true;
}

void characterReachesFreedom(RootState& state, const Json& payload, const StoreEnvironment&) {
    progress(state).freeCharacters.insert(payload.get<std::string>());
}

void gameStarted(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (state.gameInPlay.gameRunning) {
        throw std::runtime_error("game is already running");
    }
    ProgressRecord record;
    record.campaignLocator = CampaignLocator::fromJson(payload.at("campaignLocator"));
    state.gameInPlay = {std::move(record), true};
}

void gameOver(RootState& state, const Json&, const StoreEnvironment&) {
    state.gameInPlay.gameRunning = false;
    progress(state).reincarnationPoint.reset();
}

void saveGameRecorded(RootState& state, const Json& payload, const StoreEnvironment&) {
    const CampaignLocator locator = CampaignLocator::fromJson(payload.at("campaignLocator"));
    state.savedGames.saves[campaignLocatorKey(locator)] = std::make_shared<const Json>(payload.at("save"));
    state.savedGames.lastSavedCampaignLocator = locator;
}

void savedGameRemoved(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string key = campaignLocatorKey(CampaignLocator::fromJson(payload));
    state.savedGames.saves.erase(key);
    const auto& last = state.savedGames.lastSavedCampaignLocator;
    if (last && campaignLocatorKey(*last) == key) {
        state.savedGames.lastSavedCampaignLocator.reset();
    }
}

void savedGameLoadedOnAppLoad(RootState& state, const Json& payload, const StoreEnvironment&) {
    state.gameInPlay = {restoredProgress(payload), true};
    state.gameMenus.openMenus = {OpenMenu{"hold", false, Json::object(), std::nullopt}};
}

} // namespace

void addGameInPlayReducers(ReducerTable& table) {
    table["gameInPlay/roomExplored"] = roomExplored;
    table["gameInPlay/reincarnationFishEaten"] = reincarnationFishEaten;
    table["gameInPlay/gameRestoreFromSave"] = gameRestoreFromSave;
    table["gameInPlay/scrollRead"] = scrollRead;
    table["gameInPlay/crownCollected"] = crownCollected;
    table["gameInPlay/characterReachesFreedom"] = characterReachesFreedom;
    table["gameInPlay/gameStarted"] = gameStarted;
    table["gameInPlay/gameOver"] = gameOver;
    table["savedGames/saveGameRecorded"] = saveGameRecorded;
    table["savedGames/savedGameRemoved"] = savedGameRemoved;
    table["savedGames/savedGameLoadedOnAppLoad"] = savedGameLoadedOnAppLoad;
}

} // namespace tw::store
