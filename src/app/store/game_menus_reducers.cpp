// Reducers of the gameMenus slice: the open-menu stack, index 0 on top.
#include "app/store/slice_reducers.h"

namespace tw::store {

namespace {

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

void menuOpenOrExitPressed(RootState& state, const Json& payload, const StoreEnvironment&) {
    auto& menus = stack(state);
    if (!menus.empty()) {
        const bool onlyFixedMainMenu =
            menus.size() == 1 && menus[0].menuId == "mainMenu" && menus[0].menuParam.value("isClosable", true) == false;
        if (!onlyFixedMainMenu) {
            popTop(state);
        }
    } else if (payload.is_object() && payload.value("openMainIfEmpty", false)) {
        pushTop(state, menu("mainMenu", Json{{"isClosable", true}}));
    }
}

void goToSubmenu(RootState& state, const Json& payload, const StoreEnvironment&) {
    pushTop(state, menu(payload.get<std::string>()));
}

void emptyStack(RootState& state, const Json&, const StoreEnvironment&) {
    stack(state).clear();
}

void backToParentMenu(RootState& state, const Json&, const StoreEnvironment&) {
    popTop(state);
}

void setFocussedMenuItemId(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (stack(state).empty()) {
        return;
    }
    OpenMenu& top = stack(state).front();
    const Json& id = payload.value("focussedItemId", Json());
    top.focussedItemId = id.is_string() ? std::optional<std::string>(id.get<std::string>()) : std::nullopt;
    top.scrollableSelection = payload.value("scrollableSelection", false);
}

void holdPressed(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string how = payload.get<std::string>();
    auto& menus = stack(state);
    if (!menus.empty()) {
        if (menus[0].menuId == "hold" && how != "hold") {
            menus.clear();
        }
    } else if (how != "unhold") {
        pushTop(state, menu("hold"));
    }
}

void mapPressed(RootState& state, const Json&, const StoreEnvironment&) {
    auto& menus = stack(state);
    if (menus.empty() || menus[0].menuId == "hold") {
        pushTop(state, menu("map"));
    } else if (menus[0].menuId == "map") {
        popTop(state);
    }
}

void errorCaught(RootState& state, const Json& payload, const StoreEnvironment&) {
    stack(state) = {menu("errorCaught", payload)};
}

void deathDialogShown(RootState& state, const Json& payload, const StoreEnvironment&) {
    auto& menus = stack(state);
    OpenMenu death = menu("death", payload);
    if (menus.size() == 1 && menus[0].menuId == "death") {
        menus = {menus[0], death};
    } else {
        menus = {death};
    }
}

void crownsMenuShown(RootState& state, const Json& payload, const StoreEnvironment&) {
    OpenMenu crowns = menu("crowns", Json{{"playMusic", payload.value("playMusic", false)}});
    if (payload.value("allCrowns", false)) {
        stack(state) = {menu("proclaimEmperor"), crowns};
    } else {
        stack(state) = {crowns};
    }
}

void gameStartedMenusOpened(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (payload.value("showCrowns", false)) {
        stack(state) = {menu("crowns", Json{{"playMusic", true}})};
    } else {
        stack(state).clear();
    }
}

void gameEndedMenusOpened(RootState& state, const Json& payload, const StoreEnvironment&) {
    const OpenMenu mainMenu = menu("mainMenu", Json{{"isClosable", false}}, true);
    if (payload.value("offerReincarnation", false)) {
        stack(state) = {menu("score"), menu("offerReincarnation")};
    } else if (payload.value("scoreAlreadyShown", false)) {
        stack(state) = {mainMenu};
    } else {
        stack(state) = {menu("score"), mainMenu};
    }
}

void scrollContentMenuShown(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (payload.value("source", "") == "manual") {
        stack(state) = {menu("markdown/" + payload.at("page").get<std::string>())};
        return;
    }
    const Json& markdown = payload.at("markdown");
    std::string text;
    if (markdown.is_array()) {
        for (std::size_t i = 0; i < markdown.size(); ++i) {
            text += (i == 0 ? "" : "\n\n") + markdown[i].get<std::string>();
        }
    } else {
        text = markdown.get<std::string>();
    }
    stack(state) = {menu("markdown/inline", Json{{"markdown", text}})};
}

void reincarnationRestartMenuShown(RootState& state, const Json&, const StoreEnvironment&) {
    stack(state) = {menu("reincarnatedRestart")};
}

void needRefreshMenuShown(RootState& state, const Json&, const StoreEnvironment&) {
    pushTop(state, menu("needRefresh"));
}

} // namespace

void addGameMenusReducers(ReducerTable& table) {
    table["gameMenus/menuOpenOrExitPressed"] = menuOpenOrExitPressed;
    table["gameMenus/goToSubmenu"] = goToSubmenu;
    table["gameMenus/closeAllMenus"] = emptyStack;
    table["gameMenus/backToParentMenu"] = backToParentMenu;
    table["gameMenus/setFocussedMenuItemId"] = setFocussedMenuItemId;
    table["gameMenus/holdPressed"] = holdPressed;
    table["gameMenus/mapPressed"] = mapPressed;
    table["gameMenus/errorCaught"] = errorCaught;
    table["gameMenus/errorDismissed"] = emptyStack;
    table["gameMenus/deathDialogShown"] = deathDialogShown;
    table["gameMenus/crownsMenuShown"] = crownsMenuShown;
    table["gameMenus/gameStartedMenusOpened"] = gameStartedMenusOpened;
    table["gameMenus/gameEndedMenusOpened"] = gameEndedMenusOpened;
    table["gameMenus/scrollContentMenuShown"] = scrollContentMenuShown;
    table["gameMenus/reincarnationRestartMenuShown"] = reincarnationRestartMenuShown;
    table["gameMenus/needRefreshMenuShown"] = needRefreshMenuShown;
}

} // namespace tw::store
