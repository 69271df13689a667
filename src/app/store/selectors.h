// Values computed from the store's state, read by the menus, the HUD and the main loop.
#pragma once

#include "app/store/store_state.h"
#include "app/store/user_settings.h"

#include <optional>
#include <set>
#include <string>

namespace tw::store {

inline bool selectGameRunning(const RootState& state) {
    return state.gameInPlay.gameRunning;
}
/// At least one menu is open and the top one is not "death": game time stands still.
bool selectGamePaused(const RootState& state);
inline bool selectAnyMenuOpen(const RootState& state) {
    return !state.gameMenus.openMenus.empty();
}
bool selectDeathMenuOnTop(const RootState& state);
inline bool selectAssigningInput(const RootState& state) {
    return state.userSettings.assigningInput.has_value();
}
inline bool selectCheatsOn(const RootState& state) {
    return state.debug.cheatsOn;
}
/// The room chosen on the map or in the cheats' room select, if any.
inline const std::optional<std::string>& selectSelectedRoomId(const RootState& state) {
    return state.debug.selectedRoomId;
}
/// "Default" without an `inputAssignment` override; else the first preset equal to it; else none.
std::optional<std::string> selectCurrentPresetName(const RootState& state);
int selectPlanetsLiberatedCount(const RootState& state);
/// sandmere, inkdeep, penitentiary and safari (grimhold is not needed).
bool selectAllSlavePlanetsLiberated(const RootState& state);
/// The save of a campaign, whatever its version; null for none.
SharedJson selectSaveForCampaign(const RootState& state, const CampaignLocator& locator);
/// Some open menu is "errorCaught".
bool selectHasError(const RootState& state);
inline int selectAssetsLoadingCount(const RootState& state) {
    return state.assetsLoading.count;
}
double selectTotalUpscale(const RootState& state);
std::set<std::string> selectBoundingBoxTypesShown(const RootState& state);
/// The campaign query's cached answer for the game in play's locator. Fails with "No current campaign.
/// Campaign locator is:" and the locator when there is none.
const Json& selectCurrentCampaign(const RootState& state);
/// The cache key of the campaign query for a locator.
std::string campaignQueryKey(const CampaignLocator& locator);

} // namespace tw::store
