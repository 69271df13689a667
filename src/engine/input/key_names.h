// Key names: W3C UI Events key values normalised, and the fixed set of names that can press an action.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Upper-cases a one-character value ("a" becomes "A", "å" becomes "Å") and prefixes keypad keys that are not
/// arrows with "Numpad" ("Numpad7", "NumpadEnter"). Every other value comes back as it was.
std::string normaliseKeyValue(std::string_view keyValue, bool onNumpad);

/// True for the names a key assignment can hold ("A", " ", "Enter", "Numpad+", "F12", ...).
bool isRecognisedKeyName(std::string_view name);

/// The recognised key name of a key event, none for a key the game ignores.
std::optional<std::string> keyNameOf(std::string_view keyValue, bool onNumpad);

} // namespace tw
