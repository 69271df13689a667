// Start-up game selection from the launch parameters and the restored saves.
#include "app/store/boot.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "support/error_chain.h"

#include <ostream>

namespace tw::store {

namespace {

bool resumeSave(Store& store, const CampaignLocator& locator, std::ostream& log) {
    const SharedJson save = selectSaveForCampaign(store.getState(), locator);
    // The check for the key must come before the lookup below, since operator[] on a const
    // document requires the key to exist.
    if (!save || !save->contains("gameInPlay")) {
        return false;
    }
    // The try covers the dispatch as well as the reading, so an exception from either is logged
    // and reported as false.
    try {
        store.dispatch(actions::savedGameLoadedOnAppLoad((*save)["gameInPlay"]));
        return true;
    } catch (const std::exception& error) {
        log << "tibbitwendle: the save of " << locator.toJson().dump()
            << " cannot be resumed: " << formatErrorChain(error) << std::endl;
        return false;
    }
}

} // namespace

void selectStartupGame(Store& store, std::ostream& log) {
    const LaunchParameters& parameters = store.environment().launchParameters;
    const auto campaignName = parameters.get("campaignName");
    const auto authorUserId = parameters.get("campaignAuthorUserId");
    // Tested first, so that a campaign given as data returns before any save is looked up.
    if (parameters.campaignFromData()) {
        store.dispatch(actions::gameStarted({authorUserId.value_or("editorUser"), *campaignName, -1}, true));
        return;
    }
    if (campaignName && authorUserId) {
        const CampaignLocator locator{*authorUserId, *campaignName, -1};
        // A new game starts only when nothing was resumed. Starting one after a successful resume
        // would throw, as a game would already be running.
        if (!resumeSave(store, locator, log)) {
            store.dispatch(actions::gameStarted(locator));
        }
        return;
    }
    // Also reached when only one of the campaign name and the author is given.
    if (const auto last = store.getState().savedGames.lastSavedCampaignLocator) {
        resumeSave(store, *last, log);
    }
}

} // namespace tw::store
