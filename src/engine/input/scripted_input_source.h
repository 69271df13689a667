// Input from a script of timed action presses, so that tests and headless runs drive the same tracker a player
// does.
#pragma once

#include "engine/input/input_action.h"
#include "engine/input/input_source.h"
#include "support/json_text.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// At `atMs`, the `down` actions go down, the `up` actions go up and the `tap` actions are down for one frame;
/// the `keyDown` and `keyUp` keys (key values, as a keyboard gives them) go down and up on the keyboard, for
/// what reads keys themselves (assigning keys to an action) and for keys the assignment binds; the `buttonDown`
/// and `buttonUp` buttons (indexes in the standard controller map) go down and up on a controller in the first
/// slot, connected by the first of them. The `handled` actions are held presses that a dialog took in the
/// recorded session: a replay without the dialogs marks them handled itself (play's dialogs do so again and leave
/// them alone).
struct InputScriptStep {
    double atMs = 0;
    std::vector<InputAction> down;
    std::vector<InputAction> up;
    std::vector<InputAction> tap;
    std::vector<std::string> keyDown;
    std::vector<std::string> keyUp;
    std::vector<int> buttonDown;
    std::vector<int> buttonUp;
    std::vector<InputAction> handled;
};

/// Reads [{"atMs": 0, "down": ["away"]}, {"atMs": 500, "up": ["away"]}, {"atMs": 600, "tap": ["jump"]},
/// {"atMs": 700, "keyDown": ["Q"]}, {"atMs": 800, "keyUp": ["Q"]}, {"atMs": 900, "buttonDown": ["start"]},
/// {"atMs": 1000, "buttonUp": ["start"]}], buttons named as in the standard controller map ("a", "b", "x", "y",
/// "lb", "rb", "lt", "rt", "select", "start", "lPress", "rPress", "dPadUp", "dPadDown", "dPadLeft",
/// "dPadRight"). Steps come in time order. A route script, an object, holds the list as its "steps". Throws
/// "failed to read input script" with the reason as its cause.
std::vector<InputScriptStep> parseInputScript(std::string_view jsonText);

/// The steps of an already parsed script: its list, or the "steps" of an object. Throws as parseInputScript.
std::vector<InputScriptStep> parseInputScriptSteps(const Json& document);

/// The steps as a script's list, each with only the fields it uses.
Json inputScriptJson(const std::vector<InputScriptStep>& steps);

/// Presses actions through the touch input state's per-action flags, which it owns while it is the source.
/// A frame applies every step due by its time; an action that went down during that time reads pressed in that
/// frame even when it went up again before it, so no scripted press is lost between two frames.
class ScriptedInputSource : public InputSource {
public:
    explicit ScriptedInputSource(std::vector<InputScriptStep> steps) : steps_(std::move(steps)) {}

    void pollInto(RawInput& raw, double atMs) override;

    /// True once every step has been applied.
    bool finished() const { return next_ == steps_.size(); }

    /// The `handled` actions of the steps the last polls applied, once each.
    std::vector<InputAction> takeHandled() { return std::exchange(handled_, {}); }

private:
    static void pressButton(RawInput& raw, int button, bool down);

    std::vector<InputScriptStep> steps_;
    std::size_t next_ = 0;
    std::vector<InputAction> handled_;
    std::array<bool, inputActionCount> held_{};
};

} // namespace tw
