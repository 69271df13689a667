// The open-menu stack's reducers, driven as tables of (stack before, action, stack after).
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store.h"

#include <gtest/gtest.h>

namespace tw::store {
namespace {

// The parameter defaults to an empty object, so most rows of the table need nothing but an id.
OpenMenu entry(const std::string& id, Json param = Json::object()) {
    return OpenMenu{id, false, std::move(param), std::nullopt};
}

// isClosable decides what the menu key does to a main menu on top: this one stays, while
// closableMain below is taken off. Going back to the parent menu doesn't look at it and removes
// the fixed one too.
const OpenMenu fixedMain = entry("mainMenu", Json{{"isClosable", false}});
const OpenMenu closableMain = entry("mainMenu", Json{{"isClosable", true}});

// Gives the ids alone, top first, so a wrong parameter goes unnoticed in the table.
// EntriesCarryTheirParameters checks parameters instead.
std::vector<std::string> ids(const OpenMenus& menus) {
    std::vector<std::string> result;
    for (const auto& menu : menus) {
        result.push_back(menu.menuId);
    }
    return result;
}

// Both stacks are written with the top entry first: {"map", "hold"} is the map opened over the
// hold dialog.
struct StackCase {
    const char* what;
    OpenMenus before;
    Action action;
    std::vector<std::string> after;
};

TEST(MenusReducers, ChangeTheStackAsTheActionTableSays) {
    // The death rows depend on how many deaths are open: one becomes two, two fall back to one,
    // and a stack holding another dialog is replaced by a single death. The hold rows show that
    // toggle works both ways, while hold and unhold leave the stack alone when it is already as
    // they want it.
    const StackCase cases[] = {
        {"menu key on the fixed main menu", {fixedMain}, actions::menuOpenOrExitPressed(true), {"mainMenu"}},
        {"menu key in play opens the main menu", {}, actions::menuOpenOrExitPressed(true), {"mainMenu"}},
        {"menu key closes a closable main menu", {closableMain}, actions::menuOpenOrExitPressed(true), {}},
        {"exit key with nothing open", {}, actions::menuOpenOrExitPressed(false), {}},
        {"exit pops a submenu", {entry("sound"), fixedMain}, actions::menuOpenOrExitPressed(false), {"mainMenu"}},
        {"map over options does nothing", {entry("displayOptions")}, actions::mapPressed(), {"displayOptions"}},
        {"map over hold", {entry("hold")}, actions::mapPressed(), {"map", "hold"}},
        {"map again returns to hold", {entry("map"), entry("hold")}, actions::mapPressed(), {"hold"}},
        {"map in play", {}, actions::mapPressed(), {"map"}},
        {"pause over the map", {entry("map")}, actions::holdPressed(actions::Hold::toggle), {"map"}},
        {"hold while held", {entry("hold")}, actions::holdPressed(actions::Hold::hold), {"hold"}},
        {"toggle while held", {entry("hold")}, actions::holdPressed(actions::Hold::toggle), {}},
        {"unhold while held", {entry("hold")}, actions::holdPressed(actions::Hold::unhold), {}},
        {"toggle in play", {}, actions::holdPressed(actions::Hold::toggle), {"hold"}},
        {"unhold in play", {}, actions::holdPressed(actions::Hold::unhold), {}},
        {"submenu on top", {fixedMain}, actions::goToSubmenu("sound"), {"sound", "mainMenu"}},
        {"back has no guard", {fixedMain}, actions::backToParentMenu(), {}},
        {"back on an empty stack", {}, actions::backToParentMenu(), {}},
        {"close all", {entry("sound"), fixedMain}, actions::closeAllMenus(), {}},
        {"error replaces all", {entry("map"), entry("hold")}, actions::errorCaught(Json::array()), {"errorCaught"}},
        {"error dismissed", {entry("errorCaught")}, actions::errorDismissed(), {}},
        {"second death goes under the first",
         {entry("death")},
         actions::deathDialogShown(Json::object()),
         {"death", "death"}},
        {"death replaces other dialogs", {entry("map")}, actions::deathDialogShown(Json::object()), {"death"}},
        {"a third death", {entry("death"), entry("death")}, actions::deathDialogShown(Json::object()), {"death"}},
        {"fifth crown", {}, actions::crownsMenuShown(true, true), {"proclaimEmperor", "crowns"}},
        {"a crown", {entry("hold")}, actions::crownsMenuShown(false, false), {"crowns"}},
        {"game start with crowns", {fixedMain}, actions::gameStartedMenusOpened(true), {"crowns"}},
        {"game start without", {fixedMain}, actions::gameStartedMenusOpened(false), {}},
        {"reincarnation offered", {}, actions::gameEndedMenusOpened(true), {"score", "offerReincarnation"}},
        {"game ended", {}, actions::gameEndedMenusOpened(false), {"score", "mainMenu"}},
        {"game ended, score seen", {}, actions::gameEndedMenusOpened(false, true), {"mainMenu"}},
        {"reincarnated",
         {entry("offerReincarnation")},
         actions::reincarnationRestartMenuShown(),
         {"reincarnatedRestart"}},
        {"need refresh pushes", {fixedMain}, actions::needRefreshMenuShown(), {"needRefresh", "mainMenu"}},
    };
    for (const auto& c : cases) {
        RootState seeded;
        // A new store starts with the main menu open, so the stack is overwritten before the store
        // is built. That makes the starting point exactly the row's, including the rows that begin
        // empty.
        seeded.gameMenus.openMenus = c.before;
        // The store is constructed directly rather than through createStore, as the listener tests
        // do, so a row shows the effect of its one action on the stack.
        Store exact{StoreEnvironment{}, seeded};
        exact.dispatch(c.action);
        EXPECT_EQ(ids(exact.getState().gameMenus.openMenus), c.after) << c.what;
    }
}

TEST(MenusReducers, EntriesCarryTheirParameters) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::gameEndedMenusOpened(false));
    // This reference is read only until the next dispatch. Later checks fetch the state again,
    // because a dispatch may replace the stack it refers to.
    const OpenMenus& menus = store.getState().gameMenus.openMenus;
    ASSERT_EQ(menus.size(), 2U);
    // The main menu under the final score can't be closed, so the menu key can't drop the player
    // into a game that has ended.
    EXPECT_EQ(menus[1].menuParam, (Json{{"isClosable", false}}));
    EXPECT_TRUE(menus[1].scrollableSelection);
    EXPECT_FALSE(menus[0].scrollableSelection);

    // The first argument becomes playMusic and the second would add proclaimEmperor. With false
    // there, the crowns dialog itself is at index 0.
    store.dispatch(actions::crownsMenuShown(true, false));
    EXPECT_EQ(store.getState().gameMenus.openMenus[0].menuParam, (Json{{"playMusic", true}}));

    // A list of paragraphs is joined with a blank line between each two, so three entries give
    // "one\n\ntwo\n\nthree". The inline source has no page, and its id ends in the source name.
    store.dispatch(actions::scrollContentMenuShown(
        actions::scrollContentFromJson(Json{{"source", "inline"}, {"markdown", {"one", "two", "three"}}})));
    EXPECT_EQ(store.getState().gameMenus.openMenus[0].menuId, "markdown/inline");
    EXPECT_EQ(store.getState().gameMenus.openMenus[0].menuParam["markdown"], "one\n\ntwo\n\nthree");

    // A manual page puts its whole path in the id, slash included, so different pages have
    // different menu ids.
    store.dispatch(actions::scrollContentMenuShown(
        actions::scrollContentFromJson(Json{{"source", "manual"}, {"page", "objects/hooter"}})));
    EXPECT_EQ(store.getState().gameMenus.openMenus[0].menuId, "markdown/objects/hooter");

    // The focus goes to the entry on top, here the manual page opened just before.
    store.dispatch(actions::setFocussedMenuItemId("back", true));
    EXPECT_EQ(store.getState().gameMenus.openMenus[0].focussedItemId, "back");
    EXPECT_TRUE(store.getState().gameMenus.openMenus[0].scrollableSelection);
}

// An open dialog normally pauses the game, but a death dialog on top does not. A new store is
// paused because it starts with the main menu open.
TEST(MenusReducers, PausedUnlessTheDeathDialogIsOnTop) {
    Store store{StoreEnvironment{}};
    EXPECT_TRUE(selectGamePaused(store.getState()));
    store.dispatch(actions::closeAllMenus());
    EXPECT_FALSE(selectGamePaused(store.getState()));
    store.dispatch(actions::deathDialogShown(Json::object()));
    EXPECT_FALSE(selectGamePaused(store.getState()));
    EXPECT_TRUE(selectDeathMenuOnTop(store.getState()));
    // The error replaces the whole stack, the death dialog included, so the top is no longer a
    // death and the game is paused again.
    store.dispatch(actions::errorCaught(Json::array()));
    EXPECT_TRUE(selectGamePaused(store.getState()));
    EXPECT_TRUE(selectHasError(store.getState()));
}

} // namespace
} // namespace tw::store
