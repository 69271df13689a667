// The functions that make each store action with its payload, for the dispatchers that read better with a call.
#pragma once

#include "app/store/action.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::store::actions {

// userSettings
/// Cycles to the next resolution.
Action setEmulatedResolution();
Action setEmulatedResolution(std::string name);
/// Removes the override, so the device's default holds.
Action removeEmulatedResolution();
Action setGameSpeed(std::optional<double> speed = std::nullopt);
Action nextInputDirectionMode();
Action nextRoomEntryTunes();
Action nextDirectionRelativeTo();
Action setShowBoundingBoxType(std::optional<std::string> itemType, bool value);
Action setShowShadowMasks(bool value);
Action nextSpritesOption(bool includeDebug);
Action setSpritesOption(std::string name, bool uncolourised);
Action toggleUserSetting(std::string path, std::optional<bool> value = std::nullopt);
Action assignInputStart(std::string action);
Action keyAddedDuringAssignment(std::string key);
Action gamepadButtonAddedDuringAssignment(int button);
Action gamepadAxisAddedDuringAssignment(int axis);
Action doneAssigningInput();
Action keyAssignmentPresetApplied(std::string name);

// spritesheetOverride
Action setSpritesheetOverride(std::string spriteOptionName, std::string dataUrl);
Action clearSpritesheetOverride(std::string spriteOptionName);

// assetsLoading
Action assetsLoadingStarted();
Action assetsLoadingFinished();

// savedGames
Action saveGameRecorded(Json save, const CampaignLocator& locator);
Action savedGameRemoved(const CampaignLocator& locator);
/// Reads the save's progress record here; one that cannot be read throws "could not read the progress record of
/// a save" around the reason.
Action savedGameLoadedOnAppLoad(const Json& progressRecord);

// gameInPlay
Action roomExplored(std::string roomId);
Action reincarnationFishEaten(Json savedGame);
/// Reads the progress record as savedGameLoadedOnAppLoad does.
Action gameRestoreFromSave(const Json& progressRecord);
Action scrollReadManual(std::string page);
Action scrollReadInline(std::vector<std::string> texts);
/// {source: "manual", page} or {source: "inline", markdown: a text or a list of texts}, as a scroll's
/// definition and the command line give it.
ScrollContent scrollContentFromJson(const Json& payload);
Action crownCollected(std::string planet);
Action characterReachesFreedom(std::string name);
Action gameStarted(const CampaignLocator& locator, bool noShowCrowns = false);
Action gameOver(bool reincarnationDeclined);
Action reincarnationAccepted();
Action lostAllLives();

// gameMenus
Action menuOpenOrExitPressed(bool openMainIfEmpty);
Action goToSubmenu(std::string menuId);
Action closeAllMenus();
Action backToParentMenu();
Action setFocussedMenuItemId(std::optional<std::string> focussedItemId, bool scrollableSelection);
Action holdPressed(Hold how);
Action mapPressed();
/// A list of {message, stack}, outermost first (serialiseErrorChain).
Action errorCaught(Json errorChain);
Action errorDismissed();
Action deathDialogShown(Json deathMenuParam);
Action crownsMenuShown(bool playMusic, bool allCrowns);
Action gameStartedMenusOpened(bool showCrowns);
Action gameEndedMenusOpened(bool offerReincarnation, bool scoreAlreadyShown = false);
Action scrollContentMenuShown(ScrollContent content);
Action reincarnationRestartMenuShown();
Action needRefreshMenuShown();

// debug
/// A room id selects it; none clears the selection.
Action roomSelected(std::optional<std::string> roomId);

// global
Action clearAllData();
Action continueWithRefresh();

/// Persistence hands back a stored slice: `members` holds the stored members by name, already parsed.
Action rehydrate(std::string slice, Json members);

} // namespace tw::store::actions
