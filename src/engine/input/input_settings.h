// The user settings the tracker reads: the input assignment, the direction mode and what directions are
// relative to.
#pragma once

#include "engine/input/input_assignment.h"
#include "engine/input/input_presets.h"

#include <optional>
#include <string_view>

namespace tw {

/// "4-way", "8-way" or "analogue".
enum class InputDirectionMode { fourWay, eightWay, analogue };

/// "world", "screen" or "mixed" (analogue sticks relative to the screen, digital inputs to the world).
enum class DirectionsRelativeTo { world, screen, mixed };

std::string_view inputDirectionModeName(InputDirectionMode mode);
std::optional<InputDirectionMode> parseInputDirectionMode(std::string_view name);
std::string_view directionsRelativeToName(DirectionsRelativeTo relativeTo);
std::optional<DirectionsRelativeTo> parseDirectionsRelativeTo(std::string_view name);

struct InputSettings {
    InputAssignment assignment = defaultInputAssignment();
    InputDirectionMode directionMode = InputDirectionMode::eightWay;
    DirectionsRelativeTo directionsRelativeTo = DirectionsRelativeTo::mixed;
};

} // namespace tw
