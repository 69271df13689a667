// Reducers of the userSettings slice: setting overrides, cycling choices and key assignment.
#include "app/store/slice_reducers.h"
#include "app/store/user_settings.h"
#include "campaign/item_type.h"
#include "engine/input/input_presets.h"

#include <algorithm>
#include <stdexcept>

namespace tw::store {

namespace {

Json& overrides(RootState& state) {
    return state.userSettings.userSettings;
}

template <class T> T effective(const RootState& state, std::string_view path) {
    return selectUserSetting(state, path).get<T>();
}

void cycleSetting(RootState& state, std::string_view path, const std::vector<std::string>& choices) {
    writeOverride(overrides(state), path, cycleNext(choices, effective<std::string>(state, path)));
}

void setEmulatedResolution(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string_view path = "displaySettings.emulatedResolution";
    if (payloadAbsent(payload)) {
        cycleSetting(state, path, emulatedResolutionNames());
    } else if (payload.is_null()) {
        removeOverride(overrides(state), path);
    } else {
        writeOverride(overrides(state), path, payload);
    }
}

void setGameSpeed(RootState& state, const Json& payload, const StoreEnvironment&) {
    if (payloadAbsent(payload) || payload.is_null()) {
        const std::vector<double> speeds{1, 1.2, 1.5, 2};
        writeOverride(overrides(state), "gameSpeed", cycleNext(speeds, effective<double>(state, "gameSpeed")));
    } else {
        writeOverride(overrides(state), "gameSpeed", payload.get<double>());
    }
}

void nextInputDirectionMode(RootState& state, const Json&, const StoreEnvironment&) {
    cycleSetting(state, "inputDirectionMode", {"4-way", "8-way", "analogue"});
}

void nextRoomEntryTunes(RootState& state, const Json&, const StoreEnvironment&) {
    cycleSetting(state, "soundSettings.roomEntryTunes", {"always", "sparse", "never"});
}

void nextDirectionRelativeTo(RootState& state, const Json&, const StoreEnvironment&) {
    cycleSetting(state, "directionsRelativeTo", {"world", "screen", "mixed"});
}

void setShowBoundingBoxType(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string_view path = "displaySettings.showBoundingBoxTypes";
    const bool value = payload.value("value", false);
    Json types = Json::array();
    if (!payload.contains("itemType")) {
        if (value) {
            for (int i = 0; i < itemTypeCount; ++i) {
                types.push_back(std::string(itemTypeName(static_cast<ItemType>(i))));
            }
        }
    } else {
        types = selectUserSetting(state, path);
        const Json& itemType = payload["itemType"];
        const auto found = std::find(types.begin(), types.end(), itemType);
        if (value && found == types.end()) {
            types.push_back(itemType);
        } else if (!value && found != types.end()) {
            types.erase(found);
        }
    }
    writeOverride(overrides(state), path, types);
}

void setShowShadowMasks(RootState& state, const Json& payload, const StoreEnvironment&) {
    writeOverride(overrides(state), "displaySettings.showShadowMasks", payload.get<bool>());
}

void nextSpritesOption(RootState& state, const Json& payload, const StoreEnvironment&) {
    const bool includeDebug = payload.is_object() && payload.value("includeDebug", false);
    const auto sameOption = [](const Json& a, const Json& b) {
        return a.value("name", "") == b.value("name", "") &&
               a.value("uncolourised", false) == b.value("uncolourised", false);
    };
    writeOverride(
        overrides(state), "displaySettings.sprites",
        cycleNext(spriteOptions(includeDebug), selectUserSetting(state, "displaySettings.sprites"), sameOption));
}

void setSpritesOption(RootState& state, const Json& payload, const StoreEnvironment&) {
    writeOverride(overrides(state), "displaySettings.sprites", payload);
}

void toggleUserSetting(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string path = payload.at("path").get<std::string>();
    if (payload.contains("value") && !payload["value"].is_null()) {
        writeOverride(overrides(state), path, payload["value"]);
        return;
    }
    writeOverride(overrides(state), path, !(selectUserSetting(state, path) == true));
}

void assignInputStart(RootState& state, const Json& payload, const StoreEnvironment&) {
    state.userSettings.assigningInput = AssigningInput{payload.get<std::string>(), {}, {}, {}};
}

bool isMovementAction(const std::string& action) {
    return action == "away" || action == "towards" || action == "left" || action == "right";
}

template <class T> void addOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

void inputAddedDuringAssignment(RootState& state, const Json& payload, const StoreEnvironment&) {
    auto& assigning = state.userSettings.assigningInput;
    if (!assigning) {
        throw std::runtime_error("reducer called while not assigning keys");
    }
    const std::string type = payload.at("type").get<std::string>();
    const Json& input = payload.at("input");
    if (type == "key") {
        addOnce(assigning->keys, input.get<std::string>());
    } else if (type == "gamepadButtons") {
        addOnce(assigning->gamepadButtons, input.get<int>());
    } else if (type == "gamepadAxes") {
        if (isMovementAction(assigning->action)) {
            addOnce(assigning->axes, input.get<int>());
        }
    } else {
        throw std::runtime_error("unknown kind of input \"" + type + "\" added during assignment");
    }
}

void doneAssigningInput(RootState& state, const Json&, const StoreEnvironment&) {
    auto& assigning = state.userSettings.assigningInput;
    if (!assigning) {
        throw std::runtime_error("illegal action for state");
    }
    Json& settings = overrides(state);
    if (!settings.contains("inputAssignment") || settings["inputAssignment"].is_null()) {
        settings["inputAssignment"] = inputAssignmentToJson(defaultInputAssignment());
    }
    const std::size_t count = assigning->keys.size() + assigning->gamepadButtons.size() + assigning->axes.size();
    if (count > 0) {
        Json& assignment = settings["inputAssignment"];
        assignment["presses"][assigning->action] =
            Json{{"keys", assigning->keys}, {"gamepadButtons", assigning->gamepadButtons}};
        if (assigning->action == "left" || assigning->action == "right") {
            assignment["axes"]["x"] = assigning->axes;
        } else if (assigning->action == "towards" || assigning->action == "away") {
            assignment["axes"]["y"] = assigning->axes;
        }
    }
    assigning.reset();
}

void keyAssignmentPresetApplied(RootState& state, const Json& payload, const StoreEnvironment&) {
    const std::string name = payload.get<std::string>();
    const InputPreset* preset = findInputPreset(name);
    if (!preset) {
        throw std::runtime_error("no key assignment preset named \"" + name + "\"");
    }
    overrides(state)["inputAssignment"] = inputAssignmentToJson(preset->assignment);
}

} // namespace

void addUserSettingsReducers(ReducerTable& table) {
    table["userSettings/setEmulatedResolution"] = setEmulatedResolution;
    table["userSettings/setGameSpeed"] = setGameSpeed;
    table["userSettings/nextInputDirectionMode"] = nextInputDirectionMode;
    table["userSettings/nextRoomEntryTunes"] = nextRoomEntryTunes;
    table["userSettings/nextDirectionRelativeTo"] = nextDirectionRelativeTo;
    table["userSettings/setShowBoundingBoxType"] = setShowBoundingBoxType;
    table["userSettings/setShowShadowMasks"] = setShowShadowMasks;
    table["userSettings/nextSpritesOption"] = nextSpritesOption;
    table["userSettings/setSpritesOption"] = setSpritesOption;
    table["userSettings/toggleUserSetting"] = toggleUserSetting;
    table["userSettings/assignInputStart"] = assignInputStart;
    table["userSettings/inputAddedDuringAssignment"] = inputAddedDuringAssignment;
    table["userSettings/doneAssigningInput"] = doneAssigningInput;
    table["userSettings/keyAssignmentPresetApplied"] = keyAssignmentPresetApplied;
}

} // namespace tw::store
