// The action makers whose payloads have optional members.
#include "app/store/actions.h"

namespace tw::store::actions {

StoreAction setEmulatedResolution(std::optional<Json> nameOrNull) {
    return nameOrNull ? make("userSettings/setEmulatedResolution", *nameOrNull)
                      : make("userSettings/setEmulatedResolution");
}

StoreAction setGameSpeed(std::optional<double> speed) {
    return speed ? make("userSettings/setGameSpeed", *speed) : make("userSettings/setGameSpeed");
}

StoreAction setShowBoundingBoxType(std::optional<std::string> itemType, bool value) {
    Json payload{{"value", value}};
    if (itemType) {
        payload["itemType"] = *itemType;
    }
    return make("userSettings/setShowBoundingBoxType", payload);
}

StoreAction toggleUserSetting(const std::string& path, std::optional<bool> value) {
    Json payload{{"path", path}};
    if (value) {
        payload["value"] = *value;
    }
    return make("userSettings/toggleUserSetting", payload);
}

StoreAction gameStarted(const CampaignLocator& locator, std::optional<bool> noShowCrowns) {
    Json payload{{"campaignLocator", locator.toJson()}};
    if (noShowCrowns) {
        payload["noShowCrowns"] = *noShowCrowns;
    }
    return make("gameInPlay/gameStarted", payload);
}

StoreAction setFocussedMenuItemId(std::optional<std::string> focussedItemId, bool scrollableSelection) {
    Json payload{{"scrollableSelection", scrollableSelection}};
    payload["focussedItemId"] = focussedItemId ? Json(*focussedItemId) : Json(nullptr);
    return make("gameMenus/setFocussedMenuItemId", payload);
}

StoreAction gameEndedMenusOpened(bool offerReincarnation, std::optional<bool> scoreAlreadyShown) {
    Json payload{{"offerReincarnation", offerReincarnation}};
    if (scoreAlreadyShown) {
        payload["scoreAlreadyShown"] = *scoreAlreadyShown;
    }
    return make("gameMenus/gameEndedMenusOpened", payload);
}

} // namespace tw::store::actions
