// Reducers of the small slices (upscale, assetsLoading, spritesheetOverride, debug) and of `global/clearAllData`.
#include "app/store/slice_reducers.h"

#include <stdexcept>

namespace tw::store {

namespace {

Xy xyFrom(const Json& json) {
    return Xy{json.at("x").get<double>(), json.at("y").get<double>()};
}

render::DeviceType layoutDeviceNamed(const std::string& name) {
    return name == "mobile"   ? render::DeviceType::mobile
           : name == "tablet" ? render::DeviceType::tablet
                              : render::DeviceType::desktop;
}

void upscaleToWindow(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string resolution = payload.at("emulatedResolutionName").get<std::string>();
    const render::Upscale upscale = render::computeUpscale(
        {xyFrom(payload.at("renderAreaSize")), resolution, payload.value("devicePixelRatio", 1.0),
         layoutDeviceNamed(payload.value("deviceType", "desktop")), payload.value("maximumCanvasUpscale", 8.0)});
    if (upscale != state.upscale.upscale) {
        state.upscale.upscale = upscale;
    }
}

void setSpritesheetOverride(RootState& state, const Json& payload, const StoreEnvironment&) {
    state.spritesheetOverride.overrides[payload.at("spriteOptionName").get<std::string>()] =
        payload.at("dataUrl").get<std::string>();
}

void clearSpritesheetOverride(RootState& state, const Json& payload, const StoreEnvironment&) {
    state.spritesheetOverride.overrides.erase(payload.get<std::string>());
}

void roomSelected(RootState& state, const Json& payload, const StoreEnvironment&) {
    state.debug.selectedRoomId =
        payload.is_null() ? std::nullopt : std::optional<std::string>(payload.get<std::string>());
}

void assetsLoadingStarted(RootState& state, const Json&, const StoreEnvironment&) {
    ++state.assetsLoading.count;
}

void assetsLoadingFinished(RootState& state, const Json&, const StoreEnvironment&) {
    state.assetsLoading.count = std::max(0, state.assetsLoading.count - 1);
}

/// {slice, members}: the members read back from storage replace the slice's members of the same names.
void rehydrate(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string slice = payload.at("slice").get<std::string>();
    const Json& members = payload.at("members");
    if (slice == "userSettings") {
        if (members.contains("userSettings") && members["userSettings"].is_object()) {
            state.userSettings.userSettings = members["userSettings"];
        }
    } else if (slice == "savedGames") {
        if (members.contains("saves") && members["saves"].is_object()) {
            state.savedGames.saves.clear();
            for (const auto& [key, save] : members["saves"].items()) {
                state.savedGames.saves[key] = std::make_shared<const Json>(save);
            }
        }
        if (members.contains("lastSavedCampaignLocator")) {
            const Json& last = members["lastSavedCampaignLocator"];
            state.savedGames.lastSavedCampaignLocator =
                last.is_null() ? std::nullopt : std::optional(CampaignLocator::fromJson(last));
        }
    } else if (slice == "spritesheetOverride") {
        if (members.contains("overrides") && members["overrides"].is_object()) {
            state.spritesheetOverride.overrides.clear();
            for (const auto& [name, dataUrl] : members["overrides"].items()) {
                state.spritesheetOverride.overrides[name] = dataUrl.get<std::string>();
            }
        }
    } else {
        throw std::runtime_error("the slice \"" + slice + "\" is not persisted");
    }
}

void clearAllData(RootState& state, const Json&, const StoreEnvironment& environment) {
    state = initialRootState(environment);
}

} // namespace

void addOtherSliceReducers(ReducerTable& table) {
    table["upscale/upscaleToWindow"] = upscaleToWindow;
    table["spritesheetOverride/setSpritesheetOverride"] = setSpritesheetOverride;
    table["spritesheetOverride/clearSpritesheetOverride"] = clearSpritesheetOverride;
    table["assetsLoading/assetsLoadingStarted"] = assetsLoadingStarted;
    table["assetsLoading/assetsLoadingFinished"] = assetsLoadingFinished;
    table["debug/roomSelected"] = roomSelected;
    table["global/clearAllData"] = clearAllData;
    table["persist/rehydrate"] = rehydrate;
}

} // namespace tw::store
