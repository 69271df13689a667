// Tap, hold and release per frame, handled actions, the history window and the first newly pressed input.
#include "engine/input/action_tap_binding.h"
#include "engine/input/input_state_tracker.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Drives an input tracker through simulated frames at 60 per second and checks how each action
// reads. A case edits the raw keys, controllers or HUD state, takes a sample with `frame()`, then
// asks for the press. Sample times come from the fixture's frame counter and not from a clock, so
// every run sees the same times. The last cases test the key state alone, with explicit times for
// window resizes.
constexpr double frameMs = 1000.0 / 60;

class TrackerTest : public ::testing::Test {
protected:
    // The first sample is at 0 ms, the second at about 16.7 ms. Multiplying the counter, instead
    // of adding up steps, keeps rounding errors from piling up.
    void frame() { tracker.sample(frameMs * frames++); }
    ActionPress press(InputAction action) const { return tracker.currentActionPress(action); }
    // A reference into the tracker's own raw state, so a key changed here is what the next sample
    // sees.
    LiveKeyState& keys() { return tracker.raw().keys; }

    InputStateTracker tracker;
    int frames = 0;
};

TEST_F(TrackerTest, HeldKeyTapsInItsFirstFrameThenHoldsUntilReleased) {
    EXPECT_EQ(press(InputAction::jump), ActionPress::released) << "before any sample";
    frame();
    keys().keyDown(" ", false);
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::tap);
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::hold);
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::hold);
    keys().keyUp(" ", false);
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::released);
}

TEST_F(TrackerTest, OneKeyPressesEveryActionItIsAssignedTo) {
    keys().keyDown("z", false);
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::tap);
    EXPECT_EQ(press(InputAction::carry), ActionPress::tap);
    EXPECT_EQ(press(InputAction::fire), ActionPress::released);
}

TEST_F(TrackerTest, HandledPressReadsReleasedForLaterReadersUntilTheKeyGoesUp) {
    keys().keyDown("Enter", false);
    frame();
    ASSERT_EQ(press(InputAction::swop), ActionPress::tap);
    tracker.inputWasHandled(InputAction::swop);
    EXPECT_EQ(press(InputAction::swop), ActionPress::released) << "a later reader in the same frame";
    EXPECT_EQ(tracker.currentActionPress(InputAction::swop, true), ActionPress::tap) << "ignoring handled";
    EXPECT_EQ(press(InputAction::menu_select), ActionPress::tap) << "the same key's other action is untouched";
    // 120 frames are two seconds, far longer than the history window, so the handled mark must not
    // depend on the original press still being in the history.
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(press(InputAction::swop), ActionPress::released) << "frame " << i;
    }
    // The release gets a sample of its own, so that the press after it counts as new and no longer
    // carries the handled mark.
    keys().keyUp("Enter", false);
    frame();
    keys().keyDown("Enter", false);
    frame();
    EXPECT_EQ(press(InputAction::swop), ActionPress::tap) << "a new press after letting go";
}

TEST_F(TrackerTest, HandledWithDurationRepeatsWhileHeld) {
    // The characters' carry: holding it repeats every 350 ms.
    keys().keyDown("Shift", false);
    int marked = 0;
    // The samples run from 0 to about 983 ms. Frame 21 falls at 350 ms and frame 42 at 700 ms; the
    // next repeat would need frame 63, which the loop does not reach.
    for (int i = 0; i < 60; ++i) {
        frame();
        if (press(InputAction::carry) != ActionPress::released) {
            tracker.inputWasHandled(InputAction::carry, 350);
            ++marked;
        }
    }
    EXPECT_EQ(marked, 3) << "at 0, 350 and 700 ms within one second";
}

TEST_F(TrackerTest, HistoryKeepsFortyFiveMillisecondsPlusOneOlderSnapshot) {
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    const auto history = tracker.history();
    // The newest sample is at 150 ms, so the window reaches back to 105 ms. Those at 150, 133.3
    // and 116.7 ms lie inside it and the one at 100 ms is the single older snapshot, which makes
    // four, newest first.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_DOUBLE_EQ(history.front().atTime, 9 * frameMs);
    EXPECT_LT(history.back().atTime, 9 * frameMs - inputHistoryMs);
    EXPECT_GE(history[history.size() - 2].atTime, 9 * frameMs - inputHistoryMs);
}

TEST_F(TrackerTest, ControllerButtonsAndSticksPressActions) {
    GamepadState pad;
    pad.pressed.assign(17, false);
    pad.axes.assign(4, 0);
    pad.pressed[0] = true;
    pad.axes[0] = -0.6;
    // The first slot is empty, as after a controller was unplugged, and must be skipped without
    // hiding the controller in the second.
    tracker.raw().gamepads = {std::nullopt, pad};
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::tap);
    EXPECT_EQ(press(InputAction::menu_select), ActionPress::tap);
    EXPECT_EQ(press(InputAction::left), ActionPress::tap) << "x axis below -0.5";
    EXPECT_EQ(press(InputAction::right), ActionPress::released);

    tracker.raw().gamepads[1]->axes[0] = -0.5;
    // Shrinking to two buttons keeps button 0 pressed, so jump stays held until the controllers
    // are cleared below. It also leaves an action bound to button 7 with nothing to read, which
    // must count as released and not read past the end.
    tracker.raw().gamepads[1]->pressed.resize(2);
    frame();
    EXPECT_EQ(press(InputAction::left), ActionPress::released) << "an axis needs more than 0.5";
    EXPECT_EQ(press(InputAction::swopWendle), ActionPress::released) << "button 7 beyond the button count";

    tracker.raw().gamepads.clear();
    frame();
    EXPECT_EQ(press(InputAction::jump), ActionPress::released) << "a disconnected controller stops contributing";
}

TEST_F(TrackerTest, HudPressesAct) {
    tracker.hudInputState().setPressed(InputAction::fire, true);
    frame();
    EXPECT_EQ(press(InputAction::fire), ActionPress::tap);
}

TEST_F(TrackerTest, InputTapFindsTheFirstNewInput) {
    // An idle sample gives the next one something to compare with. Without it, whatever is held in
    // the first sample would count as new.
    frame();
    EXPECT_FALSE(tracker.inputTap());
    keys().keyDown("a", false);
    frame();
    // Letters are reported in upper case, whatever case the key event had.
    EXPECT_EQ(tracker.inputTap(), (TappedInput{TappedInput::Type::key, "A", 0}));
    keys().keyDown("b", false);
    frame();
    EXPECT_EQ(tracker.inputTap(), (TappedInput{TappedInput::Type::key, "B", 0})) << "A is held, not new";
    frame();
    EXPECT_FALSE(tracker.inputTap());

    GamepadState first{{false, false}, {0, 0}};
    GamepadState second{{false, false, false}, {0, 0, 0}};
    tracker.raw().gamepads = {first, second};
    // Both controllers are sampled idle first, so that only the changes made after this can be
    // new.
    frame();
    tracker.raw().gamepads[0]->pressed[1] = true;
    tracker.raw().gamepads[1]->axes[2] = -0.7;
    frame();
    // A button on the first controller and an axis on the second became active in the same sample,
    // and one result is returned: the button. The axis is not reported a frame later either,
    // because by then it is held.
    EXPECT_EQ(tracker.inputTap(), (TappedInput{TappedInput::Type::gamepadButtons, "", 1}));
    frame();
    EXPECT_FALSE(tracker.inputTap());

    // A button held on one controller is not new when another controller presses it too.
    tracker.raw().gamepads[1]->pressed[1] = true;
    frame();
    EXPECT_FALSE(tracker.inputTap());
    // Axis 2 of this controller is still at -0.7 from before, so only axis 1 is new, and its index
    // is the one reported.
    tracker.raw().gamepads[1]->axes[1] = 0.9;
    frame();
    EXPECT_EQ(tracker.inputTap(), (TappedInput{TappedInput::Type::gamepadAxes, "", 1}));
}

TEST_F(TrackerTest, InputTapCountsEverythingHeldAsNewInTheFirstSample) {
    tracker.raw().gamepads = {GamepadState{{true}, {}}};
    frame();
    EXPECT_EQ(tracker.inputTap(), (TappedInput{TappedInput::Type::gamepadButtons, "", 0}));
}

TEST_F(TrackerTest, ActionTapBindingConsumesTheFirstTappedActionUnlessTheHandlerDeclines) {
    const std::array<InputAction, 2> actions{InputAction::menu_exit, InputAction::menu_openOrExit};
    keys().keyDown("Escape", false);
    frame();
    std::vector<InputAction> calls;
    // The handler's result decides what happens to the tap: true declines it and leaves it
    // readable, false marks it as handled. `calls` is shared by the three runs, so its size shows
    // which of them reached a handler.
    runActionTapBinding(tracker, actions, [&](InputAction action) {
        calls.push_back(action);
        return true;
    });
    // `menu_exit` comes first in the list but Escape does not tap it, so the handler gets the
    // second action.
    ASSERT_EQ(calls, std::vector{InputAction::menu_openOrExit});
    EXPECT_EQ(press(InputAction::menu_openOrExit), ActionPress::tap) << "declined: still visible";

    runActionTapBinding(tracker, actions, [&](InputAction action) {
        calls.push_back(action);
        return false;
    });
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(press(InputAction::menu_openOrExit), ActionPress::released) << "used: consumed";
    // The key is still down in the same frame, but the tap was consumed by the run before, so the
    // handler is not called and the count stays at two.
    runActionTapBinding(tracker, actions, [&](InputAction action) {
        calls.push_back(action);
        return false;
    });
    EXPECT_EQ(calls.size(), 2u);
}

TEST(LiveKeyStateTest, KeepsPressOrderAndIgnoresRepeatsAndUnknownKeys) {
    LiveKeyState keys;
    EXPECT_TRUE(keys.keyDown("ArrowUp", false));
    EXPECT_TRUE(keys.keyDown("a", false));
    // The result tells whether the key is known, not whether anything changed: a repeat returns
    // true without adding a second entry, and only the unknown key below returns false.
    EXPECT_TRUE(keys.keyDown("A", false)) << "auto-repeat, or the same key with Shift";
    EXPECT_FALSE(keys.keyDown("CapsLock", false));
    EXPECT_EQ(keys.heldKeys(), (std::vector<std::string>{"ArrowUp", "A"}));
    keys.keyUp("ArrowUp", false);
    EXPECT_EQ(keys.heldKeys(), (std::vector<std::string>{"A"}));
    keys.focusLost();
    EXPECT_TRUE(keys.heldKeys().empty());
}

TEST(LiveKeyStateTest, ResizesForgetHeldKeysAtMostEveryHundredMillisecondsWithTheLastHonoured) {
    LiveKeyState keys;
    keys.keyDown("a", false);
    // The first resize takes effect at once and starts the 100 ms throttle.
    keys.windowResized(1000);
    EXPECT_TRUE(keys.heldKeys().empty());
    keys.keyDown("b", false);
    // Only 50 ms after the honoured resize, so this one is held back and not dropped: nothing
    // happens at 1090, and at 1100 it clears the key.
    keys.windowResized(1050);
    EXPECT_EQ(keys.heldKeys().size(), 1u) << "inside the throttle window";
    keys.advanceTo(1090);
    EXPECT_EQ(keys.heldKeys().size(), 1u);
    keys.advanceTo(1100);
    EXPECT_TRUE(keys.heldKeys().empty()) << "the held-back resize is honoured";
    keys.keyDown("c", false);
    // Nothing is pending any more, so a key pressed after the delayed resize survives however far
    // time moves on.
    keys.advanceTo(1500);
    EXPECT_EQ(keys.heldKeys().size(), 1u) << "honoured once only";
}

} // namespace
} // namespace tw
