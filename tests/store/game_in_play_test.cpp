// The progress record, the running flag and the saves: starting, ending and restoring games.
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store.h"

#include <gtest/gtest.h>

namespace tw::store {
namespace {

// Dispatches typed actions straight to a Store and reads the results through getState and the
// selectors, with no engine or storage involved. A game begins with gameStarted or with a save
// loaded at start, progress actions add to its record, and gameOver stops it but leaves the record
// readable until the next start. Saves live beside the game, under a key made from user and
// campaign name, together with the locator of the last one saved. Every test builds its own store,
// so no state passes between them.
const CampaignLocator original = CampaignLocator::builtIn();

TEST(GameInPlay, StartingTwiceFailsAndLeavesTheState) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::gameStarted(original));
    store.dispatch(actions::roomExplored("blacktooth1"));
    // A copy, so that the comparison at the end shows the whole state unchanged by the action that
    // threw.
    const RootState before = store.getState();
    try {
        store.dispatch(actions::gameStarted({"someone", "other", -1}));
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "game is already running");
    }
    EXPECT_EQ(store.getState(), before);
}

TEST(GameInPlay, ProgressActionsFillTheRecordAndGameOverKeepsIt) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::gameStarted(original));
    store.dispatch(actions::roomExplored("a"));
    store.dispatch(actions::scrollReadManual("page"));
    // Inline scrolls have no page id, so only "page" from the line above appears in scrollsRead.
    store.dispatch(actions::scrollReadInline({"text"}));
    store.dispatch(actions::crownCollected("safari"));
    store.dispatch(actions::characterReachesFreedom("wendle"));
    store.dispatch(actions::reincarnationFishEaten(Json{{"saveTime", 1}}));
    // Used only until gameOver is dispatched; the checks after that ask the store for its state
    // again.
    const ProgressRecord& record = store.getState().gameInPlay.gameInPlay;
    EXPECT_EQ(record.roomsExplored, (std::set<std::string>{"a"}));
    EXPECT_EQ(record.scrollsRead, (std::set<std::string>{"page"}));
    EXPECT_TRUE(record.planetsLiberated.at("safari"));
    EXPECT_EQ(selectPlanetsLiberatedCount(store.getState()), 1);
    EXPECT_EQ(record.freeCharacters, (std::set<std::string>{"wendle"}));
    ASSERT_TRUE(record.reincarnationPoint);

    store.dispatch(actions::gameOver(false));
    EXPECT_FALSE(selectGameRunning(store.getState()));
    // The reincarnation point goes with the game over, while the explored rooms stay.
    EXPECT_FALSE(store.getState().gameInPlay.gameInPlay.reincarnationPoint);
    EXPECT_EQ(store.getState().gameInPlay.gameInPlay.roomsExplored.size(), 1U);

    // Starting is allowed again because gameOver cleared the running flag, and it is the new start
    // that empties the old record.
    store.dispatch(actions::gameStarted(original));
    EXPECT_TRUE(store.getState().gameInPlay.gameInPlay.roomsExplored.empty());
}

TEST(GameInPlay, AllSlavePlanetsNeedNotGrimhold) {
    Store store{StoreEnvironment{}};
    // Three crowns are not enough, and safari as the fourth completes the set. Grimhold is never
    // crowned here, so the selector cannot be asking for it.
    for (const char* planet : {"sandmere", "inkdeep", "penitentiary"}) {
        store.dispatch(actions::crownCollected(planet));
    }
    EXPECT_FALSE(selectAllSlavePlanetsLiberated(store.getState()));
    store.dispatch(actions::crownCollected("safari"));
    EXPECT_TRUE(selectAllSlavePlanetsLiberated(store.getState()));
}

TEST(GameInPlay, SavesAreKeyedByUserAndNameNotVersion) {
    // Version 3 goes in and does not appear in the key, so saves from different versions of a
    // campaign share one place.
    EXPECT_EQ(campaignLocatorKey({"@@original", "original", 3}),
              R"({"campaignName":"original","userId":"@@original"})");
    Store store{StoreEnvironment{}};
    store.dispatch(actions::saveGameRecorded(Json{{"saveTime", 1}}, {"u", "c", 1}));
    store.dispatch(actions::saveGameRecorded(Json{{"saveTime", 2}}, {"u", "c", 2}));
    store.dispatch(actions::saveGameRecorded(Json{{"saveTime", 3}}, original));
    // Three saves were dispatched, but versions 1 and 2 of campaign "c" share a key, so the second
    // replaced the first. Looking it up with version -1 finds saveTime 2.
    EXPECT_EQ(store.getState().savedGames.saves.size(), 2U);
    EXPECT_EQ((*selectSaveForCampaign(store.getState(), {"u", "c", -1}))["saveTime"], 2);
    EXPECT_EQ(store.getState().savedGames.lastSavedCampaignLocator, original);

    // Removing another campaign's save keeps the last-saved locator; removing its own clears it.
    store.dispatch(actions::savedGameRemoved({"u", "c", 7}));
    EXPECT_EQ(store.getState().savedGames.lastSavedCampaignLocator, original);
    // Version 5 was never saved, yet this removes the save and clears the last-saved locator,
    // because only user and name are compared.
    store.dispatch(actions::savedGameRemoved({"@@original", "original", 5}));
    EXPECT_FALSE(store.getState().savedGames.lastSavedCampaignLocator);
    EXPECT_TRUE(store.getState().savedGames.saves.empty());
}

TEST(GameInPlay, ASaveLoadedAtStartRunsUnderHoldAndAnOldRecordGetsNoFreeCharacters) {
    Store store{StoreEnvironment{}};
    // This record has no freeCharacters field, as in an old save. It must load as an empty set and
    // be written back as an empty object.
    store.dispatch(actions::savedGameLoadedOnAppLoad(
        Json{{"campaignLocator", original.toJson()}, {"roomsExplored", {{"r", true}}}}));
    EXPECT_TRUE(selectGameRunning(store.getState()));
    EXPECT_EQ(store.getState().gameMenus.openMenus, (OpenMenus{{"hold", false, Json::object(), std::nullopt}}));
    EXPECT_TRUE(store.getState().gameInPlay.gameInPlay.freeCharacters.empty());
    EXPECT_EQ(store.getState().gameInPlay.gameInPlay.toJson()["freeCharacters"], Json::object());
    EXPECT_EQ(store.getState().gameInPlay.gameInPlay.campaignLocator, original);
}

TEST(GameInPlay, ClearAllDataReturnsEverySliceToItsStart) {
    StoreEnvironment environment;
    // Cheats come from the launch parameters and not from saved data, so they have to remain on
    // after everything is cleared.
    environment.launchParameters.set("cheats", "1");
    Store store{environment};
    const RootState initial = store.getState();
    // These actions change the running game, the saves, the settings and the loading count, so a
    // slice left out of the reset would show up in the comparison with the initial state.
    store.dispatch(actions::gameStarted(original));
    store.dispatch(actions::saveGameRecorded(Json::object(), original));
    store.dispatch(actions::toggleUserSetting("showFps"));
    store.dispatch(actions::setSpritesheetOverride("Quince", "data:image/png;base64,AA=="));
    store.dispatch(actions::assetsLoadingStarted());
    store.dispatch(actions::clearAllData());
    EXPECT_EQ(store.getState(), initial);
    EXPECT_TRUE(selectCheatsOn(store.getState()));
    // The main menu cannot be closed now.
    store.dispatch(actions::menuOpenOrExitPressed(true));
    EXPECT_EQ(store.getState().gameMenus.openMenus.size(), 1U);
}

TEST(GameInPlay, AssetsLoadingNeverCountsBelowZero) {
    Store store{StoreEnvironment{}};
    // A finish without a start must leave the count at 0. If it fell to -1, the start that follows
    // would give 0 instead of 1.
    store.dispatch(actions::assetsLoadingFinished());
    store.dispatch(actions::assetsLoadingStarted());
    EXPECT_EQ(selectAssetsLoadingCount(store.getState()), 1);
}

TEST(GameInPlay, CurrentCampaignNamesTheLocatorWhenNotCached) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::gameStarted(original));
    try {
        // gameStarted records which campaign is played but does not load it, so the selector finds
        // no campaign and throws. Its message holds the locator as JSON indented by two spaces.
        selectCurrentCampaign(store.getState());
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "No current campaign. Campaign locator is:\n" + original.toJson().dump(2));
    }
}

} // namespace
} // namespace tw::store
