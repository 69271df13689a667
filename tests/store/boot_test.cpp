// The start-up game selection: which game, if any, the launch parameters and the restored saves start.
#include "app/store/actions.h"
#include "app/store/boot.h"
#include "app/store/store_listeners.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tw::store {
namespace {

// Prepares a store with launch parameters and recorded saves, runs selectStartupGame on it and
// looks at which game runs and which menu is open. The parameters have to be in the environment
// before the store is created, and the saves must be dispatched before the selection runs. Named
// campaigns come before the last save, and a campaign counts as named only when both its name and
// its author are given. A save that cannot be read is reported in the log and kept.
const CampaignLocator bootBuiltIn = CampaignLocator::builtIn();
const CampaignLocator other{"someone", "theirs", -1};

// The explored room "saved" is a marker: a new game starts with no rooms explored, so finding it
// after boot proves that the progress came from this save.
Json saveOf(const CampaignLocator& locator) {
    return Json{{"saveTime", 1},
                {"gameState", Json::object()},
                {"gameInPlay", {{"campaignLocator", locator.toJson()}, {"roomsExplored", {{"saved", true}}}}}};
}

struct BootCase {
    const char* what;
    std::vector<std::string> parameters;
    std::vector<CampaignLocator> saved;
    /// The game running after boot, none for the main menu.
    std::optional<CampaignLocator> running;
    // Whether the marker room from saveOf is expected in the running game, which tells a resumed
    // game from a new one of the same campaign.
    bool resumed = false;
    std::string topMenu;
};

TEST(Boot, ChoosesTheGameFromParametersAndSaves) {
    // In the second case both campaigns are saved and nothing is named, so the later save,
    // bootBuiltIn, resumes under "hold". In the third, the parameters name the other campaign,
    // which is resumed although it was saved earlier.
    const BootCase cases[] = {
        {"nothing saved, nothing named", {}, {}, std::nullopt, false, "mainMenu"},
        {"the last save resumes under hold", {}, {other, bootBuiltIn}, bootBuiltIn, true, "hold"},
        {"named and saved: resumed",
         {"campaignName=theirs", "campaignAuthorUserId=someone"},
         {other, bootBuiltIn},
         other,
         true,
         "hold"},
        {"named, not saved: a new game",
         {"campaignName=original", "campaignAuthorUserId=@@original"},
         {other},
         bootBuiltIn,
         false,
         "crowns"},
        {"only a name is not enough", {"campaignName=original"}, {}, std::nullopt, false, "mainMenu"},
        {"an embedded campaign ignores saves",
         {"campaignName=data:application/json,{}"},
         {bootBuiltIn},
         CampaignLocator{"editorUser", "data:application/json,{}", -1},
         false,
         ""},
    };
    for (const auto& c : cases) {
        StoreEnvironment environment;
        for (const auto& parameter : c.parameters) {
            environment.launchParameters.add(parameter);
        }
        auto store = createStore(environment);
        for (const auto& locator : c.saved) {
            // The order matters: the locator recorded last becomes the last save, which is what
            // resumes when no campaign is named.
            store->dispatch(actions::saveGameRecorded(saveOf(locator), locator));
        }
        std::ostringstream log;
        selectStartupGame(*store, log);
        const RootState& state = store->getState();
        EXPECT_EQ(state.gameInPlay.gameRunning, c.running.has_value()) << c.what;
        if (c.running) {
            EXPECT_EQ(state.gameInPlay.gameInPlay.campaignLocator, c.running) << c.what;
            EXPECT_EQ(state.gameInPlay.gameInPlay.roomsExplored.contains("saved"), c.resumed) << c.what;
        }
        // An empty menu list is compared as "", which the embedded campaign expects because it
        // starts with no menu open.
        EXPECT_EQ(state.gameMenus.openMenus.empty() ? "" : state.gameMenus.openMenus[0].menuId, c.topMenu) << c.what;
    }
}

TEST(Boot, AGameOverForgetsTheLastSaveSoTheNextStartShowsTheMenu) {
    auto store = createStore(StoreEnvironment{});
    store->dispatch(actions::saveGameRecorded(saveOf(other), other));
    store->dispatch(actions::saveGameRecorded(saveOf(bootBuiltIn), bootBuiltIn));
    std::ostringstream log;
    selectStartupGame(*store, log);
    store->dispatch(actions::gameOver(false));
    const RootState afterGame = store->getState();

    // A second store plays the part of the next start. It receives only the saves, through the
    // same rehydrate action that restores stored data, so nothing else from the first game can
    // affect the choice.
    Store next{StoreEnvironment{}};
    next.dispatch(actions::rehydrate("savedGames", Json{{"saves", savesToJson(afterGame.savedGames)}}));
    selectStartupGame(next, log);
    EXPECT_FALSE(next.getState().gameInPlay.gameRunning);
    // Two saves were recorded and the game over dropped that of the campaign being played, which
    // leaves one.
    EXPECT_EQ(next.getState().savedGames.saves.size(), 1U) << "the other campaign's save stays";
}

TEST(Boot, ASaveWhoseProgressCannotBeReadIsPassedOverWithALine) {
    for (const bool named : {false, true}) {
        StoreEnvironment environment;
        if (named) {
            environment.launchParameters.add("campaignName=original");
            environment.launchParameters.add("campaignAuthorUserId=@@original");
        }
        auto store = createStore(environment);
        Json damaged = saveOf(bootBuiltIn);
        // A string where an object belongs makes the progress unreadable, while the save is still
        // filed under the right campaign and so is found at boot.
        damaged["gameInPlay"]["campaignLocator"] = "somewhere";
        store->dispatch(actions::saveGameRecorded(damaged, bootBuiltIn));
        std::ostringstream log;
        selectStartupGame(*store, log);
        const RootState& state = store->getState();
        EXPECT_EQ(state.gameInPlay.gameRunning, named) << "a named campaign starts new, else the main menu shows";
        // Even when the named campaign runs, it must be a new game with nothing taken over from
        // the damaged save.
        EXPECT_FALSE(state.gameInPlay.gameInPlay.roomsExplored.contains("saved"));
        EXPECT_NE(log.str().find("cannot be resumed"), std::string::npos) << log.str();
        EXPECT_EQ(state.savedGames.saves.size(), 1U) << "the damaged save is not thrown away at start";
    }
}

} // namespace
} // namespace tw::store
