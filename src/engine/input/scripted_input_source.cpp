// Parsing input scripts and replaying them frame by frame.
#include "engine/input/scripted_input_source.h"

#include "engine/input/input_presets.h"
#include "engine/input/key_names.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tw {

namespace {

std::vector<InputAction> actionList(const Json& step, const char* field, const std::string& where) {
    std::vector<InputAction> actions;
    if (!step.contains(field)) {
        return actions;
    }
    const Json& list = step[field];
    if (!list.is_array()) {
        throw std::runtime_error(where + ": \"" + field + "\" is not a list of action names");
    }
    for (const Json& name : list) {
        if (!name.is_string()) {
            throw std::runtime_error(where + ": \"" + field + "\" holds " + name.dump() + ", not an action name");
        }
        const auto action = parseInputAction(name.get<std::string>());
        if (!action) {
            throw std::runtime_error(where + ": unknown action \"" + name.get<std::string>() + "\" in \"" + field +
                                     "\"");
        }
        actions.push_back(*action);
    }
    return actions;
}

std::string quoted(InputAction action) {
    return "\"" + std::string(inputActionName(action)) + "\"";
}

// A press the script could not make (down twice, up without down, both at once) would be lost silently in
// play; the script is refused instead.
void checkPresses(const InputScriptStep& step, const std::string& where, std::array<bool, inputActionCount>& held) {
    for (InputAction action : step.down) {
        if (std::find(step.up.begin(), step.up.end(), action) != step.up.end()) {
            throw std::runtime_error(where + ": " + quoted(action) + " is both in \"down\" and in \"up\"");
        }
        if (held[actionIndex(action)]) {
            throw std::runtime_error(where + ": \"down\" of " + quoted(action) + ", which is already held");
        }
        held[actionIndex(action)] = true;
    }
    for (InputAction action : step.up) {
        if (!held[actionIndex(action)]) {
            throw std::runtime_error(where + ": \"up\" of " + quoted(action) + ", which is not held");
        }
        held[actionIndex(action)] = false;
    }
}

std::vector<std::string> keyList(const Json& step, const char* field, const std::string& where) {
    std::vector<std::string> keys;
    if (!step.contains(field)) {
        return keys;
    }
    const Json& list = step[field];
    if (!list.is_array()) {
        throw std::runtime_error(where + ": \"" + field + "\" is not a list of key values");
    }
    for (const Json& value : list) {
        if (!value.is_string() || !keyNameOf(value.get<std::string>(), false)) {
            throw std::runtime_error(where + ": \"" + field + "\" holds " + value.dump() +
                                     ", not a key the game knows");
        }
        keys.push_back(*keyNameOf(value.get<std::string>(), false));
    }
    return keys;
}

std::vector<int> buttonList(const Json& step, const char* field, const std::string& where) {
    std::vector<int> buttons;
    if (!step.contains(field)) {
        return buttons;
    }
    const Json& list = step[field];
    if (!list.is_array()) {
        throw std::runtime_error(where + ": \"" + field + "\" is not a list of controller buttons");
    }
    for (const Json& name : list) {
        const auto index = name.is_string() ? standardControllerButton(name.get<std::string>()) : std::nullopt;
        if (!index) {
            throw std::runtime_error(where + ": \"" + field + "\" holds " + name.dump() +
                                     ", not a button of the standard controller map");
        }
        buttons.push_back(*index);
    }
    return buttons;
}

void checkButtons(const InputScriptStep& step, const std::string& where, std::vector<int>& held) {
    for (int button : step.buttonDown) {
        if (std::find(held.begin(), held.end(), button) != held.end()) {
            throw std::runtime_error(where + ": \"buttonDown\" of button " + std::to_string(button) +
                                     ", which is already held");
        }
        held.push_back(button);
    }
    for (int button : step.buttonUp) {
        if (std::find(held.begin(), held.end(), button) == held.end()) {
            throw std::runtime_error(where + ": \"buttonUp\" of button " + std::to_string(button) +
                                     ", which is not held");
        }
        std::erase(held, button);
    }
}

void checkKeys(const InputScriptStep& step, const std::string& where, std::vector<std::string>& held) {
    for (const std::string& key : step.keyDown) {
        if (std::find(held.begin(), held.end(), key) != held.end()) {
            throw std::runtime_error(where + ": \"keyDown\" of \"" + key + "\", which is already held");
        }
        held.push_back(key);
    }
    for (const std::string& key : step.keyUp) {
        if (std::find(held.begin(), held.end(), key) == held.end()) {
            throw std::runtime_error(where + ": \"keyUp\" of \"" + key + "\", which is not held");
        }
        std::erase(held, key);
    }
}

InputScriptStep parseStep(const Json& json, const std::string& where, double previousAtMs) {
    if (!json.is_object()) {
        throw std::runtime_error(where + " is not an object");
    }
    for (const auto& [field, value] : json.items()) {
        static constexpr std::array<std::string_view, 8> fields{"atMs",    "down",  "up",         "tap",
                                                                "keyDown", "keyUp", "buttonDown", "buttonUp"};
        if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
            throw std::runtime_error(where + ": unknown field \"" + field +
                                     "\" (expected atMs, down, up, tap, keyDown, keyUp, buttonDown, buttonUp)");
        }
    }
    if (!json.contains("atMs") || !json["atMs"].is_number()) {
        throw std::runtime_error(where + ": atMs is not a number");
    }
    InputScriptStep step;
    step.atMs = json["atMs"].get<double>();
    if (step.atMs < 0) {
        throw std::runtime_error(where + ": atMs is negative");
    }
    if (step.atMs < previousAtMs) {
        throw std::runtime_error(where + ": atMs " + json["atMs"].dump() + " comes before the previous step's");
    }
    step.down = actionList(json, "down", where);
    step.up = actionList(json, "up", where);
    step.tap = actionList(json, "tap", where);
    step.keyDown = keyList(json, "keyDown", where);
    step.keyUp = keyList(json, "keyUp", where);
    step.buttonDown = buttonList(json, "buttonDown", where);
    step.buttonUp = buttonList(json, "buttonUp", where);
    return step;
}

} // namespace

std::vector<InputScriptStep> parseInputScript(std::string_view jsonText) {
    try {
        const Json document = parseJsonText(jsonText);
        // A route script keeps its steps beside where it starts and what must hold at its end.
        const Json& json = document.is_object() && document.contains("steps") ? document["steps"] : document;
        if (!json.is_array()) {
            throw std::runtime_error("an input script is a list of steps, or an object with a list of \"steps\"");
        }
        std::vector<InputScriptStep> steps;
        std::array<bool, inputActionCount> held{};
        std::vector<std::string> heldKeys;
        std::vector<int> heldButtons;
        double previousAtMs = 0;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string where = "step " + std::to_string(i + 1);
            steps.push_back(parseStep(json[i], where, previousAtMs));
            checkPresses(steps.back(), where, held);
            checkKeys(steps.back(), where, heldKeys);
            checkButtons(steps.back(), where, heldButtons);
            previousAtMs = steps.back().atMs;
        }
        return steps;
    } catch (const std::exception&) {
        throwWithCause("failed to read input script");
    }
}

void ScriptedInputSource::pressButton(RawInput& raw, int button, bool down) {
    // The standard map's 17 buttons and 4 axes, the sticks at rest.
    if (raw.gamepads.empty()) {
        raw.gamepads.resize(1);
    }
    if (!raw.gamepads.front()) {
        raw.gamepads.front() = GamepadState{std::vector<bool>(17, false), std::vector<double>(4, 0.0)};
    }
    raw.gamepads.front()->pressed.at(static_cast<std::size_t>(button)) = down;
}

void ScriptedInputSource::pollInto(RawInput& raw, double atMs) {
    std::array<bool, inputActionCount> wentDown{};
    for (; next_ < steps_.size() && steps_[next_].atMs <= atMs; ++next_) {
        const InputScriptStep& step = steps_[next_];
        for (InputAction action : step.down) {
            held_[actionIndex(action)] = true;
            wentDown[actionIndex(action)] = true;
        }
        for (InputAction action : step.up) {
            held_[actionIndex(action)] = false;
        }
        for (InputAction action : step.tap) {
            wentDown[actionIndex(action)] = true;
        }
        for (const std::string& key : step.keyDown) {
            raw.keys.keyDown(key, false);
        }
        for (const std::string& key : step.keyUp) {
            raw.keys.keyUp(key, false);
        }
        for (const auto& [buttons, down] : {std::pair{&step.buttonDown, true}, std::pair{&step.buttonUp, false}}) {
            for (int button : *buttons) {
                pressButton(raw, button, down);
            }
        }
    }
    for (InputAction action : allInputActions) {
        raw.hud.setPressed(action, held_[actionIndex(action)] || wentDown[actionIndex(action)]);
    }
}

} // namespace tw
