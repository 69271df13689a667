// The store's action types and the functions that make each action with its payload.
#pragma once

#include "app/store/store_state.h"
#include "engine/game_event_json.h"

#include <optional>
#include <string>

namespace tw::store::actions {

/// Payloads stay JSON; each function here is the one place that builds its action, so that a typed payload can
/// replace the JSON later without touching the dispatchers.
inline StoreAction make(std::string type, Json payload = Json(Json::value_t::discarded)) {
    return StoreAction{std::move(type), std::move(payload)};
}

// userSettings
/// A name sets the override, null removes it, nothing cycles to the next resolution.
StoreAction setEmulatedResolution(std::optional<Json> nameOrNull = std::nullopt);
StoreAction setGameSpeed(std::optional<double> speed = std::nullopt);
inline StoreAction nextInputDirectionMode() {
    return make("userSettings/nextInputDirectionMode");
}
inline StoreAction nextRoomEntryTunes() {
    return make("userSettings/nextRoomEntryTunes");
}
inline StoreAction nextDirectionRelativeTo() {
    return make("userSettings/nextDirectionRelativeTo");
}
StoreAction setShowBoundingBoxType(std::optional<std::string> itemType, bool value);
inline StoreAction setShowShadowMasks(bool value) {
    return make("userSettings/setShowShadowMasks", value);
}
inline StoreAction nextSpritesOption(bool includeDebug) {
    return make("userSettings/nextSpritesOption", Json{{"includeDebug", includeDebug}});
}
inline StoreAction setSpritesOption(const std::string& name, bool uncolourised) {
    return make("userSettings/setSpritesOption", Json{{"name", name}, {"uncolourised", uncolourised}});
}
StoreAction toggleUserSetting(const std::string& path, std::optional<bool> value = std::nullopt);
inline StoreAction assignInputStart(const std::string& action) {
    return make("userSettings/assignInputStart", action);
}
/// `type` is "key" (input a key name), "gamepadButtons" or "gamepadAxes" (input an index).
inline StoreAction inputAddedDuringAssignment(const std::string& type, Json input) {
    return make("userSettings/inputAddedDuringAssignment", Json{{"type", type}, {"input", std::move(input)}});
}
inline StoreAction doneAssigningInput() {
    return make("userSettings/doneAssigningInput");
}
inline StoreAction keyAssignmentPresetApplied(const std::string& name) {
    return make("userSettings/keyAssignmentPresetApplied", name);
}

// upscale
/// {renderAreaSize {x, y}, emulatedResolutionName, devicePixelRatio, deviceType, maximumCanvasUpscale}.
inline StoreAction upscaleToWindow(Json upscaleInputs) {
    return make("upscale/upscaleToWindow", std::move(upscaleInputs));
}

// spritesheetOverride
inline StoreAction setSpritesheetOverride(const std::string& spriteOptionName, const std::string& dataUrl) {
    return make("spritesheetOverride/setSpritesheetOverride",
                Json{{"spriteOptionName", spriteOptionName}, {"dataUrl", dataUrl}});
}
inline StoreAction clearSpritesheetOverride(const std::string& spriteOptionName) {
    return make("spritesheetOverride/clearSpritesheetOverride", spriteOptionName);
}

// assetsLoading
inline StoreAction assetsLoadingStarted() {
    return make("assetsLoading/assetsLoadingStarted");
}
inline StoreAction assetsLoadingFinished() {
    return make("assetsLoading/assetsLoadingFinished");
}

// savedGames
inline StoreAction saveGameRecorded(Json save, const CampaignLocator& locator) {
    return make("savedGames/saveGameRecorded", Json{{"save", std::move(save)}, {"campaignLocator", locator.toJson()}});
}
inline StoreAction savedGameRemoved(const CampaignLocator& locator) {
    return make("savedGames/savedGameRemoved", locator.toJson());
}
inline StoreAction savedGameLoadedOnAppLoad(Json progressRecord) {
    return make("savedGames/savedGameLoadedOnAppLoad", std::move(progressRecord));
}

// gameInPlay
inline StoreAction roomExplored(const std::string& roomId) {
    return make("gameInPlay/roomExplored", roomId);
}
inline StoreAction reincarnationFishEaten(Json savedGame) {
    return make("gameInPlay/reincarnationFishEaten", std::move(savedGame));
}
inline StoreAction gameRestoreFromSave(Json progressRecord) {
    return make("gameInPlay/gameRestoreFromSave", std::move(progressRecord));
}
inline StoreAction scrollReadManual(const std::string& page) {
    return make("gameInPlay/scrollRead", Json{{"source", "manual"}, {"page", page}});
}
/// `markdown` is a text or a list of texts.
inline StoreAction scrollReadInline(Json markdown) {
    return make("gameInPlay/scrollRead", Json{{"source", "inline"}, {"markdown", std::move(markdown)}});
}
inline StoreAction crownCollected(const std::string& planet) {
    return make("gameInPlay/crownCollected", planet);
}
inline StoreAction characterReachesFreedom(const std::string& name) {
    return make("gameInPlay/characterReachesFreedom", name);
}
StoreAction gameStarted(const CampaignLocator& locator, std::optional<bool> noShowCrowns = std::nullopt);
inline StoreAction gameOver(bool reincarnationDeclined) {
    return make("gameInPlay/gameOver", Json{{"reincarnationDeclined", reincarnationDeclined}});
}
inline StoreAction reincarnationAccepted() {
    return make("gameInPlay/reincarnationAccepted");
}
inline StoreAction lostAllLives() {
    return make("gameInPlay/lostAllLives");
}

// gameMenus
inline StoreAction menuOpenOrExitPressed(bool openMainIfEmpty) {
    return make("gameMenus/menuOpenOrExitPressed", Json{{"openMainIfEmpty", openMainIfEmpty}});
}
inline StoreAction goToSubmenu(const std::string& menuId) {
    return make("gameMenus/goToSubmenu", menuId);
}
inline StoreAction closeAllMenus() {
    return make("gameMenus/closeAllMenus");
}
inline StoreAction backToParentMenu() {
    return make("gameMenus/backToParentMenu");
}
StoreAction setFocussedMenuItemId(std::optional<std::string> focussedItemId, bool scrollableSelection);
/// "hold", "unhold" or "toggle".
inline StoreAction holdPressed(const std::string& how) {
    return make("gameMenus/holdPressed", how);
}
inline StoreAction mapPressed() {
    return make("gameMenus/mapPressed");
}
/// A list of {message, stack}, outermost first (serialiseErrorChain).
inline StoreAction errorCaught(Json errorChain) {
    return make("gameMenus/errorCaught", std::move(errorChain));
}
inline StoreAction errorDismissed() {
    return make("gameMenus/errorDismissed");
}
inline StoreAction deathDialogShown(Json deathMenuParam) {
    return make("gameMenus/deathDialogShown", std::move(deathMenuParam));
}
inline StoreAction crownsMenuShown(bool playMusic, bool allCrowns) {
    return make("gameMenus/crownsMenuShown", Json{{"playMusic", playMusic}, {"allCrowns", allCrowns}});
}
inline StoreAction gameStartedMenusOpened(bool showCrowns) {
    return make("gameMenus/gameStartedMenusOpened", Json{{"showCrowns", showCrowns}});
}
StoreAction gameEndedMenusOpened(bool offerReincarnation, std::optional<bool> scoreAlreadyShown = std::nullopt);
inline StoreAction scrollContentMenuShown(Json scrollPayload) {
    return make("gameMenus/scrollContentMenuShown", std::move(scrollPayload));
}
inline StoreAction reincarnationRestartMenuShown() {
    return make("gameMenus/reincarnationRestartMenuShown");
}
inline StoreAction needRefreshMenuShown() {
    return make("gameMenus/needRefreshMenuShown");
}

// debug
/// A room id selects it; null clears the selection.
inline StoreAction roomSelected(const std::optional<std::string>& roomId) {
    return make("debug/roomSelected", roomId ? Json(*roomId) : Json(nullptr));
}

// global
inline StoreAction clearAllData() {
    return make("global/clearAllData");
}
inline StoreAction continueWithRefresh() {
    return make("global/continueWithRefresh");
}

} // namespace tw::store::actions

namespace tw::store::actions {

/// Persistence hands back a stored slice: `members` holds the stored members by name, already parsed.
inline StoreAction rehydrate(const std::string& slice, Json members) {
    return make("persist/rehydrate", Json{{"slice", slice}, {"members", std::move(members)}});
}

} // namespace tw::store::actions
