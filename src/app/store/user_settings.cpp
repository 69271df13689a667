// Default settings and the dotted-path walk over overrides and defaults.
#include "app/store/user_settings.h"

#include "engine/input/input_presets.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::store {

namespace {

// "a.b" gives {"a", "b"}, and a path without a dot gives itself as one part. The result is never
// empty, which removeOverride needs for its size and back() arithmetic.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

/// Null for a member missing on the way.
Json walk(const Json& record, const std::vector<std::string>& parts) {
    // Moves a pointer down the record, so only the value finally returned is copied.
    const Json* at = &record;
    for (const auto& part : parts) {
        if (at->is_null()) {
            return nullptr;
        }
        // A missing or null member ends the walk quietly, but a path that goes on below a plain
        // value is an error: "gameSpeed.x" throws when gameSpeed is 1.2.
        if (!at->is_object()) {
            throw std::runtime_error("\"" + part + "\" read from " + at->dump() + ", which is not a record");
        }
        const auto found = at->find(part);
        if (found == at->end()) {
            return nullptr;
        }
        at = &*found;
    }
    return *at;
}

} // namespace

Json defaultUserSettings(DeviceType deviceType) {
    // Only mobile gets the handheld resolution, while tablets share the on-screen controls with it
    // and keep zxSpectrum.
    const bool handheld = deviceType == DeviceType::mobile;
    const bool touch = deviceType == DeviceType::mobile || deviceType == DeviceType::tablet;
    return Json{{"inputAssignment", inputAssignmentToJson(defaultInputAssignment())},
                {"pokesEnabled", {{"infiniteLives", false}, {"infiniteDoughnuts", false}}},
                {"displaySettings",
                 {{"showBoundingBoxTypes", Json::array()},
                  {"showRoomScrollBounds", false},
                  {"showShadowMasks", false},
                  {"showSubrooms", false},
                  {"crtFilter", false},
                  {"emulatedResolution", handheld ? "handheld" : "zxSpectrum"},
                  {"sprites", {{"name", "Cubewright"}, {"uncolourised", false}}}}},
                {"gameSpeed", 1.2},
                {"showFps", false},
                {"onScreenControls", touch},
                {"inputDirectionMode", "8-way"},
                {"directionsRelativeTo", "mixed"},
                {"soundSettings", {{"mute", false}, {"roomEntryTunes", "sparse"}, {"noFootsteps", false}}}};
}

Json selectUserSetting(const RootState& state, std::string_view path) {
    try {
        const auto parts = splitPath(path);
        // An override that is not null is returned as it stands, with no defaults merged into it.
        // Asking for the group "soundSettings" while its override is {} therefore gives {}, while
        // "soundSettings.mute" falls through to the default.
        Json value = walk(state.userSettings.userSettings, parts);
        if (value.is_null()) {
            // The defaults are built once per device type: the main loop reads settings every frame.
            static const Json defaults[] = {
                defaultUserSettings(DeviceType::desktop), defaultUserSettings(DeviceType::tablet),
                defaultUserSettings(DeviceType::mobile), defaultUserSettings(DeviceType::server)};
            // The enumerator's value is the index, so the array above must list the device types
            // in the order DeviceType declares them.
            value = walk(defaults[static_cast<int>(state.deviceType)], parts);
        }
        return value;
    } catch (const std::exception&) {
        // Thrown from inside the handler, while the first exception is still current and can be
        // kept as the cause.
        throwWithCause("error getting user setting " + std::string(path) + " while settings are " +
                       state.toJson()["userSettings"].dump());
    }
}

Json overrideAt(const Json& overrides, std::string_view path) {
    return walk(overrides, splitPath(path));
}

void writeOverride(Json& overrides, std::string_view path, Json value) {
    Json* at = &overrides;
    for (const auto& part : splitPath(path)) {
        // Whatever stands in the way of the path, a null or a plain value, is replaced by an
        // object. Writing true at "soundSettings.mute" into {} gives {"soundSettings": {"mute":
        // true}}.
        if (!at->is_object()) {
            *at = Json::object();
        }
        // A missing member is created as null here, and the next round turns it into an object if
        // the path goes on.
        at = &(*at)[part];
    }
    *at = std::move(value);
}

void removeOverride(Json& overrides, std::string_view path) {
    const auto parts = splitPath(path);
    Json* at = &overrides;
    // Stops one part short, at the object that holds the last member. The contains test comes
    // before the subscript, which would otherwise create the missing member. Objects left empty by
    // the removal stay.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!at->is_object() || !at->contains(parts[i])) {
            return;
        }
        at = &(*at)[parts[i]];
    }
    if (at->is_object()) {
        at->erase(parts.back());
    }
}

const std::vector<std::string>& emulatedResolutionNames() {
    static const std::vector<std::string> names{"amigaHiResPal", "classicMac", "amigaLowResPal", "zxSpectrum",
                                                "handheld"};
    return names;
}

std::vector<Json> spriteOptions(bool includeDebug) {
    // Two options share a name, so an option is identified by its name and uncolourised together.
    std::vector<Json> options{Json{{"name", "Cubewright"}, {"uncolourised", false}},
                              Json{{"name", "Cubewright"}, {"uncolourised", true}},
                              Json{{"name", "Quince"}, {"uncolourised", false}}};
    if (includeDebug) {
        options.push_back(Json{{"name", "Debug"}, {"uncolourised", false}});
    }
    return options;
}

} // namespace tw::store
