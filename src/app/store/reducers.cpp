// The initial root state and reduce(): the action's slice reducer, if any, applied to a copy of the state.
#include "app/store/slice_reducers.h"
#include "app/store/user_settings.h"

namespace tw::store {

namespace {

const ReducerTable& reducerTable() {
    static const ReducerTable table = [] {
        ReducerTable made;
        addUserSettingsReducers(made);
        addGameMenusReducers(made);
        addGameInPlayReducers(made);
        addOtherSliceReducers(made);
        addQueryCacheReducers(made);
        return made;
    }();
    return table;
}

} // namespace

render::Upscale initialUpscale(const StoreEnvironment& environment, const Json& displayOverrides) {
    RootState settingsOnly;
    settingsOnly.deviceType = environment.deviceType;
    settingsOnly.userSettings.userSettings["displaySettings"] = displayOverrides;
    const bool server = environment.deviceType == DeviceType::server;
    return render::computeUpscale(
        {server ? Xy{256, 192} : environment.windowSize,
         selectUserSetting(settingsOnly, "displaySettings.emulatedResolution").get<std::string>(),
         server ? 1 : environment.devicePixelRatio, layoutDeviceType(environment.deviceType),
         render::maximumCanvasUpscale(overrideAt(displayOverrides, "crtFilter") == true)});
}

RootState initialRootState(const StoreEnvironment& environment) {
    RootState state;
    state.deviceType = environment.deviceType;
    state.upscale.upscale = initialUpscale(environment, Json::object());
    state.debug.cheatsOn = environment.launchParameters.has("cheats");
    return state;
}

RootState reduce(const RootState& state, const StoreAction& action, const StoreEnvironment& environment) {
    const auto& table = reducerTable();
    const auto found = table.find(action.type);
    if (found == table.end()) {
        return state;
    }
    RootState next = state;
    found->second(next, action.payload, environment);
    return next;
}

} // namespace tw::store
