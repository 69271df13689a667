// The input assignment record and its JSON form as stored in the settings.
#include "engine/input/input_assignment.h"

#include <stdexcept>

namespace tw {

namespace {

// Converts an InputAssignment to JSON and back, checking what it reads. Writing visits every
// action and axis list, while reading starts from an empty assignment and fills in just the lists
// present. The helpers carry a path such as "presses.jump.keys" down to each check, so an
// exception names the value that failed. One axis name table serves both directions, which keeps
// the written and the accepted names the same.
constexpr std::array<std::pair<InputAxis, const char*>, 4> axisNames{{
    {InputAxis::x, "x"},
    {InputAxis::y, "y"},
    {InputAxis::xLook, "xLook"},
    {InputAxis::yLook, "yLook"},
}};

// Hands back its argument, so a check can wrap an expression in place.
const Json& objectAt(const Json& json, const std::string& path) {
    if (!json.is_object()) {
        throw std::runtime_error(path + " is not an object");
    }
    return json;
}

std::vector<int> indexList(const Json& json, const std::string& path) {
    if (!json.is_array()) {
        throw std::runtime_error(path + " is not a list");
    }
    std::vector<int> indexes;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& value = json[i];
        // The range is tested as long long before the value is narrowed to int. Accepted indexes
        // are 0 to 65535; 1.0 fails because it is not stored as an integer, and -1 in third place
        // under axes.x reports "axes.x[2] is not an input index".
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 0xFFFF) {
            throw std::runtime_error(path + "[" + std::to_string(i) + "] is not an input index");
        }
        indexes.push_back(value.get<int>());
    }
    return indexes;
}

std::vector<std::string> keyList(const Json& json, const std::string& path) {
    if (!json.is_array()) {
        throw std::runtime_error(path + " is not a list");
    }
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_string()) {
            throw std::runtime_error(path + "[" + std::to_string(i) + "] is not a key name");
        }
        keys.push_back(json[i].get<std::string>());
    }
    return keys;
}

} // namespace

namespace {

// Assignment is deduced as const or non-const, so both axisList overloads share this switch and
// each gets a reference of matching constness.
template <typename Assignment> auto& axisListOf(Assignment& assignment, InputAxis axis) {
    switch (axis) {
    case InputAxis::x:
        return assignment.axes.x;
    case InputAxis::y:
        return assignment.axes.y;
    case InputAxis::xLook:
        return assignment.axes.xLook;
    case InputAxis::yLook:
        return assignment.axes.yLook;
    }
    return assignment.axes.x;
}

} // namespace

std::vector<int>& InputAssignment::axisList(InputAxis axis) {
    return axisListOf(*this, axis);
}

const std::vector<int>& InputAssignment::axisList(InputAxis axis) const {
    return axisListOf(*this, axis);
}

Json inputAssignmentToJson(const InputAssignment& assignment) {
    Json presses = Json::object();
    // Actions without any input are written too, with empty lists.
    for (InputAction action : allInputActions) {
        const InputPresses& entry = assignment.pressesOf(action);
        presses[std::string(inputActionName(action))] = {{"keys", entry.keys},
                                                         {"gamepadButtons", entry.gamepadButtons}};
    }
    Json axes = Json::object();
    for (const auto& [axis, name] : axisNames) {
        axes[name] = assignment.axisList(axis);
    }
    return {{"presses", presses}, {"axes", axes}, {"radialAxes", {{"xy", assignment.radialAxes.xy}}}};
}

InputAssignment inputAssignmentFromJson(const Json& json) {
    InputAssignment assignment;
    objectAt(json, "inputAssignment");
    if (json.contains("presses")) {
        for (const auto& [name, entry] : objectAt(json["presses"], "presses").items()) {
            const std::string path = "presses." + name;
            const auto action = parseInputAction(name);
            // An unknown action name rejects the whole assignment, whereas unknown members beside
            // "keys" or under "axes" are ignored.
            if (!action) {
                throw std::runtime_error(path + ": unknown input action");
            }
            objectAt(entry, path);
            InputPresses& presses = assignment.pressesOf(*action);
            if (entry.contains("keys")) {
                presses.keys = keyList(entry["keys"], path + ".keys");
            }
            if (entry.contains("gamepadButtons")) {
                presses.gamepadButtons = indexList(entry["gamepadButtons"], path + ".gamepadButtons");
            }
        }
    }
    if (json.contains("axes")) {
        const Json& axes = objectAt(json["axes"], "axes");
        for (const auto& [axis, name] : axisNames) {
            if (axes.contains(name)) {
                // The lists are replaced one at a time, but a later failure leaves no half-read
                // result, since the assignment is local until it is returned.
                assignment.axisList(axis) = indexList(axes[name], std::string("axes.") + name);
            }
        }
    }
    if (json.contains("radialAxes")) {
        const Json& radial = objectAt(json["radialAxes"], "radialAxes");
        if (radial.contains("xy")) {
            assignment.radialAxes.xy = indexList(radial["xy"], "radialAxes.xy");
        }
    }
    return assignment;
}

} // namespace tw
