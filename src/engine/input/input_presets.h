// The key assignment presets, built by layering keyboard and controller layers; "Default" is the one in force
// while the player has changed nothing.
#pragma once

#include "engine/input/input_assignment.h"

#include <optional>
#include <span>
#include <string_view>

namespace tw {

struct InputPreset {
    std::string_view name;
    std::string_view description;
    InputAssignment assignment;
};

/// The seven presets in their fixed order, built once.
std::span<const InputPreset> inputPresets();

const InputPreset* findInputPreset(std::string_view name);

/// The "Default" preset's assignment.
const InputAssignment& defaultInputAssignment();

/// The name of the first preset whose assignment equals `assignment`, none for a custom assignment.
std::optional<std::string_view> matchingPresetName(const InputAssignment& assignment);

/// The index of a button of the standard controller map by its name ("a", "start", "dPadUp"...), none for a name
/// it lacks.
std::optional<int> standardControllerButton(std::string_view name);
/// The name of a button of the standard controller map, none for an index it lacks.
std::optional<std::string_view> standardControllerButtonName(int index);

/// Builds an assignment from layers, a later layer winning: an input that a later layer uses for any action is
/// dropped from every action of the earlier layers, and each list holds the later layer's inputs first.
InputAssignment layerInputAssignments(std::span<const InputAssignment> layers);

} // namespace tw
