// Reading the settings the windowed game uses from the store, with this run's own options on top.
#include "app/play_settings.h"

#include "app/store_game_events.h"

namespace tw::app {

namespace {

// A value of the wrong type counts as absent: `get` throws, for instance on text where `gameSpeed`
// needs a number, and the fallback is returned. One bad stored value so cannot stop the other
// settings from being read.
template <class T> T settingOr(const Json& value, T fallback) {
    try {
        return value.is_null() ? fallback : value.get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

} // namespace

// Starts from a default `PlaySettings`, so a field that is not assigned below keeps its default.
// The device type and the cheats switch are taken from `state` directly, so `runSettings` cannot
// override those two.
PlaySettings playSettingsFrom(const store::RootState& state, const Json& runSettings) {
    const auto read = [&](std::string_view path) { return effectiveSetting(state, runSettings, path); };
    PlaySettings settings;
    settings.gameSpeed = settingOr(read("gameSpeed"), defaultGameSpeed);
    settings.emulatedResolution = settingOr<std::string>(read("displaySettings.emulatedResolution"), "");
    // An unknown name becomes empty, which stands for the device's default, so later code meets
    // only a known name or none.
    if (!render::findEmulatedResolution(settings.emulatedResolution)) {
        settings.emulatedResolution.clear();
    }
    const Json sprites = read("displaySettings.sprites");
    // A value that is no object leaves the default sprite option whole; an object without a usable
    // name still has its `uncolourised` flag read.
    if (sprites.is_object()) {
        settings.spriteOption = {settingOr<std::string>(sprites.value("name", Json()), "Cubewright"),
                                 sprites.value("uncolourised", false) == true};
    }
    // Comparing with `true` needs no type check: null, the number 1 and the text "true" all give
    // false.
    settings.crtFilter = read("displaySettings.crtFilter") == true;
    settings.onScreenControls = read("onScreenControls") == true;
    settings.showFps = read("showFps") == true;
    settings.deviceType = store::layoutDeviceType(state.deviceType);
    const RoomEntrySettings entry = roomEntrySettingsFrom(state, runSettings);
    settings.soundMuted = entry.soundMuted;
    settings.roomEntryTunes = entry.roomEntryTunes;
    settings.noFootsteps = read("soundSettings.noFootsteps") == true;
    try {
        const Json assignment = read("inputAssignment");
        settings.input.assignment = inputAssignmentFromJson(assignment);
    } catch (const std::exception&) {
        // A stored assignment that cannot be read leaves the keys usable: the default one is in force.
        settings.input.assignment = defaultInputAssignment();
    }
    settings.input.directionMode = parseInputDirectionMode(settingOr<std::string>(read("inputDirectionMode"), ""))
                                       .value_or(InputDirectionMode::eightWay);
    settings.input.directionsRelativeTo =
        parseDirectionsRelativeTo(settingOr<std::string>(read("directionsRelativeTo"), ""))
            .value_or(DirectionsRelativeTo::mixed);
    if (state.debug.cheatsOn) {
        const Json types = read("displaySettings.showBoundingBoxTypes");
        if (types.is_array()) {
            // Entries that are not text are skipped, because `get` would throw on them and nothing
            // here catches it.
            for (const Json& type : types) {
                if (type.is_string()) {
                    settings.debug.boundingBoxTypes.push_back(type.get<std::string>());
                }
            }
        }
        settings.debug.roomScrollBounds = read("displaySettings.showRoomScrollBounds") == true;
        settings.debug.subRooms = read("displaySettings.showSubrooms") == true;
        settings.debug.shadowMasks = read("displaySettings.showShadowMasks") == true;
    }
    return settings;
}

} // namespace tw::app
