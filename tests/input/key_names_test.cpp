// Normalising key values into key names and the set of names that can be bound.
#include "engine/input/key_names.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Each row passes a key value and its numpad flag through normaliseKeyValue. Single letters come
// out in upper case, å and ö included, while on the numpad "7", "+", "Enter" and "Home" gain a
// Numpad prefix and ArrowUp keeps its plain name.
TEST(KeyNamesTest, NormalisesKeyValues) {
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"a", false, "A"},
        {"Z", false, "Z"},
        {"\u00e5", false, "\u00c5"},
        {"\u00f6", false, "\u00d6"},
        {" ", false, " "},
        {"Enter", false, "Enter"},
        {"7", true, "Numpad7"},
        {"Enter", true, "NumpadEnter"},
        {"+", true, "Numpad+"},
        {"ArrowUp", true, "ArrowUp"},
        {"Home", true, "NumpadHome"},
    };
    for (const auto& [value, onNumpad, name] : cases) {
        EXPECT_EQ(normaliseKeyValue(value, onNumpad), name) << value;
    }
}

// The names tested are those after normalising, so "a" is refused although "A" is accepted.
// NumpadHome is refused too, although normaliseKeyValue can produce it.
TEST(KeyNamesTest, RecognisesOnlyTheBindableNames) {
    for (const char* name :
         {"A",      "Z",       "\u00c5",  "\u00c4",    "\u00d6",  "0",           "9",        "!",     "~",
          "'",      "\"",      "\\",      "`",         " ",       "\u00a7",      "Enter",    "Shift", "Control",
          "Alt",    "Meta",    "Tab",     "Backspace", "Delete",  "ArrowUp",     "PageDown", "Home",  "End",
          "Escape", "Numpad0", "Numpad9", "Numpad+",   "Numpad=", "NumpadEnter", "Numpad.",  "F1",    "F12"}) {
        EXPECT_TRUE(isRecognisedKeyName(name)) << name;
    }
    for (const char* name :
         {"a", "", "CapsLock", "F13", "F0", "NumpadHome", "Unidentified", "\u00e9", "\u00c9", "Insert", "Numpad,"}) {
        EXPECT_FALSE(isRecognisedKeyName(name)) << name;
    }
    // keyNameOf gives the outcome of both steps: "q" becomes the bindable "Q", while a numpad
    // Clear gives nullopt.
    EXPECT_EQ(keyNameOf("q", false), "Q");
    EXPECT_EQ(keyNameOf("Clear", true), std::nullopt);
}

} // namespace
} // namespace tw
