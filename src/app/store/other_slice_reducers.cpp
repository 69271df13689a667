// Reducers of the small slices (upscale, assetsLoading, spritesheetOverride, debug) and of `global/clearAllData`.
#include "app/store/slice_reducers.h"

#include <stdexcept>

namespace tw::store {

namespace {

// Applies the actions of the small slices, and two that reach further: Rehydrate puts stored
// members back into a slice, and ClearAllData replaces the whole state. reduceOtherSlices picks
// the handler by payload type and edits the state it is given. Failures are reported by throwing,
// which is harmless to the store because reduce() works on a copy.
void upscaleToWindow(RootState& state, const actions::UpscaleToWindow& action) {
    // Computed in full from the action, with nothing carried over from the previous upscale.
    const render::Upscale upscale =
        render::computeUpscale({action.renderAreaSize, action.emulatedResolutionName, action.devicePixelRatio,
                                action.deviceType, action.maximumCanvasUpscale});
    if (upscale != state.upscale.upscale) {
        state.upscale.upscale = upscale;
    }
}

/// {slice, members}: the members read back from storage replace the slice's members of the same names.
void rehydrate(RootState& state, const actions::Rehydrate& action) {
    const std::string& slice = action.slice;
    const Json& members = action.members;
    if (slice == "userSettings") {
        // A member that is absent or not an object is skipped, and the slice keeps its current
        // value. The other branches guard their object members in the same way.
        if (members.contains("userSettings") && members["userSettings"].is_object()) {
            state.userSettings.userSettings = members["userSettings"];
        }
    } else if (slice == "savedGames") {
        if (members.contains("saves") && members["saves"].is_object()) {
            // Cleared first, so the stored saves replace the current ones instead of merging with
            // them.
            state.savedGames.saves.clear();
            for (const auto& [key, save] : members["saves"].items()) {
                // Each save is held as shared, immutable JSON: copying the root state for every
                // action then copies pointers, not whole saves.
                state.savedGames.saves[key] = std::make_shared<const Json>(save);
            }
        }
        // An absent member keeps the current locator, while an explicit null clears it.
        if (members.contains("lastSavedCampaignLocator")) {
            const Json& last = members["lastSavedCampaignLocator"];
            state.savedGames.lastSavedCampaignLocator =
                last.is_null() ? std::nullopt : std::optional(CampaignLocator::fromJson(last));
        }
    } else if (slice == "spritesheetOverride") {
        if (members.contains("overrides") && members["overrides"].is_object()) {
            state.spritesheetOverride.overrides.clear();
            for (const auto& [name, dataUrl] : members["overrides"].items()) {
                // get throws when the stored value is not a string, and the whole action then
                // fails with the store's state unchanged.
                state.spritesheetOverride.overrides[name] = dataUrl.get<std::string>();
            }
        }
    } else {
        // A newly persisted slice needs its own branch above, or its Rehydrate action ends here.
        throw std::runtime_error("the slice \"" + slice + "\" is not persisted");
    }
}

} // namespace

// The environment is used only by ClearAllData. Values derived from it, such as cheatsOn, are
// therefore set again after a clear, while a selected room is not kept.
void reduceOtherSlices(RootState& state, const Action& action, const StoreEnvironment& environment) {
    reduceWith(
        action, [&](const actions::UpscaleToWindow& a) { upscaleToWindow(state, a); },
        [&](const actions::SetSpritesheetOverride& a) {
            state.spritesheetOverride.overrides[a.spriteOptionName] = a.dataUrl;
        },
        [&](const actions::ClearSpritesheetOverride& a) {
            state.spritesheetOverride.overrides.erase(a.spriteOptionName);
        },
        [&](const actions::AssetsLoadingStarted&) { ++state.assetsLoading.count; },
        [&](const actions::AssetsLoadingFinished&) {
            // The floor keeps a finish without a matching start from going negative: 2 becomes 1,
            // but 0 stays 0.
            state.assetsLoading.count = std::max(0, state.assetsLoading.count - 1);
        },
        [&](const actions::RoomSelected& a) { state.debug.selectedRoomId = a.roomId; },
        [&](const actions::ClearAllData&) { state = initialRootState(environment); },
        [&](const actions::Rehydrate& a) { rehydrate(state, a); });
}

} // namespace tw::store
