// The initial root state and reduce(): every slice's reducers applied to a copy of the state.
#include "app/store/slice_reducers.h"
#include "app/store/user_settings.h"

namespace tw::store {

// Builds the starting state from the environment, and each later state by running five slice
// reducers in turn over one copy. Because they share that copy, a later reducer sees what an
// earlier one changed. If one throws, the copy is dropped and the caller's state is untouched.
render::Upscale initialUpscale(const StoreEnvironment& environment, const Json& displayOverrides) {
    // selectUserSetting needs a whole root state, so a temporary one carries just the device type
    // and the overrides.
    RootState settingsOnly;
    settingsOnly.deviceType = environment.deviceType;
    settingsOnly.userSettings.userSettings["displaySettings"] = displayOverrides;
    // A server ignores the environment's window and pixel ratio and uses 256 x 192 at ratio 1.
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

RootState reduce(const RootState& state, const Action& action, const StoreEnvironment& environment) {
    RootState next = state;
    reduceUserSettings(next, action);
    reduceGameMenus(next, action);
    reduceGameInPlay(next, action);
    // ClearAllData replaces all of next here, so anything the three reducers above did for that
    // action would be lost.
    reduceOtherSlices(next, action, environment);
    reduceQueryCaches(next, action);
    return next;
}

} // namespace tw::store
