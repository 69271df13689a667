// SDL's keyboard events as a text entry takes them: typed text, the editing and caret keys, and the key presses
// that only type (which must not also reach the game's input while an entry is being typed into).
#pragma once

#include "render/ui/text_entry.h"

#include <SDL.h>

#include <optional>

namespace tw::app {

/// The edit an event makes to a focused entry: SDL_TEXTINPUT's text, or Backspace, Delete, the left and right
/// arrows, Home and End (held keys repeat); none for anything else.
std::optional<ui::EntryEdit> textEntryEdit(const SDL_Event& event);

/// A key press that an entry takes as typing (its text arrives as SDL_TEXTINPUT): a printable key without
/// Ctrl, Alt or the system key.
bool typesIntoEntry(const SDL_Event& event);

} // namespace tw::app
