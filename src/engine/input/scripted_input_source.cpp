// Parsing input scripts and replaying them frame by frame.
#include "engine/input/scripted_input_source.h"

#include "engine/input/input_presets.h"
#include "engine/input/key_names.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace tw {

namespace {

// Reads input scripts from JSON, writes them back and replays them as raw input. Parsing turns
// each list entry into a step, checks its fields and time order, and follows what is held from
// step to step, so that a press or release that cannot happen is refused with the step's number.
// Replay walks the steps once, in order: each poll applies those that are due, sending actions to
// the on-screen flags, keys to the live key state and buttons to the controller in the first slot.
// Handled actions are collected aside until the caller takes them.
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
        // Needs its own test, because downs are applied before ups: an action in both lists would
        // otherwise pass as a press and release within one step.
        if (std::find(step.up.begin(), step.up.end(), action) != step.up.end()) {
            throw std::runtime_error(where + ": " + quoted(action) + " is both in \"down\" and in \"up\"");
        }
        // Also catches an action listed twice in the same "down", as the first entry has already
        // marked it held.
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

// A step's list of keys or buttons, each read by `parse`, which answers nothing for one it does not know.
template <class Input>
std::vector<Input> inputList(const Json& step, const char* field, const std::string& where, std::string_view listOf,
                             std::string_view notOne, const std::function<std::optional<Input>(const Json&)>& parse) {
    std::vector<Input> inputs;
    if (!step.contains(field)) {
        return inputs;
    }
    const Json& list = step[field];
    if (!list.is_array()) {
        throw std::runtime_error(where + ": \"" + field + "\" is not a list of " + std::string(listOf));
    }
    for (const Json& value : list) {
        // The parser's empty answer covers both a value of the wrong type and an unknown name, so
        // one message serves for both and quotes the value as it stood in the script.
        const std::optional<Input> input = parse(value);
        if (!input) {
            throw std::runtime_error(where + ": \"" + field + "\" holds " + value.dump() + ", not " +
                                     std::string(notOne));
        }
        inputs.push_back(*input);
    }
    return inputs;
}

std::vector<std::string> keyList(const Json& step, const char* field, const std::string& where) {
    return inputList<std::string>(
        step, field, where, "key values", "a key the game knows", [](const Json& value) -> std::optional<std::string> {
            // The step stores the normalised name, not the script's text, so a "keyDown" of "a"
            // and a later "keyUp" of "A" are the same key to the held check. Script keys never
            // count as keypad keys.
            return value.is_string() ? keyNameOf(value.get<std::string>(), false) : std::nullopt;
        });
}

std::vector<int> buttonList(const Json& step, const char* field, const std::string& where) {
    return inputList<int>(step, field, where, "controller buttons", "a button of the standard controller map",
                          [](const Json& value) -> std::optional<int> {
                              // Names become indexes here, so the held check and the replay deal
                              // only in numbers.
                              return value.is_string() ? standardControllerButton(value.get<std::string>())
                                                       : std::nullopt;
                          });
}

// Keys and buttons are held from their down to their up; each may go down only when up, and up only when down.
template <class Input>
void checkHeld(const std::vector<Input>& downs, const std::vector<Input>& ups, const std::string& where,
               std::string_view kind, const std::function<std::string(const Input&)>& describe,
               std::vector<Input>& held) {
    // The held list belongs to the caller and carries over from step to step. Downs are worked
    // through before ups, the same order in which the replay applies them.
    for (const Input& input : downs) {
        if (std::find(held.begin(), held.end(), input) != held.end()) {
            throw std::runtime_error(where + ": \"" + std::string(kind) + "Down\" of " + describe(input) +
                                     ", which is already held");
        }
        held.push_back(input);
    }
    for (const Input& input : ups) {
        if (std::find(held.begin(), held.end(), input) == held.end()) {
            throw std::runtime_error(where + ": \"" + std::string(kind) + "Up\" of " + describe(input) +
                                     ", which is not held");
        }
        std::erase(held, input);
    }
}

InputScriptStep parseStep(const Json& json, const std::string& where, double previousAtMs) {
    if (!json.is_object()) {
        throw std::runtime_error(where + " is not an object");
    }
    for (const auto& [field, value] : json.items()) {
        static constexpr std::array<std::string_view, 9> fields{"atMs",  "down",       "up",       "tap",    "keyDown",
                                                                "keyUp", "buttonDown", "buttonUp", "handled"};
        // An unknown field is an error rather than ignored, so a misspelt "keydown" cannot quietly
        // drop a press from the script. A new step field has to be added to this list as well as
        // read below.
        if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
            throw std::runtime_error(
                where + ": unknown field \"" + field +
                "\" (expected atMs, down, up, tap, keyDown, keyUp, buttonDown, buttonUp, handled)");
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
    // Equal times are allowed, so steps at 500, 500 and 600 pass while 500 then 400 fails. The
    // replay relies on this order, as it stops at the first step that is not yet due.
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
    step.handled = actionList(json, "handled", where);
    return step;
}

} // namespace

std::vector<InputScriptStep> parseInputScriptSteps(const Json& document) {
    try {
        // A route script keeps its steps beside where it starts and what must hold at its end.
        const Json& json = document.is_object() && document.contains("steps") ? document["steps"] : document;
        if (!json.is_array()) {
            throw std::runtime_error("an input script is a list of steps, or an object with a list of \"steps\"");
        }
        std::vector<InputScriptStep> steps;
        // What is held after each step, kept apart for actions, keys and buttons: pressing a key
        // does not mark the action it is bound to as held. Nothing has to be released by the end
        // of the script.
        std::array<bool, inputActionCount> held{};
        std::vector<std::string> heldKeys;
        std::vector<int> heldButtons;
        double previousAtMs = 0;
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Steps count from 1 in messages, so the first entry of the list is "step 1".
            const std::string where = "step " + std::to_string(i + 1);
            steps.push_back(parseStep(json[i], where, previousAtMs));
            checkPresses(steps.back(), where, held);
            const InputScriptStep& step = steps.back();
            checkHeld<std::string>(
                step.keyDown, step.keyUp, where, "key", [](const std::string& key) { return "\"" + key + "\""; },
                heldKeys);
            checkHeld<int>(
                step.buttonDown, step.buttonUp, where, "button",
                [](const int& button) { return "button " + std::to_string(button); }, heldButtons);
            previousAtMs = steps.back().atMs;
        }
        return steps;
    } catch (const std::exception&) {
        // Errors from any step arrive here and become the cause under one general message.
        throwWithCause("failed to read input script");
    }
}

void ScriptedInputSource::pressButton(RawInput& raw, int button, bool down) {
    // The standard map's 17 buttons and 4 axes, the sticks at rest.
    if (raw.gamepads.empty()) {
        // This only makes an empty slot, which still means no controller; the next check connects
        // one. A controller already in the slot keeps its other buttons and its axes.
        raw.gamepads.resize(1);
    }
    if (!raw.gamepads.front()) {
        raw.gamepads.front() = GamepadState{std::vector<bool>(17, false), std::vector<double>(4, 0.0)};
    }
    // The bounds-checked access throws for an index the controller lacks, a negative one included,
    // since the cast turns that into a huge value.
    raw.gamepads.front()->pressed.at(static_cast<std::size_t>(button)) = down;
}

std::vector<InputScriptStep> parseInputScript(std::string_view jsonText) {
    Json document;
    try {
        document = parseJsonText(jsonText);
    } catch (const std::exception&) {
        throwWithCause("failed to read input script");
    }
    // Stays outside the try block because it wraps its own errors; inside, the general message
    // would appear twice in the chain.
    return parseInputScriptSteps(document);
}

Json inputScriptJson(const std::vector<InputScriptStep>& steps) {
    Json list = Json::array();
    for (const InputScriptStep& step : steps) {
        Json json{{"atMs", step.atMs}};
        const auto addActions = [&json](const char* field, const std::vector<InputAction>& actions) {
            for (InputAction action : actions) {
                // The first push turns the missing field into an array, so an empty list never
                // creates its field and the step's JSON leaves it out.
                json[field].push_back(inputActionName(action));
            }
        };
        const auto addKeys = [&json](const char* field, const std::vector<std::string>& keys) {
            for (const std::string& key : keys) {
                json[field].push_back(key);
            }
        };
        addActions("down", step.down);
        addActions("up", step.up);
        addActions("tap", step.tap);
        addKeys("keyDown", step.keyDown);
        addKeys("keyUp", step.keyUp);
        // The pairs hold pointers so that neither button list is copied to share the loop.
        for (const auto& [field, buttons] :
             {std::pair{"buttonDown", &step.buttonDown}, std::pair{"buttonUp", &step.buttonUp}}) {
            for (int button : *buttons) {
                json[field].push_back(std::string(standardControllerButtonName(button).value_or("")));
            }
        }
        addActions("handled", step.handled);
        list.push_back(std::move(json));
    }
    return list;
}

void ScriptedInputSource::pollInto(RawInput& raw, double atMs) {
    // Lives for one poll only, unlike the held flags, which last across polls. With frames at 96
    // and 112, a down at 100 and an up at 110 are both applied at 112: the held flag ends false,
    // but this one makes the action read pressed at 112 and released in the next frame.
    std::array<bool, inputActionCount> wentDown{};
    // The position is kept between polls, so each step is applied once, and a late frame catches
    // up on all steps due by its time.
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
            // A tap leaves the held flag alone: it ends by itself at the next poll, and tapping an
            // action that is already held does not release it.
            wentDown[actionIndex(action)] = true;
        }
        for (const std::string& key : step.keyDown) {
            // Keys need no held flags here, as the live key state in the raw input keeps them from
            // one poll to the next.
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
        // Appended, not replaced, so marks from several polls add up until they are taken.
        handled_.insert(handled_.end(), step.handled.begin(), step.handled.end());
    }
    for (InputAction action : allInputActions) {
        // Every action's flag is rewritten on each poll, released ones included; this is what ends
        // taps and also overwrites whatever else set a flag since the last poll.
        raw.hud.setPressed(action, held_[actionIndex(action)] || wentDown[actionIndex(action)]);
    }
}

} // namespace tw
