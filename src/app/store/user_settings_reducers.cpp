// Reducers of the userSettings slice: setting overrides, cycling choices and key assignment.
#include "app/store/slice_reducers.h"
#include "app/store/user_settings.h"
#include "campaign/item_type.h"
#include "engine/input/input_presets.h"

#include <algorithm>
#include <stdexcept>

namespace tw::store {

namespace {

// Returns a reference into the state, so writes through it change the slice directly.
Json& overrides(RootState& state) {
    return state.userSettings.userSettings;
}

// Reads override or default; get throws when the value found is not of type T.
template <class T> T effective(const RootState& state, std::string_view path) {
    return selectUserSetting(state, path).get<T>();
}

// Steps from the effective value, so without an override the cycle starts at the default. The
// outcome is stored as an override even if it equals the default.
void cycleSetting(RootState& state, std::string_view path, const std::vector<std::string>& choices) {
    writeOverride(overrides(state), path, cycleNext(choices, effective<std::string>(state, path)));
}

void setEmulatedResolution(RootState& state, const actions::SetEmulatedResolution& action) {
    const std::string_view path = "displaySettings.emulatedResolution";
    switch (action.change) {
    case actions::SetEmulatedResolution::Change::cycle:
        cycleSetting(state, path, emulatedResolutionNames());
        break;
    case actions::SetEmulatedResolution::Change::remove:
        // Removing differs from setting the default's name: afterwards the setting follows the
        // default for the device type again.
        removeOverride(overrides(state), path);
        break;
    case actions::SetEmulatedResolution::Change::set:
        writeOverride(overrides(state), path, action.name);
        break;
    }
}

void setGameSpeed(RootState& state, const actions::SetGameSpeed& action) {
    // A speed given in the action is stored as it is, also when it is not among the cycled ones.
    if (action.speed) {
        writeOverride(overrides(state), "gameSpeed", *action.speed);
        return;
    }
    // The default of 1.2 is one of the entries, so cycling from untouched settings starts inside
    // the list.
    const std::vector<double> speeds{1, 1.2, 1.5, 2};
    writeOverride(overrides(state), "gameSpeed", cycleNext(speeds, effective<double>(state, "gameSpeed")));
}

// Without an item type the action speaks for the whole list: true selects every type and false
// empties it. With one, only that type is added or taken out. Either way the full array is written
// as the override.
void setShowBoundingBoxType(RootState& state, const actions::SetShowBoundingBoxType& action) {
    const std::string_view path = "displaySettings.showBoundingBoxTypes";
    Json types = Json::array();
    if (!action.itemType) {
        if (action.value) {
            // Casting the counter needs the ItemType values to run from 0 to itemTypeCount - 1
            // without gaps.
            for (int i = 0; i < itemTypeCount; ++i) {
                types.push_back(std::string(itemTypeName(static_cast<ItemType>(i))));
            }
        }
    } else {
        // Starts from a copy of the effective list, so the other selected types survive the write.
        types = selectUserSetting(state, path);
        const Json itemType = *action.itemType;
        const auto found = std::find(types.begin(), types.end(), itemType);
        // Adding a type already listed, or removing one that is not, leaves the list as it was, so
        // no duplicates arise.
        if (action.value && found == types.end()) {
            types.push_back(itemType);
        } else if (!action.value && found != types.end()) {
            types.erase(found);
        }
    }
    writeOverride(overrides(state), path, types);
}

void nextSpritesOption(RootState& state, const actions::NextSpritesOption& action) {
    // Compares just the two identifying members, with defaults for missing ones: {"name":
    // "Quince"} matches {"name": "Quince", "uncolourised": false}.
    const auto sameOption = [](const Json& a, const Json& b) {
        return a.value("name", "") == b.value("name", "") &&
               a.value("uncolourised", false) == b.value("uncolourised", false);
    };
    writeOverride(
        overrides(state), "displaySettings.sprites",
        cycleNext(spriteOptions(action.includeDebug), selectUserSetting(state, "displaySettings.sprites"), sameOption));
}

void toggleUserSetting(RootState& state, const actions::ToggleUserSetting& action) {
    if (action.value) {
        writeOverride(overrides(state), action.path, *action.value);
        return;
    }
    // Anything but true counts as off, including a setting found nowhere, so the first toggle of
    // such a setting stores true.
    writeOverride(overrides(state), action.path, !(selectUserSetting(state, action.path) == true));
}

bool isMovementAction(const std::string& action) {
    return action == "away" || action == "towards" || action == "left" || action == "right";
}

// Keeps the order in which inputs arrived and ignores repeats, such as the same key pressed twice
// during one assignment.
template <class T> void addOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

// Collects inputs in assigningInput only; the stored assignment does not change until
// doneAssigningInput. An AssignInputStart must have come first, otherwise this throws.
void inputAddedDuringAssignment(RootState& state, const actions::InputAddedDuringAssignment& action) {
    auto& assigning = state.userSettings.assigningInput;
    if (!assigning) {
        throw std::runtime_error("reducer called while not assigning keys");
    }
    switch (action.kind) {
    case actions::InputAddedDuringAssignment::Kind::key:
        addOnce(assigning->keys, action.key);
        break;
    case actions::InputAddedDuringAssignment::Kind::gamepadButton:
        addOnce(assigning->gamepadButtons, action.index);
        break;
    case actions::InputAddedDuringAssignment::Kind::gamepadAxis:
        // Axes are stored per direction pair, so an axis moved while assigning a non-movement
        // action is dropped without an error.
        if (isMovementAction(assigning->action)) {
            addOnce(assigning->axes, action.index);
        }
        break;
    }
}

void doneAssigningInput(RootState& state) {
    auto& assigning = state.userSettings.assigningInput;
    if (!assigning) {
        throw std::runtime_error("illegal action for state");
    }
    Json& settings = overrides(state);
    // The override must hold a complete assignment, because selectUserSetting does not merge
    // defaults under it: a lone action would hide the others from whoever reads "inputAssignment"
    // whole. This runs before the count test, so finishing with no input still stores the
    // defaults.
    if (!settings.contains("inputAssignment") || settings["inputAssignment"].is_null()) {
        settings["inputAssignment"] = inputAssignmentToJson(defaultInputAssignment());
    }
    const std::size_t count = assigning->keys.size() + assigning->gamepadButtons.size() + assigning->axes.size();
    // With nothing collected the action keeps its earlier inputs.
    if (count > 0) {
        Json& assignment = settings["inputAssignment"];
        // Replaces the action's keys and buttons rather than adding to them.
        assignment["presses"][assigning->action] =
            Json{{"keys", assigning->keys}, {"gamepadButtons", assigning->gamepadButtons}};
        // Left and right share the x list, and towards and away the y list, so assigning one
        // direction sets the axes for its opposite too.
        if (assigning->action == "left" || assigning->action == "right") {
            assignment["axes"]["x"] = assigning->axes;
        } else if (assigning->action == "towards" || assigning->action == "away") {
            assignment["axes"]["y"] = assigning->axes;
        }
    }
    // Ends the assignment; further inputs throw until a new one starts.
    assigning.reset();
}

void keyAssignmentPresetApplied(RootState& state, const actions::KeyAssignmentPresetApplied& action) {
    // The lookup comes first, so an unknown name throws before any setting changes. A known preset
    // replaces the whole assignment, including actions the player assigned one by one.
    const InputPreset* preset = findInputPreset(action.presetName);
    if (!preset) {
        throw std::runtime_error("no key assignment preset named \"" + action.presetName + "\"");
    }
    overrides(state)["inputAssignment"] = inputAssignmentToJson(preset->assignment);
}

} // namespace

void reduceUserSettings(RootState& state, const Action& action) {
    reduceWith(
        action, [&](const actions::SetEmulatedResolution& a) { setEmulatedResolution(state, a); },
        [&](const actions::SetGameSpeed& a) { setGameSpeed(state, a); },
        [&](const actions::NextInputDirectionMode&) {
            cycleSetting(state, "inputDirectionMode", {"4-way", "8-way", "analogue"});
        },
        [&](const actions::NextRoomEntryTunes&) {
            // roomEntrySettingsFrom parses the stored name for the engine, so these spellings must
            // stay ones it can parse.
            cycleSetting(state, "soundSettings.roomEntryTunes", {"always", "sparse", "never"});
        },
        [&](const actions::NextDirectionRelativeTo&) {
            cycleSetting(state, "directionsRelativeTo", {"world", "screen", "mixed"});
        },
        [&](const actions::SetShowBoundingBoxType& a) { setShowBoundingBoxType(state, a); },
        [&](const actions::SetShowShadowMasks& a) {
            writeOverride(overrides(state), "displaySettings.showShadowMasks", a.value);
        },
        [&](const actions::NextSpritesOption& a) { nextSpritesOption(state, a); },
        [&](const actions::SetSpritesOption& a) {
            // Writes both members as one object, so a name is never paired with the uncolourised
            // flag of an earlier choice.
            writeOverride(overrides(state), "displaySettings.sprites",
                          Json{{"name", a.name}, {"uncolourised", a.uncolourised}});
        },
        [&](const actions::ToggleUserSetting& a) { toggleUserSetting(state, a); },
        [&](const actions::AssignInputStart& a) {
            // Starts with empty lists and discards any assignment still in progress.
            state.userSettings.assigningInput = AssigningInput{a.action, {}, {}, {}};
        },
        [&](const actions::InputAddedDuringAssignment& a) { inputAddedDuringAssignment(state, a); },
        [&](const actions::DoneAssigningInput&) { doneAssigningInput(state); },
        [&](const actions::KeyAssignmentPresetApplied& a) { keyAssignmentPresetApplied(state, a); });
}

} // namespace tw::store
