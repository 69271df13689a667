// Sorting SDL's keyboard events for a text entry.
#include "app/text_entry_events.h"

namespace tw::app {

// Typed characters come from SDL_TEXTINPUT, while a key press yields only the editing and caret
// keys below, so pressing a letter key gives no edit here and the letter is entered once, by its
// text event.
std::optional<ui::EntryEdit> textEntryEdit(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        return ui::EntryEdit{std::string(event.text.text)};
    }
    if (event.type != SDL_KEYDOWN) {
        return std::nullopt;
    }
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        return ui::EntryKey::backspace;
    case SDLK_DELETE:
        return ui::EntryKey::deleteForward;
    case SDLK_LEFT:
        return ui::EntryKey::left;
    case SDLK_RIGHT:
        return ui::EntryKey::right;
    case SDLK_HOME:
        return ui::EntryKey::home;
    case SDLK_END:
        return ui::EntryKey::end;
    default:
        return std::nullopt;
    }
}

bool typesIntoEntry(const SDL_Event& event) {
    // Shift is not in the mask, so capitals still count as typing.
    if (event.type != SDL_KEYDOWN || (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    // SDL's keypad codes run divide, multiply, minus, plus, Enter, 1 to 9, 0, period; the two
    // keypad ranges leave out Enter, which types nothing. The last range is the printable upper
    // half of Latin-1.
    return (key >= SDLK_SPACE && key < SDLK_DELETE) || (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PLUS) ||
           (key >= SDLK_KP_1 && key <= SDLK_KP_PERIOD) || (key >= 0xa0 && key <= 0xff);
}

} // namespace tw::app
