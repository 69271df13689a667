// SDL keycodes turned into W3C UI Events key values, the reference the game's key names are built from.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <string>

namespace tw {

struct SdlKeyValue {
    std::string keyValue;
    bool onNumpad = false;
    friend bool operator==(const SdlKeyValue&, const SdlKeyValue&) = default;
};

/// The key value the key produces without Shift under the current layout ("a", " ", "Enter", "ArrowUp", "F11"),
/// "Dead" for a dead key (a key of the character block that SDL gives no character, as accents on some layouts),
/// "Unidentified" for other keys with no value. Keypad digits follow Num Lock in `modifiers` as the web platform
/// does: "7" with it on, "Home" with it off.
SdlKeyValue sdlKeyValue(SDL_Keycode keycode, Uint16 modifiers);

} // namespace tw
