// Editing a text entry's line.
#include "render/ui/text_entry.h"

#include <algorithm>
#include <cctype>

namespace tw::ui {

namespace {

// Edits one line of UTF-8 text by byte offset, moving and deleting by whole characters.
// applyEntryEdit hands typed text to insertText and keys to applyEntryKey, and both first pull a
// caret beyond the text back to its end. Every character step rests on the bit test here: bytes of
// the form 10xxxxxx continue a character and never start one.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Steps back one byte, then over continuation bytes to the character's first byte: in "aé" (3
// bytes), 3 goes past 2 and stops at 1.
std::size_t previousCharacter(const std::string& text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && continuationByte(text[at])) {
        --at;
    }
    return at;
}

std::size_t nextCharacter(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && continuationByte(text[at])) {
        ++at;
    }
    return at;
}

} // namespace

void insertText(TextEntryState& entry, std::string_view typed) {
    std::string kept;
    for (const char c : typed) {
        // Without the cast, a signed char would make the bytes of multi-byte characters negative,
        // and they would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            kept += c;
        }
    }
    entry.caret = std::min(entry.caret, entry.text.size());
    entry.text.insert(entry.caret, kept);
    entry.caret += kept.size();
}

void applyEntryKey(TextEntryState& entry, EntryKey key) {
    entry.caret = std::min(entry.caret, entry.text.size());
    switch (key) {
    case EntryKey::backspace: {
        // At the start of the text `from` equals the caret, so nothing is erased.
        const std::size_t from = previousCharacter(entry.text, entry.caret);
        entry.text.erase(from, entry.caret - from);
        entry.caret = from;
        break;
    }
    case EntryKey::deleteForward:
        entry.text.erase(entry.caret, nextCharacter(entry.text, entry.caret) - entry.caret);
        break;
    case EntryKey::left:
        entry.caret = previousCharacter(entry.text, entry.caret);
        break;
    case EntryKey::right:
        entry.caret = nextCharacter(entry.text, entry.caret);
        break;
    case EntryKey::home:
        entry.caret = 0;
        break;
    case EntryKey::end:
        entry.caret = entry.text.size();
        break;
    }
}

void applyEntryEdit(TextEntryState& entry, const EntryEdit& edit) {
    if (const auto* typed = std::get_if<std::string>(&edit)) {
        insertText(entry, *typed);
    } else {
        applyEntryKey(entry, std::get<EntryKey>(edit));
    }
}

std::size_t caretColumn(const TextEntryState& entry) {
    const std::size_t caret = std::min(entry.caret, entry.text.size());
    // Each character has one byte that is not a continuation byte, so "aé" with the caret at 3
    // gives 2.
    return static_cast<std::size_t>(std::count_if(entry.text.begin(),
                                                  entry.text.begin() + static_cast<std::ptrdiff_t>(caret),
                                                  [](char c) { return !continuationByte(c); }));
}

bool containsIgnoringCase(std::string_view text, std::string_view query) {
    if (query.empty()) {
        return true;
    }
    // std::tolower is undefined for negative values other than EOF, hence the unsigned cast.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), query.begin(), query.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace tw::ui
