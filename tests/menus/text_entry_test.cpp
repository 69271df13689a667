// Editing a text entry's line: typing at the caret, the editing and caret keys at the ends of the text and
// across characters of several bytes, and the case-blind search the dialogs filter by.
#include "render/ui/text_entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::ui {
namespace {

TEST(TextEntry, EditsLandAtTheCaretAndStayInsideTheText) {
    struct Case {
        const char* name;
        TextEntryState before;
        std::vector<EntryEdit> edits;
        TextEntryState after;
    };
    const Case cases[] = {
        {"typing at the end", {"jail", 4}, {std::string("1"), std::string("0")}, {"jail10", 6}},
        {"typing in the middle", {"jil", 1}, {std::string("a")}, {"jail", 2}},
        {"control characters are left out", {"", 0}, {std::string("a\tb\nc\x7f")}, {"abc", 3}},
        {"backspace removes before the caret", {"jail", 2}, {EntryKey::backspace}, {"jil", 1}},
        {"backspace at the start does nothing", {"jail", 0}, {EntryKey::backspace}, {"jail", 0}},
        {"delete removes after the caret", {"jail", 0}, {EntryKey::deleteForward}, {"ail", 0}},
        {"delete at the end does nothing", {"jail", 4}, {EntryKey::deleteForward}, {"jail", 4}},
        {"the caret stops at both ends",
         {"ab", 0},
         {EntryKey::left, EntryKey::right, EntryKey::right, EntryKey::right},
         {"ab", 2}},
        {"home and end", {"abc", 1}, {EntryKey::end, std::string("d"), EntryKey::home, std::string("_")}, {"_abcd", 1}},
        {"a caret past the end is brought back", {"ab", 9}, {std::string("c")}, {"abc", 3}},
        // "é" and "➡" are two and three bytes: the caret and the edits move over whole characters.
        {"backspace over a character of several bytes", {"a\xc3\xa9", 3}, {EntryKey::backspace}, {"a", 1}},
        {"the caret over characters of several bytes",
         {"\xe2\x9e\xa1\xc3\xa9", 5},
         {EntryKey::left, EntryKey::left, EntryKey::deleteForward},
         {"\xc3\xa9", 0}},
    };
    for (const Case& c : cases) {
        TextEntryState entry = c.before;
        for (const EntryEdit& edit : c.edits) {
            applyEntryEdit(entry, edit);
        }
        EXPECT_EQ(entry, c.after) << c.name << ": \"" << entry.text << "\" at " << entry.caret;
    }
}

TEST(TextEntry, TheCaretColumnCountsCharactersNotBytes) {
    EXPECT_EQ(caretColumn({"a\xc3\xa9z", 3}), 2u);
    EXPECT_EQ(caretColumn({"abc", 7}), 3u);
}

TEST(TextEntry, SearchesIgnoreCaseAndAnEmptyQueryHoldsEverything) {
    EXPECT_TRUE(containsIgnoringCase("jail1wendle", "WEND"));
    EXPECT_TRUE(containsIgnoringCase("", ""));
    EXPECT_TRUE(containsIgnoringCase("spring", ""));
    EXPECT_FALSE(containsIgnoringCase("spring", "springs"));
    EXPECT_FALSE(containsIgnoringCase("jail2", "jail1"));
}

} // namespace
} // namespace tw::ui
