// The listener reactions: which dialogs an engine event leaves open, with nested dispatches run in order.
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"

#include <gtest/gtest.h>

namespace tw::store {
namespace {

// Index 0 is the top of the stack, so an expected list such as {"score", "mainMenu"} means that
// the score dialog lies over the main menu.
std::vector<std::string> menuIds(const Store& store) {
    std::vector<std::string> result;
    for (const auto& menu : store.getState().gameMenus.openMenus) {
        result.push_back(menu.menuId);
    }
    return result;
}

// Collects the sound requests in the order they are made. The store's sound callback keeps a plain
// pointer to it, so a test has to declare it before the store and let it live at least as long.
struct Played {
    std::vector<audio::SoundOptions> sounds;
};

// Starts a game and records one save, so a test begins with the crowns dialog open and a save in
// place. Without a Played the sound service is left unset, and the tests that look at menus alone
// run that way.
std::unique_ptr<Store> playingStore(Played* played = nullptr) {
    StoreServices services;
    if (played) {
        services.playMenuSound = [played](const audio::SoundOptions& sound) { played->sounds.push_back(sound); };
    }
    auto store = createStore(StoreEnvironment{}, std::move(services));
    store->dispatch(actions::gameStarted(CampaignLocator::builtIn()));
    store->dispatch(actions::saveGameRecorded(Json{{"saveTime", 1}}, CampaignLocator::builtIn()));
    return store;
}

// The first row dispatches nothing more, because the game start inside playingStore is already the
// event under test. The crown row closes the menus first; otherwise the crowns dialog left from
// the game start would satisfy it even if collecting a crown did nothing.
TEST(Listeners, EngineEventsOpenTheirDialogs) {
    struct Case {
        const char* what;
        std::vector<Action> actions;
        std::vector<std::string> menus;
    };
    const Case cases[] = {
        {"game start shows the crowns", {}, {"crowns"}},
        {"a crown", {actions::closeAllMenus(), actions::crownCollected("safari")}, {"crowns"}},
        {"a manual scroll", {actions::scrollReadManual("hooter")}, {"markdown/hooter"}},
        {"a lost life", {actions::LostLife{std::nullopt, Json{{"tibbitLives", 2}}}}, {"death"}},
        {"all lives lost, no point", {actions::lostAllLives()}, {"score", "mainMenu"}},
        {"all lives lost with a point",
         {actions::reincarnationFishEaten(Json::object()), actions::lostAllLives()},
         {"score", "offerReincarnation"}},
        {"offer declined", {actions::gameOver(true)}, {"mainMenu"}},
        {"offer accepted", {actions::reincarnationAccepted()}, {"reincarnatedRestart"}},
    };
    for (const auto& c : cases) {
        // A fresh store for each row keeps the menus and the reincarnation point of one row out of
        // the next.
        auto store = playingStore();
        for (const auto& action : c.actions) {
            store->dispatch(action);
        }
        EXPECT_EQ(menuIds(*store), c.menus) << c.what;
    }
}

TEST(Listeners, TheFifthCrownProclaimsAnEmperorAndMusicFollowsMute) {
    auto store = playingStore();
    for (const char* planet : {"grimhold", "inkdeep", "sandmere", "penitentiary"}) {
        store->dispatch(actions::crownCollected(planet));
    }
    // Four crowns proclaim nobody, so the crowns dialog is at index 0 here. After the fifth,
    // proclaimEmperor lies above it and the same parameter is read at index 1.
    EXPECT_EQ(store->getState().gameMenus.openMenus[0].menuParam["playMusic"], true);
    store->dispatch(actions::toggleUserSetting("soundSettings.mute"));
    store->dispatch(actions::crownCollected("safari"));
    EXPECT_EQ(menuIds(*store), (std::vector<std::string>{"proclaimEmperor", "crowns"}));
    EXPECT_EQ(store->getState().gameMenus.openMenus[1].menuParam["playMusic"], false);
}

TEST(Listeners, GameOverRemovesTheSaveBeforeTheMenusOpen) {
    auto store = playingStore();
    std::vector<std::string> order;
    // Subscribing after playingStore has returned keeps the game start and the save out of the
    // recorded order. The one dispatch below must then yield four entries, the other three being
    // nested dispatches that follow from it.
    store->subscribe(
        [&order](const Action& action, const RootState&, const RootState&) { order.emplace_back(typeName(action)); });
    store->dispatch(actions::lostAllLives());
    EXPECT_EQ(order, (std::vector<std::string>{"gameInPlay/lostAllLives", "gameInPlay/gameOver",
                                               "savedGames/savedGameRemoved", "gameMenus/gameEndedMenusOpened"}));
    EXPECT_TRUE(store->getState().savedGames.saves.empty());
    // The locator has to go together with the save, or it would still name a campaign whose save
    // no longer exists.
    EXPECT_FALSE(store->getState().savedGames.lastSavedCampaignLocator);
}

// The second argument turns the crowns off. The stack ends up empty, so the main menu is gone as
// well and play begins with no dialog.
TEST(Listeners, GameStartedWithoutCrowns) {
    auto store = createStore(StoreEnvironment{});
    store->dispatch(actions::gameStarted(CampaignLocator::builtIn(), true));
    EXPECT_TRUE(menuIds(*store).empty());
}

TEST(Listeners, MenuSoundsOnOpeningClosingAndFocusUnlessMuted) {
    Played played;
    auto store = playingStore(&played);
    EXPECT_TRUE(played.sounds.empty()) << "the crowns replaced the main menu: as many menus, no focus moved";
    store->dispatch(actions::closeAllMenus());
    store->dispatch(actions::scrollReadManual("hooter"));
    // Of these three focus actions one is expected to sound, which with the closing and the scroll
    // makes three requests. The last names the item that already has the focus.
    store->dispatch(actions::setFocussedMenuItemId("a", false));
    store->dispatch(actions::setFocussedMenuItemId("b", true));
    store->dispatch(actions::setFocussedMenuItemId("b", false));
    ASSERT_EQ(played.sounds.size(), 3U);
    EXPECT_EQ(played.sounds[0].soundId, "menuSofter");
    EXPECT_EQ(played.sounds[1].soundId, "scrollOpen");
    EXPECT_EQ(played.sounds[1].gain, 0.3);
    EXPECT_EQ(played.sounds[2].soundId, "menuSofter");
    EXPECT_EQ(played.sounds[2].gain, 0.07);

    store->dispatch(actions::toggleUserSetting("soundSettings.mute"));
    // The scroll dialog is still open, so this closing would sound if the mute were ignored. The
    // count staying at 3 shows that the mute is looked up when the menu changes, not once when the
    // store is built.
    store->dispatch(actions::closeAllMenus());
    EXPECT_EQ(played.sounds.size(), 3U);
}

} // namespace
} // namespace tw::store
