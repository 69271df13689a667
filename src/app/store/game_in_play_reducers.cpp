// Reducers of the gameInPlay and savedGames slices: the progress record, the running flag and the saves.
#include "app/store/slice_reducers.h"

#include <stdexcept>

namespace tw::store {

namespace {

// The slice and the record inside it have the same name. The record is the inner one; gameRunning
// sits beside it in the slice.
ProgressRecord& progress(RootState& state) {
    return state.gameInPlay.gameInPlay;
}

void gameStarted(RootState& state, const actions::GameStarted& action) {
    // Checked before anything is written, so a refused start leaves the running game's progress
    // intact.
    if (state.gameInPlay.gameRunning) {
        throw std::runtime_error("game is already running");
    }
    // Building a fresh record keeps rooms, scrolls and crowns of the previous game out of the new
    // one.
    ProgressRecord record;
    record.campaignLocator = action.campaignLocator;
    state.gameInPlay = {std::move(record), true};
}

void saveGameRecorded(RootState& state, const actions::SaveGameRecorded& action) {
    // One save is kept per campaign key, so a later save of the same campaign replaces the earlier
    // one.
    state.savedGames.saves[campaignLocatorKey(action.campaignLocator)] = action.save;
    state.savedGames.lastSavedCampaignLocator = action.campaignLocator;
}

void savedGameRemoved(RootState& state, const CampaignLocator& locator) {
    const std::string key = campaignLocatorKey(locator);
    state.savedGames.saves.erase(key);
    const auto& last = state.savedGames.lastSavedCampaignLocator;
    // The last-saved locator is cleared only if it names the removed campaign; otherwise start-up
    // would look for a save that is gone. With A and B saved and B last, removing A leaves the
    // locator on B.
    if (last && campaignLocatorKey(*last) == key) {
        state.savedGames.lastSavedCampaignLocator.reset();
    }
}

} // namespace

void reduceGameInPlay(RootState& state, const Action& action) {
    reduceWith(
        action, [&](const actions::RoomExplored& a) { progress(state).roomsExplored.insert(a.roomId); },
        [&](const actions::ReincarnationFishEaten& a) { progress(state).reincarnationPoint = a.savedGame; },
        [&](const actions::GameRestoreFromSave& a) {
            // Replaces the whole record and, unlike gameStarted, accepts this while a game is
            // running.
            progress(state) = a.progress;
            state.gameInPlay.gameRunning = true;
        },
        [&](const actions::ScrollRead& a) {
            if (a.content.manualPage) {
                // Inline texts have no page to remember and are skipped.
                progress(state).scrollsRead.insert(*a.content.manualPage);
            }
        },
        [&](const actions::CrownCollected& a) { progress(state).planetsLiberated[a.planet] = true; },
        [&](const actions::CharacterReachesFreedom& a) { progress(state).freeCharacters.insert(a.characterName); },
        [&](const actions::GameStarted& a) { gameStarted(state, a); },
        [&](const actions::GameOver&) {
            // The rest of the record stays readable after the game ends; only the reincarnation
            // point is dropped.
            state.gameInPlay.gameRunning = false;
            progress(state).reincarnationPoint.reset();
        },
        [&](const actions::SaveGameRecorded& a) { saveGameRecorded(state, a); },
        [&](const actions::SavedGameRemoved& a) { savedGameRemoved(state, a.campaignLocator); },
        [&](const actions::SavedGameLoadedOnAppLoad& a) {
            state.gameInPlay = {a.progress, true};
            // This writes to another slice, gameMenus: whatever was open is replaced, so the
            // resumed game comes up with just the hold menu.
            state.gameMenus.openMenus = {OpenMenu{"hold", false, Json::object(), std::nullopt}};
        });
}

} // namespace tw::store
