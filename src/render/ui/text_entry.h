// A line of text typed into a text entry: its text and caret, and the edits that typing, Backspace, Delete and
// the caret keys make to it. The caret is a byte offset that always sits between two UTF-8 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tw::ui {

enum class EntryKey { backspace, deleteForward, left, right, home, end };

struct TextEntryState {
    std::string text;
    std::size_t caret = 0;
    friend bool operator==(const TextEntryState&, const TextEntryState&) = default;
};

/// Typed text (an SDL text-input event's), or a key that edits or moves the caret.
using EntryEdit = std::variant<std::string, EntryKey>;

/// Inserts the text at the caret and moves the caret after it; control characters are left out.
void insertText(TextEntryState& entry, std::string_view typed);
void applyEntryKey(TextEntryState& entry, EntryKey key);
void applyEntryEdit(TextEntryState& entry, const EntryEdit& edit);

/// The number of characters before the caret.
std::size_t caretColumn(const TextEntryState& entry);

/// Whether `text` holds `query`, letters compared without case (ASCII); an empty query is in everything.
bool containsIgnoringCase(std::string_view text, std::string_view query);

} // namespace tw::ui
