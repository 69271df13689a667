// The listener reactions of the store, registered in order; each nested dispatch runs to completion before the
// next reaction.
#include "app/store/store_listeners.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "audio/interface_sounds.h"

namespace tw::store {

namespace {

std::vector<audio::OpenMenuFocus> menuFocus(const OpenMenus& menus) {
    std::vector<audio::OpenMenuFocus> focus;
    focus.reserve(menus.size());
    for (const auto& menu : menus) {
        focus.push_back({menu.menuId, menu.focussedItemId});
    }
    return focus;
}

bool muted(const RootState& state) {
    return selectUserSetting(state, "soundSettings.mute") == true;
}

void addMenuSounds(Store& store, std::function<void(const audio::SoundOptions&)> play) {
    store.addListener(
        [](const StoreAction&, const RootState& state, const RootState& before) {
            return state.gameMenus.openMenus != before.gameMenus.openMenus;
        },
        [play = std::move(play)](const StoreAction&, const RootState& state, const RootState& before, Store&) {
            if (!play || muted(state)) {
                return;
            }
            if (const auto sound =
                    audio::menuSound(menuFocus(before.gameMenus.openMenus), menuFocus(state.gameMenus.openMenus))) {
                play(*sound);
            }
        });
}

void removeSaveAtGameOver(const StoreAction&, const RootState& state, const RootState&, Store& store) {
    if (const auto& locator = state.gameInPlay.gameInPlay.campaignLocator) {
        store.dispatch(actions::savedGameRemoved(*locator));
    }
}

void showScroll(const StoreAction& action, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::scrollContentMenuShown(action.payload));
}

void showCrowns(const StoreAction&, const RootState& state, const RootState&, Store& store) {
    bool allCrowns = true;
    for (const auto& [planet, liberated] : state.gameInPlay.gameInPlay.planetsLiberated) {
        allCrowns = allCrowns && liberated;
    }
    store.dispatch(actions::crownsMenuShown(!muted(state), allCrowns));
}

void openGameStartedMenus(const StoreAction& action, const RootState&, const RootState&, Store& store) {
    const bool noShowCrowns = action.payload.is_object() && action.payload.value("noShowCrowns", false);
    store.dispatch(actions::gameStartedMenusOpened(!noShowCrowns));
}

void endOrOfferReincarnation(const StoreAction&, const RootState& state, const RootState&, Store& store) {
    if (state.gameInPlay.gameInPlay.reincarnationPoint) {
        store.dispatch(actions::gameEndedMenusOpened(true));
    } else {
        store.dispatch(actions::gameOver(false));
    }
}

void openGameEndedMenus(const StoreAction& action, const RootState&, const RootState&, Store& store) {
    const bool declined = action.payload.is_object() && action.payload.value("reincarnationDeclined", false);
    store.dispatch(actions::gameEndedMenusOpened(false, declined));
}

void showDeath(const StoreAction& action, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::deathDialogShown(action.payload.at("deathMenuParam")));
}

void showReincarnatedRestart(const StoreAction&, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::reincarnationRestartMenuShown());
}

} // namespace

std::unique_ptr<Store> createStore(StoreEnvironment environment, StoreServices services) {
    auto store = std::make_unique<Store>(std::move(environment));
    addMenuSounds(*store, std::move(services.playMenuSound));
    store->addListener(actionType("gameInPlay/gameOver"), removeSaveAtGameOver);
    store->addListener(actionType("gameInPlay/scrollRead"), showScroll);
    store->addListener(actionType("gameInPlay/crownCollected"), showCrowns);
    store->addListener(actionType("gameInPlay/gameStarted"), openGameStartedMenus);
    store->addListener(actionType("gameInPlay/lostAllLives"), endOrOfferReincarnation);
    store->addListener(actionType("gameInPlay/gameOver"), openGameEndedMenus);
    store->addListener(actionType("gameInPlay/lostLife"), showDeath);
    store->addListener(actionType("gameInPlay/reincarnationAccepted"), showReincarnatedRestart);
    // The online caches empty with the rest of the state in the `global/clearAllData` reducer.
    return store;
}

} // namespace tw::store
