// Start-up game selection from the launch parameters and the restored saves.
#include "app/store/boot.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"

namespace tw::store {

namespace {

bool resumeSave(Store& store, const CampaignLocator& locator) {
    const SharedJson save = selectSaveForCampaign(store.getState(), locator);
    if (!save || !save->contains("gameInPlay")) {
        return false;
    }
    store.dispatch(actions::savedGameLoadedOnAppLoad((*save)["gameInPlay"]));
    return true;
}

} // namespace

void selectStartupGame(Store& store) {
    const LaunchParameters& parameters = store.environment().launchParameters;
    const auto campaignName = parameters.get("campaignName");
    const auto authorUserId = parameters.get("campaignAuthorUserId");
    if (parameters.campaignFromData()) {
        store.dispatch(actions::gameStarted({authorUserId.value_or("editorUser"), *campaignName, -1}, true));
        return;
    }
    if (campaignName && authorUserId) {
        const CampaignLocator locator{*authorUserId, *campaignName, -1};
        if (!resumeSave(store, locator)) {
            store.dispatch(actions::gameStarted(locator));
        }
        return;
    }
    if (const auto last = store.getState().savedGames.lastSavedCampaignLocator) {
        resumeSave(store, *last);
    }
}

} // namespace tw::store
