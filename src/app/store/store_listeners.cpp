// The listener reactions of the store, registered in order; each nested dispatch runs to completion before the
// next reaction.
#include "app/store/store_listeners.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "audio/interface_sounds.h"

namespace tw::store {

namespace {

// Builds the store and attaches its reactions, most of which answer one action by dispatching
// another. Those dispatches pass through the whole store again, so a menu opened by a reaction
// also reaches the menu sound listener. Losing all lives shows the longest chain: it leads either
// to the reincarnation offer or to GameOver, whose own listeners remove the save and open the
// closing menus.
std::vector<audio::OpenMenuFocus> menuFocus(const OpenMenus& menus) {
    std::vector<audio::OpenMenuFocus> focus;
    focus.reserve(menus.size());
    for (const auto& menu : menus) {
        focus.push_back({menu.menuId, menu.focussedItemId});
    }
    return focus;
}

bool muted(const RootState& state) {
    // Only a JSON true mutes; any other value leaves the sound on.
    return selectUserSetting(state, "soundSettings.mute") == true;
}

void addMenuSounds(Store& store, std::function<void(const audio::SoundOptions&)> play) {
    // Compares the menu stacks instead of naming actions, so any action that changes them is
    // covered, including ones added later.
    store.addListener([](const Action&, const RootState& state,
                         const RootState& before) { return state.gameMenus.openMenus != before.gameMenus.openMenus; },
                      [play = std::move(play)](const Action&, const RootState& state, const RootState& before, Store&) {
                          // An empty std::function throws when called, so this check lets a store
                          // be created without a sound service. Mute is read at each change and
                          // takes effect at once.
                          if (!play || muted(state)) {
                              return;
                          }
                          // menuSound gets the stacks from before and after and may return
                          // nothing, in which case no sound is played.
                          if (const auto sound = audio::menuSound(menuFocus(before.gameMenus.openMenus),
                                                                  menuFocus(state.gameMenus.openMenus))) {
                              play(*sound);
                          }
                      });
}

void removeSaveAtGameOver(const Action&, const RootState& state, const RootState&, Store& store) {
    // Without a campaign locator there is no save to name, and nothing is dispatched.
    if (const auto& locator = state.gameInPlay.gameInPlay.campaignLocator) {
        store.dispatch(actions::savedGameRemoved(*locator));
    }
}

void showScroll(const Action& action, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::scrollContentMenuShown(action.get<actions::ScrollRead>().content));
}

void showCrowns(const Action&, const RootState& state, const RootState&, Store& store) {
    bool allCrowns = true;
    for (const auto& [planet, liberated] : state.gameInPlay.gameInPlay.planetsLiberated) {
        // One false entry settles it: true, false, true gives false. Every planet in the map
        // counts here, unlike in selectAllSlavePlanetsLiberated, which tests four named ones.
        allCrowns = allCrowns && liberated;
    }
    store.dispatch(actions::crownsMenuShown(!muted(state), allCrowns));
}

void openGameStartedMenus(const Action& action, const RootState&, const RootState&, Store& store) {
    // The flag is inverted: noShowCrowns true passes false, and the reducer then empties the menu
    // stack.
    store.dispatch(actions::gameStartedMenusOpened(!action.get<actions::GameStarted>().noShowCrowns));
}

void endOrOfferReincarnation(const Action&, const RootState& state, const RootState&, Store& store) {
    // With a reincarnation point the game is not over yet. Only the offer is shown and GameOver is
    // not dispatched, so the save is not removed at this stage.
    if (state.gameInPlay.gameInPlay.reincarnationPoint) {
        store.dispatch(actions::gameEndedMenusOpened(true));
    } else {
        // This nested dispatch runs both GameOver listeners to the end before control returns
        // here.
        store.dispatch(actions::gameOver(false));
    }
}

void openGameEndedMenus(const Action& action, const RootState&, const RootState&, Store& store) {
    // The score was already shown along with the offer, so after a declined offer the reducer
    // opens the main menu alone. Otherwise score comes first, with the main menu beneath.
    store.dispatch(actions::gameEndedMenusOpened(false, action.get<actions::GameOver>().reincarnationDeclined));
}

void showDeath(const Action& action, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::deathDialogShown(action.get<actions::LostLife>().deathMenuParam));
}

void showReincarnatedRestart(const Action&, const RootState&, const RootState&, Store& store) {
    store.dispatch(actions::reincarnationRestartMenuShown());
}

} // namespace

std::unique_ptr<Store> createStore(StoreEnvironment environment, StoreServices services) {
    auto store = std::make_unique<Store>(std::move(environment));
    addMenuSounds(*store, std::move(services.playMenuSound));
    // The order of registration is the order of execution. This listener comes before
    // openGameEndedMenus, which handles the same action, so the save is removed before the closing
    // menus open.
    store->addListener(on<actions::GameOver>(), removeSaveAtGameOver);
    store->addListener(on<actions::ScrollRead>(), showScroll);
    store->addListener(on<actions::CrownCollected>(), showCrowns);
    store->addListener(on<actions::GameStarted>(), openGameStartedMenus);
    // Must not open the closing menus itself when no offer is made, since the GameOver listener
    // below does that.
    store->addListener(on<actions::LostAllLives>(), endOrOfferReincarnation);
    store->addListener(on<actions::GameOver>(), openGameEndedMenus);
    store->addListener(on<actions::LostLife>(), showDeath);
    store->addListener(on<actions::ReincarnationAccepted>(), showReincarnatedRestart);
    // The online caches empty with the rest of the state in the `global/clearAllData` reducer.
    return store;
}

} // namespace tw::store
