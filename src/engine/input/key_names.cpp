// Normalising key values and the table of recognised key names.
#include "engine/input/key_names.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tw {

namespace {

// The three letters beyond A-Z that the keyboards we support carry, lower and upper case in UTF-8.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> nordicLetters{{
    {"\u00e5", "\u00c5"},
    {"\u00e4", "\u00c4"},
    {"\u00f6", "\u00d6"},
}};

// Names are compared byte for byte, so each entry is spelled the way normaliseKeyValue leaves it:
// letters in upper case, keypad keys with their prefix. Keypad digits are matched by pattern in
// isRecognisedKeyName instead.
constexpr std::string_view namedKeys[] = {
    "\u00c5",    "\u00c4",  "\u00d6",  "\u00a7",    "Enter",     "Shift",      "Control",     "Alt",      "Meta", "Tab",
    "Backspace", "Delete",  "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp",      "PageDown", "Home", "End",
    "Escape",    "Numpad+", "Numpad-", "Numpad*",   "Numpad/",   "Numpad.",    "NumpadEnter", "Numpad=",  "F1",   "F2",
    "F3",        "F4",      "F5",      "F6",        "F7",        "F8",         "F9",          "F10",      "F11",  "F12",
};

// Printable ASCII symbols that name a key of their own; the space bar is " ".
constexpr std::string_view symbolKeys = "!@#$%^&*()-_=+[]{};:,./<>?|~'\"\\` ";

// Compares the byte count with the length that the UTF-8 lead byte announces. "å" is two bytes
// behind a lead of 0xC3 and passes; "F1" is also two bytes, but its lead announces one, so it does
// not.
bool isOneCharacter(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    // Where char is signed, bytes from 0x80 up are negative and would fail every comparison below
    // without the cast.
    const auto lead = static_cast<unsigned char>(value[0]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return value.size() == length;
}

std::string upperCased(std::string_view character) {
    if (character.size() == 1 && character[0] >= 'a' && character[0] <= 'z') {
        return std::string(1, static_cast<char>(character[0] - 'a' + 'A'));
    }
    for (const auto& [lower, upper] : nordicLetters) {
        if (character == lower) {
            return std::string(upper);
        }
    }
    return std::string(character);
}

} // namespace

std::string normaliseKeyValue(std::string_view keyValue, bool onNumpad) {
    std::string name = isOneCharacter(keyValue) ? upperCased(keyValue) : std::string(keyValue);
    // Keypad arrows keep the plain name and so count as the same keys as the ordinary arrows.
    // Other prefixed names can still go unrecognised: "Home" turns into "NumpadHome", which is not
    // in the table.
    if (onNumpad && !name.starts_with("Arrow")) {
        name.insert(0, "Numpad");
    }
    return name;
}

bool isRecognisedKeyName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || symbolKeys.find(c) != std::string_view::npos;
    }
    // Seven characters are the prefix plus one digit; "Numpad+" has the same length but falls
    // through to the table.
    if (name.size() == 7 && name.starts_with("Numpad") && name[6] >= '0' && name[6] <= '9') {
        return true;
    }
    return std::find(std::begin(namedKeys), std::end(namedKeys), name) != std::end(namedKeys);
}

std::optional<std::string> keyNameOf(std::string_view keyValue, bool onNumpad) {
    std::string name = normaliseKeyValue(keyValue, onNumpad);
    if (!isRecognisedKeyName(name)) {
        return std::nullopt;
    }
    return name;
}

} // namespace tw
