// The selectors over the root state.
#include "app/store/selectors.h"

#include "engine/input/input_presets.h"

#include <stdexcept>

namespace tw::store {

// Answers questions about a root state without changing it, working each answer out afresh on
// every call. Menu questions mostly look at the front of openMenus, which is the top menu. The
// current campaign is found by joining two slices: the locator of the game in play is turned into
// a key by campaignQueryKey and looked up in the campaignsApi cache.
bool selectGamePaused(const RootState& state) {
    const auto& menus = state.gameMenus.openMenus;
    return !menus.empty() && menus.front().menuId != "death";
}

bool selectDeathMenuOnTop(const RootState& state) {
    const auto& menus = state.gameMenus.openMenus;
    return !menus.empty() && menus.front().menuId == "death";
}

std::optional<std::string> selectCurrentPresetName(const RootState& state) {
    const Json assignment = overrideAt(state.userSettings.userSettings, "inputAssignment");
    if (assignment.is_null()) {
        return "Default";
    }
    InputAssignment read;
    try {
        read = inputAssignmentFromJson(assignment);
    } catch (const std::exception&) {
        // An assignment that cannot be read counts as matching no preset, so a malformed setting
        // does not fail the caller.
        return std::nullopt;
    }
    const auto name = matchingPresetName(read);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

int selectPlanetsLiberatedCount(const RootState& state) {
    int count = 0;
    // Entries are counted by value, not presence: true, false, true gives 2.
    for (const auto& [planet, liberated] : state.gameInPlay.gameInPlay.planetsLiberated) {
        count += liberated ? 1 : 0;
    }
    return count;
}

bool selectAllSlavePlanetsLiberated(const RootState& state) {
    const auto& planets = state.gameInPlay.gameInPlay.planetsLiberated;
    for (const char* planet : {"sandmere", "inkdeep", "penitentiary", "safari"}) {
        const auto found = planets.find(planet);
        // A planet with no entry yet counts as not liberated, just like one stored as false.
        if (found == planets.end() || !found->second) {
            return false;
        }
    }
    return true;
}

SharedJson selectSaveForCampaign(const RootState& state, const CampaignLocator& locator) {
    const auto found = state.savedGames.saves.find(campaignLocatorKey(locator));
    // The result shares ownership of the save, so it stays valid after the store moves on to
    // another state.
    return found == state.savedGames.saves.end() ? nullptr : found->second;
}

bool selectHasError(const RootState& state) {
    // The whole stack is searched, not just the top, because another menu such as needRefresh can
    // be pushed over the error.
    for (const auto& menu : state.gameMenus.openMenus) {
        if (menu.menuId == "errorCaught") {
            return true;
        }
    }
    return false;
}

double selectTotalUpscale(const RootState& state) {
    return render::totalUpscale(state.upscale.upscale);
}

std::set<std::string> selectBoundingBoxTypesShown(const RootState& state) {
    // A set, so a type listed twice in the setting appears once.
    std::set<std::string> types;
    for (const auto& type : selectUserSetting(state, "displaySettings.showBoundingBoxTypes")) {
        types.insert(type.get<std::string>());
    }
    return types;
}

std::string campaignQueryKey(const CampaignLocator& locator) {
    // The key contains the locator's full JSON, so locators that differ in any serialised member
    // have separate cache entries.
    return "campaign/" + locator.toJson().dump();
}

const Json& selectCurrentCampaign(const RootState& state) {
    const auto& locator = state.gameInPlay.gameInPlay.campaignLocator;
    if (locator) {
        const auto& queries = state.campaignsApi.queries;
        const auto found = queries.find(campaignQueryKey(*locator));
        if (found != queries.end()) {
            // This reference points into the given state and must not outlive it.
            return *found;
        }
    }
    // Reached both without a locator, printed as null, and with a locator whose query has no cache
    // entry. Callers must therefore make sure that the campaign is cached first.
    throw std::runtime_error("No current campaign. Campaign locator is:\n" +
                             (locator ? locator->toJson() : Json(nullptr)).dump(2));
}

} // namespace tw::store
