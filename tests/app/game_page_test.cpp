// The game page without a window: the game starts and stops as the store says, a save is resumed, and the
// engine's view of the progress record follows the store.
#include "app/game_page.h"
#include "app/saved_games/store_saving.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"
#include "campaign/campaign_text.h"
#include "engine/input/input_state_tracker.h"
#include "support/asset_table.h"
#include "world_state/game_state_json.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

// Drives a GamePage against a real store, with the tests standing in for the main loop: they
// dispatch an action, then call frames, where page.sync() starts, keeps or drops the game to match
// the store. Saving goes through a GameSaver on the same store, which lets one test carry a save
// from a first Page to a second. The campaign is parsed once, on first use, and shared by every
// Page.
std::shared_ptr<const Campaign> builtIn() {
    static const auto campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
    return campaign;
}

// Member order matters: page is built from the store and the tracker and its callbacks use saver,
// so it is declared last, built last and destroyed first. The callbacks capture this, so a Page
// must stay where it was constructed.
struct Page {
    explicit Page(std::unique_ptr<store::Store> made = store::createStore(store::StoreEnvironment{}))
        : store(std::move(made)), saver(*store),
          page(*store, tracker,
               GamePageOptions{
                   .campaigns = [](const CampaignLocator&) { return builtIn(); },
                   .saveGame = [this](store::Store&, const GameState& gameState) { saver.saveGame(gameState); },
                   .recordFinishedSaves = [this] { saver.recordFinished(); }}) {}

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The sync comes first and the game is fetched again after it, since the sync may have
            // created or removed it.
            page.sync();
            if (GameApi* game = page.game()) {
                const auto& state = store->getState();
                game->frame(16, {1.2, store::selectAnyMenuOpen(state), store::selectDeathMenuOnTop(state)});
            }
        }
    }

    std::unique_ptr<store::Store> store;
    GameSaver saver;
    InputStateTracker tracker;
    GamePage page;
};

TEST(GamePage, StartsWhenTheStoreMarksAGameRunningAndTheEngineSeesTheProgress) {
    Page page;
    page.frames(1);
    EXPECT_EQ(page.page.game(), nullptr);
    page.store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
    page.frames(1);
    ASSERT_NE(page.page.game(), nullptr);
    const std::string room = currentRoom(page.page.game()->gameState())->id;
    EXPECT_TRUE(page.store->getState().gameInPlay.gameInPlay.roomsExplored.contains(room));

    // No frame runs between these events and the checks, so the progress the engine sees must
    // follow at once. The inkdeep check shows that one crown frees only its own planet.
    page.page.events().dispatch(store::actions::scrollReadManual("hooter"));
    page.page.events().dispatch(store::actions::crownCollected("safari"));
    const GameProgress& progress = page.page.game()->simulation().progress;
    EXPECT_TRUE(progress.scrollsRead.contains("hooter"));
    EXPECT_TRUE(progress.isLiberated(Planet::safari));
    EXPECT_FALSE(progress.isLiberated(Planet::inkdeep));

    page.store->dispatch(store::actions::toggleUserSetting("pokesEnabled.infiniteLives", true));
    // The setting went straight to the store and not through the page's events, so syncSimulation
    // is called to bring it into the simulation without a frame.
    page.page.events().syncSimulation();
    EXPECT_TRUE(page.page.game()->simulation().roomEntrySettings.infiniteLives);

    // The game goes at the next sync, and progress refers into it, so don't read progress after
    // this.
    page.store->dispatch(store::actions::gameOver(false));
    page.frames(1);
    EXPECT_EQ(page.page.game(), nullptr);
}

TEST(GamePage, StartingACampaignWithASaveResumesIt) {
    Page first;
    first.store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
    first.frames(30);
    // A marker that a fresh game's first frame would not add. Finding it in the second page proves
    // the progress came from the save.
    first.store->dispatch(store::actions::roomExplored("somewhereElse"));
    first.saver.saveGame(first.page.game()->gameState());
    first.saver.recordAll();
    const Json playedState = gameStateToJson(first.page.game()->gameState());

    auto store = store::createStore(store::StoreEnvironment{});
    // Only the saves cross over, as JSON, into an otherwise new store.
    store->dispatch(store::actions::rehydrate("savedGames",
                                              Json{{"saves", store::savesToJson(first.store->getState().savedGames)}}));
    Page second(std::move(store));
    // Version 4 is asked for on purpose; the locator must end up as the save's own.
    second.store->dispatch(store::actions::gameStarted({"@@original", "original", 4}, true));
    second.frames(1);
    ASSERT_NE(second.page.game(), nullptr);
    EXPECT_TRUE(second.store->getState().gameInPlay.gameInPlay.roomsExplored.contains("somewhereElse"))
        << "the save's progress record, whatever the version asked for";
    EXPECT_EQ(second.store->getState().gameInPlay.gameInPlay.campaignLocator, CampaignLocator::builtIn());
    // Addresses are compared because a restart caused by the replaced locator would build another
    // GameApi.
    const GameApi* resumed = second.page.game();
    second.frames(2);
    EXPECT_EQ(second.page.game(), resumed) << "the save's own locator is no change of campaign";
}

} // namespace
} // namespace tw::app
