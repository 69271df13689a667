// The store's actions: one payload struct per action type, and the action that carries one of them.
#pragma once

#include "app/store/store_state.h"
#include "render/screen/upscale.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw::store::actions {

// Each payload names its action type (slice name, "/", reducer name) for what outside the store reads it:
// listeners by name, analytics, a test's expected sequence. The query caches' actions are named by their cache.

// userSettings
struct SetEmulatedResolution {
    static constexpr std::string_view type = "userSettings/setEmulatedResolution";
    enum class Change { cycle, remove, set };
    Change change = Change::cycle;
    /// The resolution to set (Change::set only).
    std::string name;
};
struct SetGameSpeed {
    static constexpr std::string_view type = "userSettings/setGameSpeed";
    /// None cycles through the usual speeds.
    std::optional<double> speed;
};
struct NextInputDirectionMode {
    static constexpr std::string_view type = "userSettings/nextInputDirectionMode";
};
struct NextRoomEntryTunes {
    static constexpr std::string_view type = "userSettings/nextRoomEntryTunes";
};
struct NextDirectionRelativeTo {
    static constexpr std::string_view type = "userSettings/nextDirectionRelativeTo";
};
struct SetShowBoundingBoxType {
    static constexpr std::string_view type = "userSettings/setShowBoundingBoxType";
    /// None: every bounding-box type (value true) or none.
    std::optional<std::string> itemType;
    bool value = false;
};
struct SetShowShadowMasks {
    static constexpr std::string_view type = "userSettings/setShowShadowMasks";
    bool value = false;
};
struct NextSpritesOption {
    static constexpr std::string_view type = "userSettings/nextSpritesOption";
    bool includeDebug = false;
};
struct SetSpritesOption {
    static constexpr std::string_view type = "userSettings/setSpritesOption";
    std::string name;
    bool uncolourised = false;
};
struct ToggleUserSetting {
    static constexpr std::string_view type = "userSettings/toggleUserSetting";
    /// A dotted setting path.
    std::string path;
    /// None writes the negation of the effective value.
    std::optional<bool> value;
};
struct AssignInputStart {
    static constexpr std::string_view type = "userSettings/assignInputStart";
    std::string action;
};
struct InputAddedDuringAssignment {
    static constexpr std::string_view type = "userSettings/inputAddedDuringAssignment";
    enum class Kind { key, gamepadButton, gamepadAxis };
    Kind kind = Kind::key;
    /// The key's name (Kind::key).
    std::string key;
    /// The button's or axis's index.
    int index = 0;
};
struct DoneAssigningInput {
    static constexpr std::string_view type = "userSettings/doneAssigningInput";
};
struct KeyAssignmentPresetApplied {
    static constexpr std::string_view type = "userSettings/keyAssignmentPresetApplied";
    std::string presetName;
};

// upscale
struct UpscaleToWindow {
    static constexpr std::string_view type = "upscale/upscaleToWindow";
    Xy renderAreaSize;
    std::string emulatedResolutionName;
    double devicePixelRatio = 1;
    render::DeviceType deviceType = render::DeviceType::desktop;
    double maximumCanvasUpscale = 8;
};

// spritesheetOverride
struct SetSpritesheetOverride {
    static constexpr std::string_view type = "spritesheetOverride/setSpritesheetOverride";
    std::string spriteOptionName;
    /// The image as a data URL.
    std::string dataUrl;
};
struct ClearSpritesheetOverride {
    static constexpr std::string_view type = "spritesheetOverride/clearSpritesheetOverride";
    std::string spriteOptionName;
};

// assetsLoading
struct AssetsLoadingStarted {
    static constexpr std::string_view type = "assetsLoading/assetsLoadingStarted";
};
struct AssetsLoadingFinished {
    static constexpr std::string_view type = "assetsLoading/assetsLoadingFinished";
};

// savedGames. A saved game is the document storage keeps: it stays JSON, shared with the state that holds it.
struct SaveGameRecorded {
    static constexpr std::string_view type = "savedGames/saveGameRecorded";
    SharedJson save;
    CampaignLocator campaignLocator;
};
struct SavedGameRemoved {
    static constexpr std::string_view type = "savedGames/savedGameRemoved";
    CampaignLocator campaignLocator;
};
struct SavedGameLoadedOnAppLoad {
    static constexpr std::string_view type = "savedGames/savedGameLoadedOnAppLoad";
    ProgressRecord progress;
};

// gameInPlay
struct RoomExplored {
    static constexpr std::string_view type = "gameInPlay/roomExplored";
    std::string roomId;
};
struct ReincarnationFishEaten {
    static constexpr std::string_view type = "gameInPlay/reincarnationFishEaten";
    /// A whole saved-game record, kept as the document a save is.
    SharedJson savedGame;
};
struct GameRestoreFromSave {
    static constexpr std::string_view type = "gameInPlay/gameRestoreFromSave";
    ProgressRecord progress;
};
/// What a scroll shows: a manual page, or its own texts (shown joined by an empty line).
struct ScrollContent {
    std::optional<std::string> manualPage;
    std::vector<std::string> inlineTexts;
    friend bool operator==(const ScrollContent&, const ScrollContent&) = default;
};
struct ScrollRead {
    static constexpr std::string_view type = "gameInPlay/scrollRead";
    ScrollContent content;
};
struct CrownCollected {
    static constexpr std::string_view type = "gameInPlay/crownCollected";
    std::string planet;
};
struct CharacterReachesFreedom {
    static constexpr std::string_view type = "gameInPlay/characterReachesFreedom";
    std::string characterName;
};
struct GameStarted {
    static constexpr std::string_view type = "gameInPlay/gameStarted";
    CampaignLocator campaignLocator;
    bool noShowCrowns = false;
};
struct GameOver {
    static constexpr std::string_view type = "gameInPlay/gameOver";
    bool reincarnationDeclined = false;
};
struct LostLife {
    static constexpr std::string_view type = "gameInPlay/lostLife";
    /// Where the character was when it died, when known.
    std::optional<Xyz> characterPosition;
    /// The death dialog's parameters {dyingCharacterName, tibbitLives, wendleLives}, as the open-menu stack keeps
    /// every dialog's parameters.
    Json deathMenuParam;
};
struct CharacterRoomChange {
    static constexpr std::string_view type = "gameInPlay/characterRoomChange";
    std::string characterName;
    std::string roomId;
};
struct ReincarnationAccepted {
    static constexpr std::string_view type = "gameInPlay/reincarnationAccepted";
};
struct LostAllLives {
    static constexpr std::string_view type = "gameInPlay/lostAllLives";
};

// gameMenus
struct MenuOpenOrExitPressed {
    static constexpr std::string_view type = "gameMenus/menuOpenOrExitPressed";
    bool openMainIfEmpty = false;
};
struct GoToSubmenu {
    static constexpr std::string_view type = "gameMenus/goToSubmenu";
    std::string menuId;
};
struct CloseAllMenus {
    static constexpr std::string_view type = "gameMenus/closeAllMenus";
};
struct BackToParentMenu {
    static constexpr std::string_view type = "gameMenus/backToParentMenu";
};
struct SetFocussedMenuItemId {
    static constexpr std::string_view type = "gameMenus/setFocussedMenuItemId";
    std::optional<std::string> focussedItemId;
    bool scrollableSelection = false;
};
enum class Hold { hold, unhold, toggle };
struct HoldPressed {
    static constexpr std::string_view type = "gameMenus/holdPressed";
    Hold how = Hold::toggle;
};
struct MapPressed {
    static constexpr std::string_view type = "gameMenus/mapPressed";
};
struct ErrorCaught {
    static constexpr std::string_view type = "gameMenus/errorCaught";
    /// [{message, stack}], outermost first: the error dialog's parameter as the open-menu stack keeps it.
    Json errorChain;
};
struct ErrorDismissed {
    static constexpr std::string_view type = "gameMenus/errorDismissed";
};
struct DeathDialogShown {
    static constexpr std::string_view type = "gameMenus/deathDialogShown";
    /// {dyingCharacterName, tibbitLives, wendleLives}, kept on the stack as the dialog's parameters.
    Json deathMenuParam;
};
struct CrownsMenuShown {
    static constexpr std::string_view type = "gameMenus/crownsMenuShown";
    bool playMusic = false;
    bool allCrowns = false;
};
struct GameStartedMenusOpened {
    static constexpr std::string_view type = "gameMenus/gameStartedMenusOpened";
    bool showCrowns = false;
};
struct GameEndedMenusOpened {
    static constexpr std::string_view type = "gameMenus/gameEndedMenusOpened";
    bool offerReincarnation = false;
    bool scoreAlreadyShown = false;
};
struct ScrollContentMenuShown {
    static constexpr std::string_view type = "gameMenus/scrollContentMenuShown";
    ScrollContent content;
};
struct ReincarnationRestartMenuShown {
    static constexpr std::string_view type = "gameMenus/reincarnationRestartMenuShown";
};
struct NeedRefreshMenuShown {
    static constexpr std::string_view type = "gameMenus/needRefreshMenuShown";
};

// debug
struct RoomSelected {
    static constexpr std::string_view type = "debug/roomSelected";
    /// None clears the selection.
    std::optional<std::string> roomId;
};

// global
struct ClearAllData {
    static constexpr std::string_view type = "global/clearAllData";
};
struct ContinueWithRefresh {
    static constexpr std::string_view type = "global/continueWithRefresh";
};

// The online query caches, `campaignsApi` and `releaseApi`. A query's answer and error are fetched documents.
enum class QueryCache { campaignsApi, releaseApi };
struct QueryStarted {
    QueryCache cache = QueryCache::campaignsApi;
    std::string queryKey;
    std::string_view typeName() const;
};
struct QueryFulfilled {
    QueryCache cache = QueryCache::campaignsApi;
    std::string queryKey;
    Json data;
    std::string_view typeName() const;
};
struct QueryRejected {
    QueryCache cache = QueryCache::campaignsApi;
    std::string queryKey;
    /// A serialised error chain.
    Json error;
    std::string_view typeName() const;
};

// persistence
/// A stored slice read back: its members by name, as parsed from storage; the reducer reads what it keeps.
struct Rehydrate {
    static constexpr std::string_view type = "persist/rehydrate";
    std::string slice;
    Json members;
};

} // namespace tw::store::actions

namespace tw::store {

/// One of the payloads above (a struct that names its type), held as it was made: a dispatch, its listeners
/// and its subscribers share the one payload. The store's reducers and listeners ask for the payload they
/// handle; an action of another type answers nothing.
///
/// Deliberately not a std::variant over the payloads: at some sixty alternatives every unit that makes, copies
/// or destroys a variant instantiates its visit tables, which cost each caller of the store several seconds
/// and tens of megabytes of compile; this costs nothing beyond the payloads the unit makes or reads.
class Action {
public:
    template <class Payload>
    requires(
        requires { Payload::type; } || requires(const Payload& payload) { payload.typeName(); })
        Action(Payload payload) // implicit: a payload is its action
        : id_(&payloadId<Payload>), type_(typeOf(payload)),
          payload_(std::make_shared<const Payload>(std::move(payload))) {}

    /// The action's type string: slice name, "/", reducer name.
    std::string_view type() const { return type_; }

    template <class Payload> bool is() const { return id_ == &payloadId<Payload>; }
    /// The payload when the action is of that type, else null.
    template <class Payload> const Payload* getIf() const {
        return is<Payload>() ? static_cast<const Payload*>(payload_.get()) : nullptr;
    }
    /// The payload of an action known to be of that type (a listener matched on it); throws otherwise.
    template <class Payload> const Payload& get() const {
        if (!is<Payload>()) {
            throw std::logic_error("a " + std::string(type_) + " action has no payload of the type asked for");
        }
        return *static_cast<const Payload*>(payload_.get());
    }

private:
    template <class Payload> static constexpr char payloadId = 0;

    template <class Payload> static std::string_view typeOf(const Payload& payload) {
        if constexpr (requires { Payload::type; }) {
            return Payload::type;
        } else {
            return payload.typeName();
        }
    }

    const void* id_;
    std::string_view type_;
    std::shared_ptr<const void> payload_;
};

/// The action's type string: slice name, "/", reducer name.
inline std::string_view typeName(const Action& action) {
    return action.type();
}

/// True when the action is of that payload's type.
template <class Payload> bool is(const Action& action) {
    return action.is<Payload>();
}

} // namespace tw::store
