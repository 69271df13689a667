// Scripted input: the timing of down, up and tap across frames, keys and controller buttons, and the errors of a
// bad script.
#include "engine/input/input_state_tracker.h"
#include "engine/input/scripted_input_source.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Plays JSON input scripts into a tracker and checks the presses that come out. The text is parsed
// into steps, a scripted source holds them, and the tracker, which is given the source's address,
// picks up the due steps as it samples. This helper samples from 0 ms in steps of `frameMs` and
// lists one action's press for each frame, so a case can compare a whole run at once. Other cases
// sample by hand to look at directions, keys and buttons, and the last one checks the messages for
// scripts that the parser refuses.
std::vector<std::string> pressesPerFrame(const char* script, InputAction action, int frames, double frameMs) {
    ScriptedInputSource source(parseInputScript(script));
    InputStateTracker tracker(&source);
    std::vector<std::string> presses;
    for (int i = 0; i < frames; ++i) {
        tracker.sample(i * frameMs);
        presses.emplace_back(actionPressName(tracker.currentActionPress(action)));
    }
    return presses;
}

using Presses = std::vector<std::string>;

TEST(ScriptedInputSourceTest, DownAndUpHoldAnActionBetweenTheirTimes) {
    // The samples are at 0, 10, 20 ms and so on. A step due exactly at a sample belongs to it, so
    // the press begins in the third frame (20 ms) and is gone in the sixth (50 ms).
    const char* script = R"([{"atMs": 20, "down": ["away"]}, {"atMs": 50, "up": ["away"]}])";
    EXPECT_EQ(pressesPerFrame(script, InputAction::away, 7, 10),
              (Presses{"released", "released", "tap", "hold", "hold", "released", "released"}));
}

TEST(ScriptedInputSourceTest, TapIsDownForOneFrame) {
    // A tap needs no matching "up": the frame after it reads released. The second tap, due at 25
    // ms, shows in the first sample at or after that time, the fourth frame at 30 ms.
    const char* script = R"([{"atMs": 0, "tap": ["jump"]}, {"atMs": 25, "tap": ["jump"]}])";
    EXPECT_EQ(pressesPerFrame(script, InputAction::jump, 5, 10),
              (Presses{"tap", "released", "released", "tap", "released"}));
}

TEST(ScriptedInputSourceTest, APressBetweenTwoFramesIsNotLost) {
    // Both steps fall between the samples at 10 and 20 ms. The press is shown at 20 ms and its
    // release put off to 30 ms; applying both at once would leave no trace of the press.
    const char* script = R"([{"atMs": 11, "down": ["fire"]}, {"atMs": 14, "up": ["fire"]}])";
    EXPECT_EQ(pressesPerFrame(script, InputAction::fire, 4, 10), (Presses{"released", "released", "tap", "released"}));
}

TEST(ScriptedInputSourceTest, ScriptedDirectionsDriveTheDirectionVector) {
    ScriptedInputSource source(parseInputScript(R"([{"atMs": 0, "down": ["left"]}])"));
    InputStateTracker tracker(&source);
    for (int i = 0; i < 10; ++i) {
        tracker.sample(i * 10.0);
    }
    // Left is the positive x direction.
    EXPECT_EQ(tracker.directionVector(), (Xyz{1, 0, 0}));
    // Finished means that no step is left to play, not that nothing is held: left is still down
    // here.
    EXPECT_TRUE(source.finished());
}

TEST(ScriptedInputSourceTest, ARouteScriptIsReadForItsSteps) {
    // A script may also be an object whose "steps" member holds the list. The members beside it
    // are accepted and do not affect the steps, whereas an unknown field inside a step is an
    // error.
    const auto steps = parseInputScript(
        R"({"start": {"room": "jail2"}, "ms": 500, "steps": [{"atMs": 20, "tap": ["jump"]}], "expect": {}})");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].atMs, 20);
    EXPECT_EQ(steps[0].tap, std::vector<InputAction>{InputAction::jump});
}

TEST(ScriptedInputSourceTest, ScriptedKeysPressWhatTheAssignmentBindsAndAreSeenAsTappedInput) {
    ScriptedInputSource source(parseInputScript(R"([{"atMs": 10, "keyDown": [" "]}, {"atMs": 30, "keyUp": [" "]}])"));
    InputStateTracker tracker(&source);
    // The sample at 0 ms comes before the first step, so it gives `inputTap` an idle state to
    // compare the key press with.
    tracker.sample(0);
    EXPECT_FALSE(tracker.inputTap());
    tracker.sample(16);
    EXPECT_EQ(tracker.currentActionPress(InputAction::jump), ActionPress::tap);
    // The tap is an optional, and this assertion must pass before the next line may dereference
    // it.
    ASSERT_TRUE(tracker.inputTap());
    EXPECT_EQ(tracker.inputTap()->key, " ");
    tracker.sample(32);
    EXPECT_EQ(tracker.currentActionPress(InputAction::jump), ActionPress::released);
}

TEST(ScriptedInputSourceTest, ScriptedControllerButtonsPressWhatTheDefaultPresetBindsThemTo) {
    ScriptedInputSource source(parseInputScript(
        R"([{"atMs": 10, "buttonDown": ["start", "dPadDown"]}, {"atMs": 30, "buttonUp": ["start", "dPadDown"]}])"));
    InputStateTracker tracker(&source);
    tracker.sample(0);
    EXPECT_EQ(tracker.currentActionPress(InputAction::hold), ActionPress::released);
    // The step due at 10 ms is picked up by the sample at 16 ms, and both of its buttons take
    // effect together.
    tracker.sample(16);
    EXPECT_EQ(tracker.currentActionPress(InputAction::hold), ActionPress::tap);
    EXPECT_EQ(tracker.currentActionPress(InputAction::towards), ActionPress::tap);
    tracker.sample(32);
    EXPECT_EQ(tracker.currentActionPress(InputAction::hold), ActionPress::released);
}

TEST(ScriptedInputSourceTest, BadScriptsFailWithTheReason) {
    // Each script is paired with a part of the expected message. Steps are counted from 1, and the
    // parser follows what is held from step to step: "fire" may go down and up, but a second "up"
    // fails as step 3. Key names match in either case, so "Q" is already held after "q". Buttons
    // are written by name but reported by number, such as "b" as button 1 and "x" as button 2.
    const std::pair<const char*, const char*> cases[] = {
        {"[{", "invalid JSON"},
        {R"({"atMs": 0})", "an input script is a list of steps"},
        {R"({"steps": {"atMs": 0}})", "an input script is a list of steps"},
        {R"([3])", "step 1 is not an object"},
        {R"([{"down": ["jump"]}])", "step 1: atMs is not a number"},
        {R"([{"atMs": "10"}])", "step 1: atMs is not a number"},
        {R"([{"atMs": -5}])", "step 1: atMs is negative"},
        {R"([{"atMs": 10}, {"atMs": 5}])", "step 2: atMs 5 comes before the previous step's"},
        {R"([{"atMs": 0, "down": ["jmup"]}])", "step 1: unknown action \"jmup\" in \"down\""},
        {R"([{"atMs": 0, "tap": "jump"}])", "step 1: \"tap\" is not a list of action names"},
        {R"([{"atMs": 0, "up": [7]}])", "step 1: \"up\" holds 7, not an action name"},
        {R"([{"atMs": 0, "press": ["jump"]}])", "step 1: unknown field \"press\""},
        {R"([{"atMs": 0, "down": ["jump"], "up": ["jump"]}])", "step 1: \"jump\" is both in \"down\" and in \"up\""},
        {R"([{"atMs": 0, "up": ["left"]}])", "step 1: \"up\" of \"left\", which is not held"},
        {R"([{"atMs": 0, "down": ["left"]}, {"atMs": 9, "down": ["left"]}])",
         "step 2: \"down\" of \"left\", which is already held"},
        {R"([{"atMs": 0, "down": ["fire"]}, {"atMs": 5, "up": ["fire"]}, {"atMs": 9, "up": ["fire"]}])",
         "step 3: \"up\" of \"fire\", which is not held"},
        {R"([{"atMs": 0, "keyDown": ["q"]}, {"atMs": 9, "keyDown": ["Q"]}])",
         "step 2: \"keyDown\" of \"Q\", which is already held"},
        {R"([{"atMs": 0, "keyUp": ["Escape"]}])", "step 1: \"keyUp\" of \"Escape\", which is not held"},
        {R"([{"atMs": 0, "keyDown": ["CapsLock"]}])", "step 1: \"keyDown\" holds \"CapsLock\", not a key"},
        {R"([{"atMs": 0, "buttonDown": ["A"]}])", "step 1: \"buttonDown\" holds \"A\", not a button"},
        {R"([{"atMs": 0, "buttonDown": [0]}])", "step 1: \"buttonDown\" holds 0, not a button"},
        {R"([{"atMs": 0, "buttonUp": ["b"]}])", "step 1: \"buttonUp\" of button 1, which is not held"},
        {R"([{"atMs": 0, "buttonDown": ["x"]}, {"atMs": 9, "buttonDown": ["x"]}])",
         "step 2: \"buttonDown\" of button 2, which is already held"},
    };
    for (const auto& [script, reason] : cases) {
        try {
            parseInputScript(script);
            // Reached only when parsing did not throw. It records the failure and lets the loop go
            // on to the remaining scripts.
            ADD_FAILURE() << script << " was accepted";
        } catch (const std::exception& error) {
            const auto messages = errorChainMessages(error);
            // The outer message gives the context and the inner one the reason. The size is
            // asserted because both are indexed below.
            ASSERT_EQ(messages.size(), 2u) << script;
            EXPECT_EQ(messages[0], "failed to read input script");
            // A substring is enough, so the message may carry more detail around the reason, as
            // for the invalid JSON.
            EXPECT_NE(messages[1].find(reason), std::string::npos) << messages[1];
        }
    }
}

} // namespace
} // namespace tw
