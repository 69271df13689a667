// The application store's root state: the ten slices, the progress record and the open-menu stack.
#pragma once

#include "app/store/launch_parameters.h"
#include "campaign/campaign.h"
#include "render/screen/upscale.h"
#include "support/json_text.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tw::store {

/// Large records (saved games) are shared between successive states instead of copied by every dispatch.
using SharedJson = std::shared_ptr<const Json>;

/// One dialog on the open-menu stack; index 0 of the stack is the top, shown one.
struct OpenMenu {
    std::string menuId;
    /// True when the focused item was reached by keyboard or controller and must be scrolled into view.
    bool scrollableSelection = false;
    Json menuParam = Json::object();
    std::optional<std::string> focussedItemId;

    friend bool operator==(const OpenMenu&, const OpenMenu&) = default;
    Json toJson() const;
};

using OpenMenus = std::vector<OpenMenu>;

/// The planets whose crowns liberate them, in the order the progress record lists them.
inline constexpr std::array<std::string_view, 5> crownPlanets{"grimhold", "inkdeep", "sandmere", "penitentiary",
                                                              "safari"};

/// The progress record of the game in play (`gameInPlay.gameInPlay`).
struct ProgressRecord {
    std::optional<CampaignLocator> campaignLocator;
    std::map<std::string, bool> planetsLiberated = initialPlanets();
    std::set<std::string> roomsExplored;
    std::set<std::string> scrollsRead;
    /// A saved-game record; null when there is none.
    SharedJson reincarnationPoint;
    std::set<std::string> freeCharacters;

    friend bool operator==(const ProgressRecord&, const ProgressRecord&) = default;
    static std::map<std::string, bool> initialPlanets();
    Json toJson() const;
    /// Members the record lacks keep their initial values (an older save without `freeCharacters` gets none).
    static ProgressRecord fromJson(const Json& json);
};

/// An input assignment being made (`userSettings.assigningInput`).
struct AssigningInput {
    std::string action;
    std::vector<std::string> keys;
    std::vector<int> gamepadButtons;
    std::vector<int> axes;

    friend bool operator==(const AssigningInput&, const AssigningInput&) = default;
    Json toJson() const;
};

struct UserSettingsSlice {
    /// Only what the player changed, in the shape of the settings record.
    Json userSettings = initialOverrides();
    std::optional<AssigningInput> assigningInput;

    static Json initialOverrides();
    friend bool operator==(const UserSettingsSlice&, const UserSettingsSlice&) = default;
};

struct UpscaleSlice {
    render::Upscale upscale;
    friend bool operator==(const UpscaleSlice&, const UpscaleSlice&) = default;
};

struct AssetsLoadingSlice {
    int count = 0;
    friend bool operator==(const AssetsLoadingSlice&, const AssetsLoadingSlice&) = default;
};

/// The online query caches: answers by query key.
struct QueryCacheSlice {
    Json queries = Json::object();
    friend bool operator==(const QueryCacheSlice&, const QueryCacheSlice&) = default;
};

struct SpritesheetOverrideSlice {
    /// Sprite-option name to an image as a data URL.
    std::map<std::string, std::string> overrides;
    friend bool operator==(const SpritesheetOverrideSlice&, const SpritesheetOverrideSlice&) = default;
};

struct GameInPlaySlice {
    ProgressRecord gameInPlay;
    bool gameRunning = false;
    friend bool operator==(const GameInPlaySlice&, const GameInPlaySlice&) = default;
};

struct SavedGamesSlice {
    /// campaignLocatorKey to saved-game record.
    std::map<std::string, SharedJson> saves;
    std::optional<CampaignLocator> lastSavedCampaignLocator;
    friend bool operator==(const SavedGamesSlice&, const SavedGamesSlice&) = default;
};

struct GameMenusSlice {
    OpenMenus openMenus = initialMenus();
    static OpenMenus initialMenus();
    friend bool operator==(const GameMenusSlice&, const GameMenusSlice&) = default;
};

struct DebugSlice {
    bool cheatsOn = false;
    /// The room chosen on the map or in the cheats' room select; drawn apart on the map.
    std::optional<std::string> selectedRoomId;
    friend bool operator==(const DebugSlice&, const DebugSlice&) = default;
};

struct RootState {
    UserSettingsSlice userSettings;
    UpscaleSlice upscale;
    AssetsLoadingSlice assetsLoading;
    QueryCacheSlice releaseApi;
    SpritesheetOverrideSlice spritesheetOverride;
    GameInPlaySlice gameInPlay;
    SavedGamesSlice savedGames;
    GameMenusSlice gameMenus;
    QueryCacheSlice campaignsApi;
    DebugSlice debug;
    /// Not a slice: worked out once at start and read by the setting defaults.
    DeviceType deviceType = DeviceType::desktop;

    friend bool operator==(const RootState&, const RootState&) = default;
    /// The ten slices under their names, as `--dump-store` writes them.
    Json toJson() const;
};

Json upscaleToJson(const render::Upscale& upscale);
Json spritesheetOverridesToJson(const SpritesheetOverrideSlice& slice);
Json savesToJson(const SavedGamesSlice& slice);

/// The canonical JSON text of {campaignName, userId}: one save per campaign whatever its version.
std::string campaignLocatorKey(const CampaignLocator& locator);

} // namespace tw::store
