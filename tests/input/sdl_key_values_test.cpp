// SDL keycodes to W3C key values, and on to the game's key names.
#include "app/input/sdl_key_values.h"
#include "engine/input/key_names.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace tw {
namespace {

// One expected path through both conversions: keycode and modifiers give keyValue and onNumpad
// through sdlKeyValue, and those two give keyName through keyNameOf.
struct KeyCase {
    SDL_Keycode keycode;
    Uint16 modifiers;
    const char* keyValue;
    bool onNumpad;
    const char* keyName;
};

// Shift leaves "a" in lower case, since the key name is upper case either way. Num lock decides
// what a numpad digit key means: SDLK_KP_7 with KMOD_NUM is "7" and becomes Numpad7, while
// SDLK_KP_8 without it is ArrowUp. The numpad's operator keys give their signs without num lock.
// SDL keycodes of printable keys are Unicode code points, so 0xA7 is § and 0xE5 is å.
TEST(SdlKeyValuesTest, MapsKeycodesToKeyValuesAndKeyNames) {
    const KeyCase cases[] = {
        {SDLK_a, KMOD_NONE, "a", false, "A"},
        {SDLK_a, KMOD_LSHIFT, "a", false, "A"},
        {SDLK_z, KMOD_NONE, "z", false, "Z"},
        {SDLK_0, KMOD_NONE, "0", false, "0"},
        {SDLK_SPACE, KMOD_NONE, " ", false, " "},
        {SDLK_BACKQUOTE, KMOD_NONE, "`", false, "`"},
        {SDLK_BACKSLASH, KMOD_NONE, "\\", false, "\\"},
        {SDLK_LEFTBRACKET, KMOD_NONE, "[", false, "["},
        {SDLK_PERIOD, KMOD_NONE, ".", false, "."},
        {SDLK_QUOTE, KMOD_NONE, "'", false, "'"},
        {0xA7, KMOD_NONE, "\u00a7", false, "\u00a7"},
        {0xE5, KMOD_NONE, "\u00e5", false, "\u00c5"},
        {SDLK_RETURN, KMOD_NONE, "Enter", false, "Enter"},
        {SDLK_ESCAPE, KMOD_NONE, "Escape", false, "Escape"},
        {SDLK_TAB, KMOD_NONE, "Tab", false, "Tab"},
        {SDLK_BACKSPACE, KMOD_NONE, "Backspace", false, "Backspace"},
        {SDLK_DELETE, KMOD_NONE, "Delete", false, "Delete"},
        {SDLK_LSHIFT, KMOD_NONE, "Shift", false, "Shift"},
        {SDLK_RSHIFT, KMOD_NONE, "Shift", false, "Shift"},
        {SDLK_RCTRL, KMOD_NONE, "Control", false, "Control"},
        {SDLK_LALT, KMOD_NONE, "Alt", false, "Alt"},
        {SDLK_LGUI, KMOD_NONE, "Meta", false, "Meta"},
        {SDLK_UP, KMOD_NONE, "ArrowUp", false, "ArrowUp"},
        {SDLK_RIGHT, KMOD_NONE, "ArrowRight", false, "ArrowRight"},
        {SDLK_PAGEDOWN, KMOD_NONE, "PageDown", false, "PageDown"},
        {SDLK_HOME, KMOD_NONE, "Home", false, "Home"},
        {SDLK_F1, KMOD_NONE, "F1", false, "F1"},
        {SDLK_F11, KMOD_NONE, "F11", false, "F11"},
        {SDLK_F12, KMOD_NONE, "F12", false, "F12"},
        {SDLK_KP_7, KMOD_NUM, "7", true, "Numpad7"},
        {SDLK_KP_0, KMOD_NUM, "0", true, "Numpad0"},
        {SDLK_KP_PERIOD, KMOD_NUM, ".", true, "Numpad."},
        {SDLK_KP_8, KMOD_NONE, "ArrowUp", true, "ArrowUp"},
        {SDLK_KP_PLUS, KMOD_NONE, "+", true, "Numpad+"},
        {SDLK_KP_MULTIPLY, KMOD_NONE, "*", true, "Numpad*"},
        {SDLK_KP_DIVIDE, KMOD_NONE, "/", true, "Numpad/"},
        {SDLK_KP_ENTER, KMOD_NONE, "Enter", true, "NumpadEnter"},
        {SDLK_KP_EQUALS, KMOD_NONE, "=", true, "Numpad="},
    };
    for (const KeyCase& c : cases) {
        const SdlKeyValue value = sdlKeyValue(c.keycode, c.modifiers);
        EXPECT_EQ(value, (SdlKeyValue{c.keyValue, c.onNumpad})) << SDL_GetKeyName(c.keycode);
        // This uses the value that sdlKeyValue returned, not the expected one, so it checks the
        // two conversions joined together.
        EXPECT_EQ(keyNameOf(value.keyValue, value.onNumpad), c.keyName) << SDL_GetKeyName(c.keycode);
    }
}

// These keys are refused at the second step: sdlKeyValue still returns a value for each, and
// keyNameOf turns it into nullopt. With num lock off, SDLK_KP_7 is Home on the numpad, and
// NumpadHome cannot be bound although the main Home key can. 0xE9 is é, which is not among the
// bindable letters.
TEST(SdlKeyValuesTest, KeysTheGameIgnoresHaveNoKeyName) {
    const std::pair<SDL_Keycode, Uint16> ignored[] = {
        {SDLK_CAPSLOCK, KMOD_NONE}, {SDLK_F13, KMOD_NONE},    {SDLK_KP_7, KMOD_NONE},
        {SDLK_VOLUMEUP, KMOD_NONE}, {SDLK_INSERT, KMOD_NONE}, {0xE9, KMOD_NONE},
    };
    for (const auto& [keycode, modifiers] : ignored) {
        const SdlKeyValue value = sdlKeyValue(keycode, modifiers);
        EXPECT_EQ(keyNameOf(value.keyValue, value.onNumpad), std::nullopt) << value.keyValue;
    }
    // Volume up gets the catch-all value "Unidentified", while the numpad key below keeps a real
    // value and is refused only because of where it sits.
    EXPECT_EQ(sdlKeyValue(SDLK_VOLUMEUP, KMOD_NONE).keyValue, "Unidentified");
    EXPECT_EQ(sdlKeyValue(SDLK_KP_7, KMOD_NONE).keyValue, "Home");
}

} // namespace
} // namespace tw
