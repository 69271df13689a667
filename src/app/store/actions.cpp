// The action makers, the action type names, and the makers that read a document: a save's progress record, a
// scroll's content.
#include "app/store/actions.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace tw::store {

namespace {

/// {freeCharacters: {}} overlaid with the record: an older save without `freeCharacters` gets none.
ProgressRecord restoredProgress(const Json& record) {
    // The record is read while the action is being built, so a bad save throws out of the maker
    // before anything is dispatched and the store's state stays as it was.
    try {
        return ProgressRecord::fromJson(record);
    } catch (const std::exception&) {
        // This has to run inside the handler, because std::throw_with_nested attaches the
        // exception being handled. The outer message says what failed and the nested one says why,
        // and resumeSave logs both through formatErrorChain.
        std::throw_with_nested(std::runtime_error("could not read the progress record of a save"));
    }
}

// Returns one of the two views it is given and copies no text, so both must refer to storage that
// outlives the call. The callers pass string literals, which last for the whole program; a view of
// a temporary string would dangle. Any cache other than campaignsApi takes the release name.
std::string_view queryTypeName(actions::QueryCache cache, std::string_view campaigns, std::string_view release) {
    return cache == actions::QueryCache::campaignsApi ? campaigns : release;
}

} // namespace

namespace actions {

// The type name depends on which cache the query belongs to, so it is worked out per action: a
// campaignsApi query gives "campaignsApi/queryStarted", any other "releaseApi/queryStarted".
std::string_view QueryStarted::typeName() const {
    return queryTypeName(cache, "campaignsApi/queryStarted", "releaseApi/queryStarted");
}

std::string_view QueryFulfilled::typeName() const {
    return queryTypeName(cache, "campaignsApi/queryFulfilled", "releaseApi/queryFulfilled");
}

std::string_view QueryRejected::typeName() const {
    return queryTypeName(cache, "campaignsApi/queryRejected", "releaseApi/queryRejected");
}

// Passes no values, so the change it asks for comes from the default members of
// SetEmulatedResolution. Altering those defaults alters what this call means.
Action setEmulatedResolution() {
    return SetEmulatedResolution{};
}

Action setEmulatedResolution(std::string name) {
    return SetEmulatedResolution{SetEmulatedResolution::Change::set, std::move(name)};
}

// The name is left empty here, so a reader has to look at the change kind before using the name.
Action removeEmulatedResolution() {
    return SetEmulatedResolution{SetEmulatedResolution::Change::remove, {}};
}

Action setGameSpeed(std::optional<double> speed) {
    return SetGameSpeed{speed};
}

Action nextInputDirectionMode() {
    return NextInputDirectionMode{};
}

Action nextRoomEntryTunes() {
    return NextRoomEntryTunes{};
}

Action nextDirectionRelativeTo() {
    return NextDirectionRelativeTo{};
}

Action setShowBoundingBoxType(std::optional<std::string> itemType, bool value) {
    return SetShowBoundingBoxType{std::move(itemType), value};
}

Action setShowShadowMasks(bool value) {
    return SetShowShadowMasks{value};
}

Action nextSpritesOption(bool includeDebug) {
    return NextSpritesOption{includeDebug};
}

Action setSpritesOption(std::string name, bool uncolourised) {
    return SetSpritesOption{std::move(name), uncolourised};
}

Action toggleUserSetting(std::string path, std::optional<bool> value) {
    return ToggleUserSetting{std::move(path), value};
}

Action assignInputStart(std::string action) {
    return AssignInputStart{std::move(action)};
}

// The three input makers share one action type, and the kind says which of the other two fields
// counts. A key fills the text and leaves the number at 0, which is also a valid button or axis
// number, so the number must not be read without checking the kind.
Action keyAddedDuringAssignment(std::string key) {
    return InputAddedDuringAssignment{InputAddedDuringAssignment::Kind::key, std::move(key), 0};
}

// The reverse of the key maker: the number counts and the text stays empty. Button 0 gives
// {gamepadButton, "", 0}.
Action gamepadButtonAddedDuringAssignment(int button) {
    return InputAddedDuringAssignment{InputAddedDuringAssignment::Kind::gamepadButton, {}, button};
}

Action gamepadAxisAddedDuringAssignment(int axis) {
    return InputAddedDuringAssignment{InputAddedDuringAssignment::Kind::gamepadAxis, {}, axis};
}

Action doneAssigningInput() {
    return DoneAssigningInput{};
}

Action keyAssignmentPresetApplied(std::string name) {
    return KeyAssignmentPresetApplied{std::move(name)};
}

Action setSpritesheetOverride(std::string spriteOptionName, std::string dataUrl) {
    return SetSpritesheetOverride{std::move(spriteOptionName), std::move(dataUrl)};
}

Action clearSpritesheetOverride(std::string spriteOptionName) {
    return ClearSpritesheetOverride{std::move(spriteOptionName)};
}

Action assetsLoadingStarted() {
    return AssetsLoadingStarted{};
}

Action assetsLoadingFinished() {
    return AssetsLoadingFinished{};
}

Action savedGameRemoved(const CampaignLocator& locator) {
    return SavedGameRemoved{locator};
}

Action roomExplored(std::string roomId) {
    return RoomExplored{std::move(roomId)};
}

// Sets the page and leaves the inline texts empty. The gameInPlay reducer records a scroll as read
// only when a page is set, so this form leaves a trace in the progress record.
Action scrollReadManual(std::string page) {
    return ScrollRead{{std::move(page), {}}};
}

// With no page set, the reducer adds nothing to scrollsRead for these texts.
Action scrollReadInline(std::vector<std::string> texts) {
    return ScrollRead{{std::nullopt, std::move(texts)}};
}

Action crownCollected(std::string planet) {
    return CrownCollected{std::move(planet)};
}

Action characterReachesFreedom(std::string name) {
    return CharacterReachesFreedom{std::move(name)};
}

// Reducing this action throws if a game is still running, so a running game has to be ended with
// gameOver first.
Action gameStarted(const CampaignLocator& locator, bool noShowCrowns) {
    return GameStarted{locator, noShowCrowns};
}

Action gameOver(bool reincarnationDeclined) {
    return GameOver{reincarnationDeclined};
}

Action reincarnationAccepted() {
    return ReincarnationAccepted{};
}

Action lostAllLives() {
    return LostAllLives{};
}

Action menuOpenOrExitPressed(bool openMainIfEmpty) {
    return MenuOpenOrExitPressed{openMainIfEmpty};
}

Action goToSubmenu(std::string menuId) {
    return GoToSubmenu{std::move(menuId)};
}

Action closeAllMenus() {
    return CloseAllMenus{};
}

Action backToParentMenu() {
    return BackToParentMenu{};
}

Action setFocussedMenuItemId(std::optional<std::string> focussedItemId, bool scrollableSelection) {
    return SetFocussedMenuItemId{std::move(focussedItemId), scrollableSelection};
}

Action holdPressed(Hold how) {
    return HoldPressed{how};
}

Action mapPressed() {
    return MapPressed{};
}

Action errorCaught(Json errorChain) {
    return ErrorCaught{std::move(errorChain)};
}

Action errorDismissed() {
    return ErrorDismissed{};
}

Action deathDialogShown(Json deathMenuParam) {
    return DeathDialogShown{std::move(deathMenuParam)};
}

Action crownsMenuShown(bool playMusic, bool allCrowns) {
    return CrownsMenuShown{playMusic, allCrowns};
}

Action gameStartedMenusOpened(bool showCrowns) {
    return GameStartedMenusOpened{showCrowns};
}

Action gameEndedMenusOpened(bool offerReincarnation, bool scoreAlreadyShown) {
    return GameEndedMenusOpened{offerReincarnation, scoreAlreadyShown};
}

Action scrollContentMenuShown(ScrollContent content) {
    return ScrollContentMenuShown{std::move(content)};
}

Action reincarnationRestartMenuShown() {
    return ReincarnationRestartMenuShown{};
}

Action needRefreshMenuShown() {
    return NeedRefreshMenuShown{};
}

Action roomSelected(std::optional<std::string> roomId) {
    return RoomSelected{std::move(roomId)};
}

Action clearAllData() {
    return ClearAllData{};
}

Action continueWithRefresh() {
    return ContinueWithRefresh{};
}

Action rehydrate(std::string slice, Json members) {
    return Rehydrate{std::move(slice), std::move(members)};
}

// The save is moved into a shared, read-only document. The reducer then stores the pointer, so the
// action and the savedGames slice share one document and the JSON is not copied again.
Action saveGameRecorded(Json save, const CampaignLocator& locator) {
    return SaveGameRecorded{std::make_shared<const Json>(std::move(save)), locator};
}

// Unlike gameRestoreFromSave, reducing this also replaces the open menus with the single "hold"
// menu.
Action savedGameLoadedOnAppLoad(const Json& progressRecord) {
    return SavedGameLoadedOnAppLoad{restoredProgress(progressRecord)};
}

// Takes the whole saved game by value and shares it as saveGameRecorded does. A caller that passes
// a const document, as the engine reader does, pays for one copy; one that moves it in pays for
// none.
Action reincarnationFishEaten(Json savedGame) {
    return ReincarnationFishEaten{std::make_shared<const Json>(std::move(savedGame))};
}

// Puts the record in place and marks the game as running, without touching the open menus.
Action gameRestoreFromSave(const Json& progressRecord) {
    return GameRestoreFromSave{restoredProgress(progressRecord)};
}

// Gives either a page or a list of texts, never both. The engine's scroll action goes through here
// too, so a change to the accepted shapes affects both routes.
ScrollContent scrollContentFromJson(const Json& payload) {
    // Only "manual" selects the page form. A missing source falls back to the empty text and is
    // read as inline, which then requires `markdown`.
    if (payload.value("source", "") == "manual") {
        return {payload.at("page").get<std::string>(), {}};
    }
    const Json& markdown = payload.at("markdown");
    ScrollContent content;
    // A list keeps its order: ["a", "b"] becomes two texts, and an empty list gives content with
    // neither page nor texts. An element that is not a string throws.
    if (markdown.is_array()) {
        for (const Json& text : markdown) {
            content.inlineTexts.push_back(text.get<std::string>());
        }
    } else {
        // A lone text becomes a list of one, so readers of the content handle a single form. A
        // null or a number throws here.
        content.inlineTexts.push_back(markdown.get<std::string>());
    }
    return content;
}

} // namespace actions

} // namespace tw::store
