// What every dialog is built from: the store's state and the store to dispatch to, the open menu it shows, the
// theme and screen, its own short-lived state, and the host services some items use.
#pragma once

#include "app/map/map_dialog.h"
#include "app/store/store.h"
#include "render/ui/dialog_content.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tw {
class GameApi;
}

namespace tw::menus {

/// What dialogs ask of the program around them. Any left empty does nothing.
struct MenuServices {
    /// Opens an address in the system's browser.
    std::function<void(const std::string& url)> openUrl;
    /// Saves the running game and flushes persistence, before the program ends.
    std::function<void()> saveAndFlush;
    /// Ends the process with the code.
    std::function<void(int code)> exitProcess;
    std::function<bool()> isFullScreen;
    std::function<void()> toggleFullScreen;
    std::function<void(const std::string& text)> copyToClipboard;
    /// Rebuilds the game state from a saved-game record (the game API's reincarnateFrom); empty while no game
    /// is loaded.
    std::function<void(const Json& savedGame)> reincarnateFrom;
    /// Plays an interface sound at a gain.
    std::function<void(const std::string& soundId, double gain)> playSound;
    /// Starts looping an interface sound at a gain (`playing` true) or stops it.
    std::function<void(const std::string& soundId, double gain, bool playing)> loopSound;
    /// Shows the page of a path over everything ("/editor", say); the dialog layer fills it in.
    std::function<void(const std::string& path)> openPage;
    /// The number of rooms of the campaign in play, for the score; empty while no game is loaded.
    std::function<std::size_t()> campaignRoomCount;
    /// The game in play (the map reads its state, swops and changes rooms); null or empty while none is loaded.
    std::function<GameApi*()> game;
    /// The developer's "lose and restore" of the GPU context: everything drawn on it is dropped and rebuilt.
    std::function<void()> loseGlContext;
};

/// State a dialog keeps only while it is shown.
struct DialogLocal {
    bool exitArmed = false;
    bool clearAllArmed = false;
    /// The control options show every setting on a phone or tablet.
    bool showAllControls = false;
    /// Until when "Error report copied" shows, in real milliseconds.
    double copiedUntilMs = -1;
    map::MapView mapView;
    /// What is typed into the dialog's text entries, by item id.
    std::map<std::string, ui::TextEntryState> textEntries;
};

struct DialogContext {
    const store::RootState& state;
    store::Store& store;
    const store::OpenMenu& menu;
    ui::Theme theme = ui::Theme::colourised;
    /// The emulated resolution is "handheld".
    bool handheld = false;
    /// The pointer is active (or touch controls are on): the main menu's top bar shows.
    bool pointerActive = false;
    DialogLocal& local;
    MenuServices& services;
    double timeMs = 0;
};

/// Builds the dialog for the top open menu; an id without a dialog gets the "unknown dialog" box.
ui::DialogContent buildDialog(const DialogContext& context);

/// Whether a menu id has a dialog of its own.
bool hasDialog(std::string_view menuId);

} // namespace tw::menus
