// Fuzzes the values kept in storage: any text as a stored slice (the first byte picks which) must be refused as
// unreadable, or be restored into the store so that the start-up game selection, the settings the game and the
// dialogs read, every settings action and storing the slice again all work. Anything that throws after the
// restore means a damaged stored value would stop the program from starting or leave a dialog it cannot draw.
#include "app/menus/dialog_context.h"
#include "app/play_settings.h"
#include "app/saved_games/restored_fit.h"
#include "app/store/actions.h"
#include "app/store/boot.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

using namespace tw;

const char* const settingsDialogs[] = {"mainMenu",           "options",        "sound",       "displayOptions",
                                       "emulatedResolution", "controlOptions", "inputPreset", "hold"};

void buildSettingsDialogs(store::Store& store) {
    menus::DialogLocal local;
    menus::MenuServices services;
    for (const char* menuId : settingsDialogs) {
        const store::OpenMenu menu{menuId};
        menus::buildDialog({store.getState(), store, menu, ui::Theme::colourised, false, false, local, services});
    }
}

void applyEverySettingsAction(store::Store& store) {
    store.dispatch(store::actions::setEmulatedResolution());
    store.dispatch(store::actions::setGameSpeed());
    store.dispatch(store::actions::nextInputDirectionMode());
    store.dispatch(store::actions::nextRoomEntryTunes());
    store.dispatch(store::actions::nextDirectionRelativeTo());
    store.dispatch(store::actions::setShowBoundingBoxType("player", true));
    store.dispatch(store::actions::nextSpritesOption(true));
    store.dispatch(store::actions::toggleUserSetting("showFps"));
    store.dispatch(store::actions::toggleUserSetting("soundSettings.mute"));
    store.dispatch(store::actions::assignInputStart("jump"));
    store.dispatch(store::actions::keyAddedDuringAssignment("KeyJ"));
    store.dispatch(store::actions::doneAssigningInput());
}

/// The slice as the store would store it again, read back and restored into a fresh store: it must come back.
void storeAgain(app::PersistedSlice slice, const Json& members) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [name, member] : members.items()) {
        texts[name] = member.dump();
    }
    const Json again = app::decodeStoredSlice(slice, app::encodeStoredSlice(slice, texts));
    std::vector<std::string> notFitting;
    app::fitRestoredMembers(slice, again, store::DeviceType::desktop, notFitting);
    if (!notFitting.empty()) {
        std::cerr << "a restored slice stored again no longer fits at " << notFitting.front() << "\n";
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto slice = app::persistedSlices[data[0] % app::persistedSlices.size()];
    const std::string_view stored(reinterpret_cast<const char*>(data + 1), size - 1);
    Json members;
    try {
        members = app::decodeStoredSlice(slice, stored);
    } catch (const std::exception&) {
        return 0; // Unreadable values are set aside by the restore, which starts the slice afresh.
    }
    std::vector<std::string> notFitting;
    members = app::fitRestoredMembers(slice, std::move(members), store::DeviceType::desktop, notFitting);
    try {
        storeAgain(slice, members);
        store::StoreEnvironment environment;
        auto store = store::createStore(environment);
        store->dispatch(
            store::actions::rehydrate(std::string(app::persistedSliceInfo(slice).name), std::move(members)));
        std::ostringstream log;
        store::selectStartupGame(*store, log);
        app::playSettingsFrom(store->getState(), Json::object());
        store::selectTotalUpscale(store->getState());
        store::selectBoundingBoxTypesShown(store->getState());
        store::selectCurrentPresetName(store->getState());
        buildSettingsDialogs(*store);
        applyEverySettingsAction(*store);
        buildSettingsDialogs(*store);
    } catch (const std::exception& error) {
        std::cerr << "a restored value that fits failed: " << error.what() << "\n";
        std::abort();
    }
    return 0;
}
