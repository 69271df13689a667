// The store kept in real SQLite storage: slices restored and written back, saves made by the thunk off the
// frame, dropped when the campaign's save goes, and reincarnation points completed and nested.
#include "app/saved_games/store_saving.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "built_in_game.h"
#include "storage_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tw::app {
namespace {

using testing::BuiltInGame;
using testing::ScratchDirectory;

// The launch parameters name the campaign that the store is opened for. The defaults are the
// built-in one, and a test can pass another name to act as if launched with it.
store::StoreEnvironment environmentWith(const std::string& campaignName = "original") {
    store::StoreEnvironment environment;
    environment.launchParameters.set("campaignName", campaignName);
    environment.launchParameters.set("campaignAuthorUserId", "@@original");
    return environment;
}

/// A store on the storage in `dir`, kept in it until the value is destroyed (which flushes).
struct StoredStore {
    explicit StoredStore(const std::filesystem::path& dir, store::StoreEnvironment environment = environmentWith())
        : storage(openStorage(dir, log)), persistence(*storage, log), store(store::createStore(std::move(environment))),
          persisted(*store, persistence, log) {}
    // The order of the members matters. They are built from top to bottom and destroyed in
    // reverse, so the log outlives everything that writes to it, and the storage outlives the
    // persistence that still flushes into it while being destroyed.
    std::ostringstream log;
    std::unique_ptr<Storage> storage;
    Persistence persistence;
    std::unique_ptr<store::Store> store;
    StorePersistence persisted;
};

TEST(StorePersistence, SlicesComeBackInTheNextProcessAndOldFormsAreWrittenAnew) {
    ScratchDirectory dir;
    {
        std::ostringstream log;
        auto storage = openStorage(dir.path(), log);
        // Written straight to storage in the version 22 form, with the poke under its old name, so
        // that the first store has to migrate it while restoring.
        storage->set(userSettingsKey, Json{{"userSettings", R"({"infiniteLivesPoke":true})"},
                                           {"_persist", R"({"version":22,"rehydrated":true})"}}
                                          .dump());
    }
    {
        StoredStore first(dir.path());
        EXPECT_EQ(first.store->getState().userSettings.userSettings["pokesEnabled"]["infiniteLives"], true);
        first.store->dispatch(store::actions::setGameSpeed(2));
        first.store->dispatch(store::actions::setSpritesheetOverride("Quince", "data:image/png;base64,AAAA"));
        EXPECT_EQ(first.log.str(), "");
    }
    // The first store is destroyed by now, so its changes have been flushed and this one sees only
    // what reached the directory.
    StoredStore second(dir.path());
    const store::RootState& state = second.store->getState();
    EXPECT_EQ(state.userSettings.userSettings["gameSpeed"], 2);
    EXPECT_EQ(state.userSettings.userSettings["pokesEnabled"]["infiniteLives"], true);
    EXPECT_EQ(state.spritesheetOverride.overrides.at("Quince"), "data:image/png;base64,AAAA");
    second.persistence.flush();
    const Json stored = parseJsonText(*second.storage->get(userSettingsKey));
    EXPECT_EQ(stored["_persist"], R"({"version":23,"rehydrated":true})");
    // The migrated settings replaced the old ones in storage, not just in memory. Otherwise the
    // old name would still be in the text.
    EXPECT_FALSE(parseJsonText(stored["userSettings"].get<std::string>()).contains("infiniteLivesPoke"));
}

TEST(StorePersistence, APartThatDoesNotFitCostsOnlyItself) {
    ScratchDirectory dir;
    // Gives the value the marker of the current version, so no migration runs and the members
    // reach the store's own checks exactly as written here.
    const auto stored = [](const Json& members) {
        Json value = {{"_persist", R"({"version":23,"rehydrated":true})"}};
        for (const auto& [name, member] : members.items()) {
            value[name] = member.dump();
        }
        return value.dump();
    };
    {
        std::ostringstream log;
        auto storage = openStorage(dir.path(), log);
        // Each setting fails in its own way: a speed out of range, wrong values inside
        // displaySettings, and a number or an unsuitable object where a whole group is expected.
        // Two must survive: showFps, which is valid, and a setting whose name isn't known.
        storage->set(userSettingsKey,
                     stored({{"userSettings",
                              {{"gameSpeed", 1e300},
                               {"showFps", true},
                               {"displaySettings", {{"emulatedResolution", "huge"}, {"crtFilter", "yes"}}},
                               {"soundSettings", 7},
                               {"inputAssignment", {{"presses", 1}}},
                               {"aSettingOfALaterVersion", "kept"}}}}));
        storage->set(savedGamesKey, stored({{"saves", {{"a", {{"saveTime", 1}}}, {"b", "not a save"}}},
                                            {"lastSavedCampaignLocator", {{"userId", 3}}}}));
        storage->set(spritesheetOverrideKey,
                     stored({{"overrides", {{"Quince", "data:image/png;base64,AAAA"}, {"Other", false}}}}));
    }
    StoredStore restored(dir.path());
    const store::RootState& state = restored.store->getState();
    // Rejection happens at the smallest part that is wrong. Both entries of displaySettings are
    // dropped but the object itself stays, empty, while soundSettings is a number and goes
    // altogether.
    EXPECT_EQ(state.userSettings.userSettings,
              (Json{{"showFps", true}, {"displaySettings", Json::object()}, {"aSettingOfALaterVersion", "kept"}}));
    EXPECT_EQ(state.savedGames.saves.size(), 1U);
    EXPECT_TRUE(state.savedGames.saves.contains("a"));
    EXPECT_FALSE(state.savedGames.lastSavedCampaignLocator.has_value());
    EXPECT_EQ(state.spritesheetOverride.overrides.size(), 1U);
    // Every dropped part is named in the log by its path. The space put in front of the path makes
    // the match begin at the path's start, so a name that merely ends a longer path doesn't count.
    for (const char* path :
         {"gameSpeed", "displaySettings.emulatedResolution", "displaySettings.crtFilter", "soundSettings",
          "inputAssignment", "saves.b", "lastSavedCampaignLocator", "overrides.Other"}) {
        EXPECT_NE(restored.log.str().find(std::string(" ") + path), std::string::npos) << path;
    }
}

TEST(StorePersistence, ClearingAllDataEmptiesWhatIsStored) {
    ScratchDirectory dir;
    {
        StoredStore first(dir.path());
        first.store->dispatch(store::actions::setGameSpeed(2));
        // The speed is changed first so that there is something to clear. The next store must find
        // the initial overrides, not the speed of 2.
        first.store->dispatch(store::actions::clearAllData());
    }
    StoredStore second(dir.path());
    EXPECT_EQ(second.store->getState().userSettings.userSettings, store::UserSettingsSlice::initialOverrides());
}

TEST(GameSaver, SavesTheRunningGameAsTheCampaignsSave) {
    ScratchDirectory dir;
    BuiltInGame played("moonbase4");
    const CampaignLocator locator = CampaignLocator::builtIn();
    {
        StoredStore first(dir.path());
        GameSaver saver(*first.store);
        first.store->dispatch(store::actions::gameStarted(locator));
        // This only takes the state. The record is made off the frame and enters the store when
        // recordAll, after twenty more frames of play, waits for it and dispatches it.
        saver.saveGame(played.game->gameState());
        played.run(20);
        saver.recordAll();
        const auto& saves = first.store->getState().savedGames.saves;
        ASSERT_EQ(saves.size(), 1u);
        // Recording a save also sets the locator of the last saved campaign, in the same slice.
        EXPECT_EQ(first.store->getState().savedGames.lastSavedCampaignLocator, locator);
    }
    StoredStore second(dir.path());
    const auto& saves = second.store->getState().savedGames.saves;
    ASSERT_EQ(saves.size(), 1u);
    const Json& record = *saves.begin()->second;
    // Saves are kept under a key derived from the campaign's locator, so a campaign has one save
    // and a newer one replaces it.
    EXPECT_EQ(saves.begin()->first, store::campaignLocatorKey(locator));
    EXPECT_EQ(record["gameInPlay"]["campaignLocator"], locator.toJson());
    EXPECT_EQ(record["gameState"]["characterRooms"]["tibbit"]["id"], "moonbase4");
    // The saver sets the time itself and the test can't pass one in, so only a lower bound can be
    // checked.
    EXPECT_GT(record["saveTime"].get<std::int64_t>(), 1700000000000);
}

TEST(GameSaver, ASaveInHandWhenTheCampaignsSaveIsRemovedNeverArrives) {
    auto storage = makeMemoryStorage();
    BuiltInGame played;
    auto store = store::createStore(environmentWith());
    GameSaver saver(*store);
    store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    saver.saveGame(played.game->gameState());
    // The end of the game removes the campaign's save while a record is still in hand. Without
    // dropping that record, recordAll would bring back the save of a game that is over.
    store->dispatch(store::actions::gameOver(false));
    saver.recordAll();
    EXPECT_TRUE(store->getState().savedGames.saves.empty());
    EXPECT_EQ(store->getState().savedGames.lastSavedCampaignLocator, std::nullopt);
}

TEST(GameSaver, ClosingSavesARunningGameButNotOneThatJustEnded) {
    BuiltInGame played;
    auto storage = makeMemoryStorage();
    std::ostringstream log;
    Persistence persistence(*storage, log);
    auto store = store::createStore(environmentWith());
    StorePersistence persisted(*store, persistence, log);
    GameSaver saver(*store);
    store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    // Nothing is flushed by the test itself, so finding the locator in storage on the next line
    // shows that closing takes the save, waits for its record and writes it out.
    saveBeforeClosing(saver, persistence, *store, &played.game->gameState());
    EXPECT_EQ(parseJsonText(*storage->get(savedGamesKey)).contains("lastSavedCampaignLocator"), true);

    store->dispatch(store::actions::gameOver(false));
    // The state of the ended game is still passed in. The saver has to tell from the store that no
    // game is running, or closing would undo the removal.
    saveBeforeClosing(saver, persistence, *store, &played.game->gameState());
    EXPECT_TRUE(store->getState().savedGames.saves.empty());
    // The storage follows the store: saves is written as an empty object, and the locator, now
    // absent, is taken out of the stored value.
    EXPECT_EQ(persistence.restore(PersistedSlice::savedGames), Json::parse(R"({"saves":{}})"));
}

TEST(GameSaver, NeedsACampaignAndNeverSavesOneFromTheLaunchParameter) {
    BuiltInGame played;
    auto unsaved = store::createStore(environmentWith());
    GameSaver noCampaign(*unsaved);
    // A try block is used because the message is checked too. FAIL marks the test as failed and
    // returns at once if no exception comes.
    try {
        noCampaign.saveGame(played.game->gameState());
        FAIL() << "saved without a campaign";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "trying to save a game, but seems like there's no campaign to save against");
    }
    auto embedded = store::createStore(environmentWith("data:H4sI"));
    GameSaver fromData(*embedded);
    embedded->dispatch(store::actions::gameStarted({"editorUser", "data:H4sI", -1}, true));
    // For a campaign carried in the launch parameter, saving is quietly skipped. It doesn't throw
    // as it does without a campaign, so a caller can save without asking first.
    fromData.saveGame(played.game->gameState());
    fromData.recordAll();
    EXPECT_TRUE(embedded->getState().savedGames.saves.empty());
}

TEST(ReincarnationPoint, IsCompletedWithTheProgressRecordHoldingThePointBefore) {
    auto store = store::createStore(environmentWith());
    store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    const auto eat = [&](double gameTime) {
        const StoreAction fromEngine{"gameInPlay/reincarnationFishEaten",
                                     Json{{"gameState", Json{{"gameTime", gameTime}}}}};
        // The point is completed from the state before the dispatch, when the progress record
        // still holds the previous point. Completing it afterwards would nest the new point in
        // itself.
        store->dispatch(withCompletedReincarnationPoint(fromEngine, store->getState()));
    };
    eat(1);
    eat(2);
    const Json& point = *store->getState().gameInPlay.gameInPlay.reincarnationPoint;
    EXPECT_EQ(point["gameState"]["gameTime"], 2);
    EXPECT_TRUE(point.contains("saveTime"));
    // After eating at 1 and then 2, the current point is the one of time 2 and its progress record
    // holds the point of time 1.
    EXPECT_EQ(point["gameInPlay"]["reincarnationPoint"]["gameState"]["gameTime"], 1);
    // The chain ends here, because there was no earlier point when the first fish was eaten.
    EXPECT_FALSE(point["gameInPlay"]["reincarnationPoint"]["gameInPlay"].contains("reincarnationPoint"));
    // Any other kind of action must come through with its payload unchanged, since the function is
    // applied without looking at the action first.
    const StoreAction other{"gameInPlay/roomExplored", "r"};
    EXPECT_EQ(withCompletedReincarnationPoint(other, store->getState()).get<store::actions::RoomExplored>().roomId,
              "r");
}

} // namespace
} // namespace tw::app
