// Reducers of the gameMenus slice: the open-menu stack, index 0 on top.
#include "app/store/slice_reducers.h"

namespace tw::store {

namespace {

// Turns menu actions into changes of one list, state.gameMenus.openMenus, whose front entry is the
// menu on top. reduceGameMenus picks a handler by the action's payload type, and an action with no
// handler here leaves the list alone. Handlers push or pop at the front when the menus beneath
// must survive, and clear or assign the list when whatever was open must go. Opening handlers
// build their entries with menu(), while setFocussedMenuItemId edits the top entry in place.
OpenMenu menu(std::string menuId, Json menuParam = Json::object(), bool scrollableSelection = false) {
    return OpenMenu{std::move(menuId), scrollableSelection, std::move(menuParam), std::nullopt};
}

OpenMenus& stack(RootState& state) {
    return state.gameMenus.openMenus;
}

void pushTop(RootState& state, OpenMenu entry) {
    stack(state).insert(stack(state).begin(), std::move(entry));
}

void popTop(RootState& state) {
    if (!stack(state).empty()) {
        stack(state).erase(stack(state).begin());
    }
}

void menuOpenOrExitPressed(RootState& state, const actions::MenuOpenOrExitPressed& action) {
    auto& menus = stack(state);
    if (!menus.empty()) {
        // A lone main menu with isClosable false must stay, since popping it would leave nothing
        // open. A missing isClosable counts as true, so a main menu opened by GoToSubmenu can be
        // closed. For [score, mainMenu] from gameEndedMenusOpened the size is 2: the first press
        // pops score, and further presses change nothing.
        const bool onlyFixedMainMenu =
            menus.size() == 1 && menus[0].menuId == "mainMenu" && menus[0].menuParam.value("isClosable", true) == false;
        if (!onlyFixedMainMenu) {
            popTop(state);
        }
    } else if (action.openMainIfEmpty) {
        pushTop(state, menu("mainMenu", Json{{"isClosable", true}}));
    }
}

void setFocussedMenuItemId(RootState& state, const actions::SetFocussedMenuItemId& action) {
    // front() on an empty vector is undefined behaviour, so a focus change arriving after the last
    // menu closed is dropped here.
    if (stack(state).empty()) {
        return;
    }
    OpenMenu& top = stack(state).front();
    top.focussedItemId = action.focussedItemId;
    top.scrollableSelection = action.scrollableSelection;
}

void holdPressed(RootState& state, actions::Hold how) {
    auto& menus = stack(state);
    if (!menus.empty()) {
        // With hold on top, a repeated Hold::hold changes nothing and any other value closes it.
        // With nothing open, any value but unhold opens it. With another menu on top the press is
        // ignored, so hold never covers or closes other menus.
        if (menus[0].menuId == "hold" && how != actions::Hold::hold) {
            menus.clear();
        }
    } else if (how != actions::Hold::unhold) {
        pushTop(state, menu("hold"));
    }
}

void mapPressed(RootState& state) {
    auto& menus = stack(state);
    // The map may open over hold, which stays beneath: [hold] becomes [map, hold], and a second
    // press pops back to [hold]. Under any other top menu the press has no effect.
    if (menus.empty() || menus[0].menuId == "hold") {
        pushTop(state, menu("map"));
    } else if (menus[0].menuId == "map") {
        popTop(state);
    }
}

void deathDialogShown(RootState& state, const Json& deathMenuParam) {
    auto& menus = stack(state);
    OpenMenu death = menu("death", deathMenuParam);
    // A second death while one dialog is open is queued under it: [A] becomes [A, B], so closing A
    // reveals B. The initialiser list copies menus[0] before the vector is overwritten. In every
    // other case, including two dialogs already open, only the new dialog remains.
    if (menus.size() == 1 && menus[0].menuId == "death") {
        menus = {menus[0], death};
    } else {
        menus = {death};
    }
}

void crownsMenuShown(RootState& state, const actions::CrownsMenuShown& action) {
    OpenMenu crowns = menu("crowns", Json{{"playMusic", action.playMusic}});
    if (action.allCrowns) {
        // proclaimEmperor goes in front, so closing it with popTop reveals the crowns menu.
        stack(state) = {menu("proclaimEmperor"), crowns};
    } else {
        stack(state) = {crowns};
    }
}

// Without crowns the stack is emptied, which also ends the pause, because selectGamePaused is true
// while a menu other than death is on top.
void gameStartedMenusOpened(RootState& state, bool showCrowns) {
    if (showCrowns) {
        stack(state) = {menu("crowns", Json{{"playMusic", true}})};
    } else {
        stack(state).clear();
    }
}

void gameEndedMenusOpened(RootState& state, const actions::GameEndedMenusOpened& action) {
    const OpenMenu mainMenu = menu("mainMenu", Json{{"isClosable", false}}, true);
    // The offer takes precedence over scoreAlreadyShown. Where score is shown it lies on top, so
    // that closing it leads on to the offer or to the main menu.
    if (action.offerReincarnation) {
        stack(state) = {menu("score"), menu("offerReincarnation")};
    } else if (action.scoreAlreadyShown) {
        stack(state) = {mainMenu};
    } else {
        stack(state) = {menu("score"), mainMenu};
    }
}

void scrollContentMenuShown(RootState& state, const actions::ScrollContent& content) {
    // A manual page wins over inline texts, which are then ignored.
    if (content.manualPage) {
        stack(state) = {menu("markdown/" + *content.manualPage)};
        return;
    }
    std::string text;
    for (std::size_t i = 0; i < content.inlineTexts.size(); ++i) {
        // The blank line goes between texts only: "a" and "b" give "a\n\nb", a single text stays
        // as it is, and an empty list gives an empty string.
        text += (i == 0 ? "" : "\n\n") + content.inlineTexts[i];
    }
    stack(state) = {menu("markdown/inline", Json{{"markdown", text}})};
}

} // namespace

void reduceGameMenus(RootState& state, const Action& action) {
    // At most one of these lambdas runs, chosen by its parameter type. NeedRefreshMenuShown
    // pushes, so the menus in use are still there after it closes, whereas ErrorCaught replaces
    // the list.
    reduceWith(
        action, [&](const actions::MenuOpenOrExitPressed& a) { menuOpenOrExitPressed(state, a); },
        [&](const actions::GoToSubmenu& a) { pushTop(state, menu(a.menuId)); },
        [&](const actions::CloseAllMenus&) { stack(state).clear(); },
        [&](const actions::BackToParentMenu&) { popTop(state); },
        [&](const actions::SetFocussedMenuItemId& a) { setFocussedMenuItemId(state, a); },
        [&](const actions::HoldPressed& a) { holdPressed(state, a.how); },
        [&](const actions::MapPressed&) { mapPressed(state); },
        [&](const actions::ErrorCaught& a) { stack(state) = {menu("errorCaught", a.errorChain)}; },
        [&](const actions::ErrorDismissed&) { stack(state).clear(); },
        [&](const actions::DeathDialogShown& a) { deathDialogShown(state, a.deathMenuParam); },
        [&](const actions::CrownsMenuShown& a) { crownsMenuShown(state, a); },
        [&](const actions::GameStartedMenusOpened& a) { gameStartedMenusOpened(state, a.showCrowns); },
        [&](const actions::GameEndedMenusOpened& a) { gameEndedMenusOpened(state, a); },
        [&](const actions::ScrollContentMenuShown& a) { scrollContentMenuShown(state, a.content); },
        [&](const actions::ReincarnationRestartMenuShown&) { stack(state) = {menu("reincarnatedRestart")}; },
        [&](const actions::NeedRefreshMenuShown&) { pushTop(state, menu("needRefresh")); });
}

} // namespace tw::store
