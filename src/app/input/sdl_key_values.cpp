// The table from SDL keycodes to W3C key values.
#include "app/input/sdl_key_values.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

namespace tw {

namespace {

// Turns an SDL keycode into a key value by trying several sources in turn: the Num Lock table, two
// single keypad keys, this table, the function-key ranges, and last the character the keycode
// itself encodes. The first match wins, so Enter, Tab and the like get their names here before the
// character step is reached. Left and right modifier keys share one value and cannot be told apart
// afterwards.
constexpr std::array<std::pair<SDL_Keycode, const char*>, 34> namedKeys{{
    {SDLK_RETURN, "Enter"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_DELETE, "Delete"},
    {SDLK_INSERT, "Insert"},
    {SDLK_UP, "ArrowUp"},
    {SDLK_DOWN, "ArrowDown"},
    {SDLK_LEFT, "ArrowLeft"},
    {SDLK_RIGHT, "ArrowRight"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_LSHIFT, "Shift"},
    {SDLK_RSHIFT, "Shift"},
    {SDLK_LCTRL, "Control"},
    {SDLK_RCTRL, "Control"},
    {SDLK_LALT, "Alt"},
    {SDLK_RALT, "Alt"},
    {SDLK_LGUI, "Meta"},
    {SDLK_RGUI, "Meta"},
    {SDLK_MODE, "AltGraph"},
    {SDLK_CAPSLOCK, "CapsLock"},
    {SDLK_NUMLOCKCLEAR, "NumLock"},
    {SDLK_SCROLLLOCK, "ScrollLock"},
    {SDLK_PRINTSCREEN, "PrintScreen"},
    {SDLK_PAUSE, "Pause"},
    {SDLK_APPLICATION, "ContextMenu"},
    {SDLK_KP_DIVIDE, "/"},
    {SDLK_KP_MULTIPLY, "*"},
    {SDLK_KP_MINUS, "-"},
    {SDLK_KP_PLUS, "+"},
    {SDLK_KP_ENTER, "Enter"},
}};

// Keypad keys that change with Num Lock: {keycode, value with it on, value with it off}.
constexpr std::array<std::tuple<SDL_Keycode, const char*, const char*>, 11> numLockKeys{{
    {SDLK_KP_0, "0", "Insert"},
    {SDLK_KP_1, "1", "End"},
    {SDLK_KP_2, "2", "ArrowDown"},
    {SDLK_KP_3, "3", "PageDown"},
    {SDLK_KP_4, "4", "ArrowLeft"},
    {SDLK_KP_5, "5", "Clear"},
    {SDLK_KP_6, "6", "ArrowRight"},
    {SDLK_KP_7, "7", "Home"},
    {SDLK_KP_8, "8", "ArrowUp"},
    {SDLK_KP_9, "9", "PageUp"},
    {SDLK_KP_PERIOD, ".", "Delete"},
}};

std::string functionKey(int number) {
    std::string name(1, 'F');
    name += std::to_string(number);
    return name;
}

// Encodes one code point in one to four bytes, with six bits in each byte after the first. U+00E9
// takes the second branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string utf8(char32_t codePoint) {
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

// The keys of the main block that type a character on every layout. One of them that SDL gives no character
// for is a dead key: it only changes the next key's character (an accent, say).
bool isCharacterKeyPosition(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
           (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH) ||
           scancode == SDL_SCANCODE_NONUSBACKSLASH;
}

} // namespace

SdlKeyValue sdlKeyValue(SDL_Keycode keycode, Uint16 modifiers) {
    for (const auto& [code, on, off] : numLockKeys) {
        if (code == keycode) {
            return {(modifiers & KMOD_NUM) != 0 ? on : off, true};
        }
    }
    if (keycode == SDLK_KP_EQUALS) {
        return {"=", true};
    }
    if (keycode == SDLK_KP_COMMA) {
        return {",", true};
    }
    for (const auto& [code, value] : namedKeys) {
        if (code == keycode) {
            return {value, keycode == SDLK_KP_ENTER || (keycode >= SDLK_KP_DIVIDE && keycode <= SDLK_KP_PLUS)};
        }
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return {functionKey(keycode - SDLK_F1 + 1), false};
    }
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) {
        return {functionKey(keycode - SDLK_F13 + 13), false};
    }
    // Keys that produce a character carry its code point as their keycode; the rest have the scancode bit set.
    if ((keycode & SDLK_SCANCODE_MASK) == 0 && keycode >= 0x20 && keycode != 0x7F) {
        return {utf8(static_cast<char32_t>(keycode)), false};
    }
    if (isCharacterKeyPosition(static_cast<SDL_Scancode>(keycode & ~SDLK_SCANCODE_MASK))) {
        return {"Dead", false};
    }
    return {"Unidentified", false};
}

} // namespace tw
