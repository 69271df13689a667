// SDL events through the event queue into the tracker: keys, focus loss, and controllers plugged in and out.
#include "app/input/sdl_gamepad_state.h"
#include "app/input/sdl_input_source.h"
#include "engine/input/input_state_tracker.h"
#include "virtual_controller.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Pushes made-up SDL events through the real event queue and checks what the tracker makes of
// them. SDL is started once for the suite, and the queue is emptied before each test. A test
// pushes events and calls `frame()`, which hands every queued event to the source and then takes
// one sample. The source's warnings are collected in a list, and controllers are exercised by way
// of a virtual joystick whose inputs the test sets.
class SdlInputSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Only events and controllers are started, so no window is needed.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        // Pumping first moves events still waiting in the system into the queue, so that the flush
        // removes them too. Otherwise leftovers could reach the first frame of this test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The scancode and modifiers matter only where the keycode does not settle the key, as for the
    // keypad and dead keys, so the other tests leave them out.
    void pushKey(Uint32 type, SDL_Keycode keycode, Uint8 repeat = 0, SDL_Scancode physical = SDL_SCANCODE_UNKNOWN,
                 Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = keycode;
        event.key.keysym.scancode = physical;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        // `SDL_PushEvent` returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void pushWindowEvent(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    /// What the application's event loop does between frames, then one frame.
    void frame() {
        SDL_Event event;
        // The queue is drained before sampling, so everything pushed since the last frame lands in
        // one sample. Polling also updates the joysticks, which is how changes to the virtual
        // controller arrive.
        while (SDL_PollEvent(&event) != 0) {
            source.handleEvent(event);
        }
        tracker.sample(frameMs * frames++);
    }

    static constexpr double frameMs = 1000.0 / 60;
    // Members are built in the order of declaration: the list must exist before the source whose
    // callback appends to it, and the source before the tracker that takes its address.
    std::vector<std::string> warnings;
    SdlInputSource source{[this](const std::string& message) { warnings.push_back(message); }};
    InputStateTracker tracker{&source};
    int frames = 0;
};

TEST_F(SdlInputSourceTest, KeyEventsPressActions) {
    pushKey(SDL_KEYDOWN, SDLK_UP);
    frame();
    EXPECT_EQ(tracker.currentActionPress(InputAction::away), ActionPress::tap);
    pushKey(SDL_KEYDOWN, SDLK_UP, 1);
    frame();
    EXPECT_EQ(tracker.currentActionPress(InputAction::away), ActionPress::hold) << "auto-repeat changes nothing";
    pushKey(SDL_KEYUP, SDLK_UP);
    frame();
    EXPECT_EQ(tracker.currentActionPress(InputAction::away), ActionPress::released);
}

TEST_F(SdlInputSourceTest, UnrecognisedKeysAreIgnoredWithAWarning) {
    pushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);
    frame();
    // The front of the history is the newest snapshot.
    EXPECT_TRUE(tracker.history().front().keyboardState.empty());
    EXPECT_EQ(warnings, std::vector<std::string>{"unrecognised key CapsLock"});
}

TEST_F(SdlInputSourceTest, AKeypadKeyComesUpAsWhatItWentDownAsWhenNumLockChangesWhileHeld) {
    pushKey(SDL_KEYDOWN, SDLK_KP_8, 0, SDL_SCANCODE_KP_8, KMOD_NUM);
    pushKey(SDL_KEYDOWN, SDLK_KP_2, 0, SDL_SCANCODE_KP_2, KMOD_NONE);
    frame();
    EXPECT_EQ(tracker.history().front().keyboardState, (std::vector<std::string>{"Numpad8", "ArrowDown"}));
    // NumLock is now the other way round for both keys. If the release were translated afresh,
    // keypad 8 would come up as an arrow key and "Numpad8" would stay held for good.
    pushKey(SDL_KEYUP, SDLK_KP_8, 0, SDL_SCANCODE_KP_8, KMOD_NONE);
    pushKey(SDL_KEYUP, SDLK_KP_2, 0, SDL_SCANCODE_KP_2, KMOD_NUM);
    frame();
    EXPECT_TRUE(tracker.history().front().keyboardState.empty());
}

TEST_F(SdlInputSourceTest, ADeadKeyIsWarnedAboutByItsKeyValue) {
    // A keycode made from the scancode stands for a key that yields no character. On a key that
    // normally prints one, this is taken as a dead key, while volume up ends as "Unidentified".
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LEFTBRACKET), 0, SDL_SCANCODE_LEFTBRACKET);
    pushKey(SDL_KEYDOWN, SDLK_VOLUMEUP, 0, SDL_SCANCODE_VOLUMEUP);
    frame();
    EXPECT_EQ(warnings, (std::vector<std::string>{"unrecognised key Dead", "unrecognised key Unidentified"}));
}

TEST_F(SdlInputSourceTest, FocusLossAndResizesForgetHeldKeys) {
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_d);
    frame();
    EXPECT_EQ(tracker.history().front().keyboardState, (std::vector<std::string>{" ", "D"}));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(tracker.history().front().keyboardState.empty());
    pushKey(SDL_KEYDOWN, SDLK_d);
    frame();
    // The key is pressed again after the focus loss, so the empty state below can only come from
    // the resize.
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    frame();
    EXPECT_TRUE(tracker.history().front().keyboardState.empty());
}

TEST_F(SdlInputSourceTest, ControllersComeAndGoWithTheStandardMapping) {
    const int deviceIndex = tw::testing::attachVirtualController();
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    // Plugging in is announced by an event, so the source opens the controller during this frame.
    // The lookups by instance id below find only devices that have been opened.
    frame();
    ASSERT_EQ(source.connectedControllerCount(), 1u);
    ASSERT_EQ(tracker.raw().gamepads.size(), 1u);
    ASSERT_TRUE(tracker.raw().gamepads[0]);
    // The two triggers count as buttons here, not as axes, which leaves the four stick axes.
    EXPECT_EQ(tracker.raw().gamepads[0]->pressed.size(), 17u);
    EXPECT_EQ(tracker.raw().gamepads[0]->axes.size(), 4u);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
    ASSERT_NE(joystick, nullptr);
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick));
    ASSERT_NE(controller, nullptr);
    // The virtual device's own indexes: find each input through the controller's mapping.
    const auto buttonIndex = [&](SDL_GameControllerButton button) {
        // The binding is a union; reading its button member is right because this device has plain
        // buttons and no hats.
        return SDL_GameControllerGetBindForButton(controller, button).value.button;
    };
    const auto axisIndex = [&](SDL_GameControllerAxis axis) {
        return SDL_GameControllerGetBindForAxis(controller, axis).value.axis;
    };
    // The values set here are not visible until the joysticks are next updated, which the polling
    // in `frame()` does.
    SDL_JoystickSetVirtualButton(joystick, buttonIndex(SDL_CONTROLLER_BUTTON_A), 1);
    SDL_JoystickSetVirtualButton(joystick, buttonIndex(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 1);
    SDL_JoystickSetVirtualAxis(joystick, axisIndex(SDL_CONTROLLER_AXIS_LEFTY), -32768);
    SDL_JoystickSetVirtualAxis(joystick, axisIndex(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 32767);
    frame();
    EXPECT_EQ(tracker.currentActionPress(InputAction::jump), ActionPress::tap) << "a is button 0";
    EXPECT_EQ(tracker.currentActionPress(InputAction::left), ActionPress::tap) << "d-pad left is button 14";
    EXPECT_EQ(tracker.currentActionPress(InputAction::away), ActionPress::tap) << "left stick up";
    EXPECT_EQ(tracker.currentActionPress(InputAction::swopWendle), ActionPress::tap) << "right trigger is button 7";
    // The lowest raw value, -32768, must read as exactly -1.
    EXPECT_DOUBLE_EQ(tracker.raw().gamepads[0]->axes[1], -1);

    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
    frame();
    EXPECT_EQ(source.connectedControllerCount(), 0u);
    // The emptied slot is kept, and the jump button that was still down when the controller went
    // no longer counts.
    ASSERT_EQ(tracker.raw().gamepads.size(), 1u);
    EXPECT_FALSE(tracker.raw().gamepads[0]) << "the slot stays, empty";
    EXPECT_EQ(tracker.currentActionPress(InputAction::jump), ActionPress::released);
}

TEST(SdlGamepadStateTest, HatPositionsDecodeAsRadialAxisValues) {
    EXPECT_DOUBLE_EQ(hatAxisValue(SDL_HAT_UP), -1);
    // The eight directions go clockwise from up at -1 to up-left at 1, in steps of 2/7. Right is
    // two steps from up: -1 + 4/7, about -0.43.
    EXPECT_DOUBLE_EQ(hatAxisValue(SDL_HAT_RIGHT), -1 + 4.0 / 7);
    EXPECT_DOUBLE_EQ(hatAxisValue(SDL_HAT_LEFTUP), 1);
    // The centred hat lies outside the range from -1 to 1, so it cannot be mistaken for a
    // direction.
    EXPECT_GT(hatAxisValue(SDL_HAT_CENTERED), 1);
}

} // namespace
} // namespace tw
