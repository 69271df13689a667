// The dialogs over the game: once a frame it shows the dialog of the top open menu, moves the focus and selects items
// from keys, controllers and the pointer, and keeps the dialog's own short-lived state. Everything it changes goes
// through the store's actions.
#pragma once

#include "app/menus/dialog_context.h"
#include "app/menus/pages.h"
#include "engine/input/input_state_tracker.h"
#include "render/ui/dialog_drawing.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace tw::menus {

/// What one frame of the dialogs is drawn on and reads.
struct MenuFrame {
    /// Null when nothing reads input (a picture of a dialog).
    InputStateTracker* tracker = nullptr;
    /// Real time since the program started.
    double timeMs = 0;
    ui::DialogSurface surface;
    bool pointerActive = false;
    /// The pointer in game pixels, while it is over the window.
    std::optional<Xy> pointer;
    /// A click (button released) at the pointer this frame.
    bool clicked = false;
    /// The pointer moved this frame.
    bool pointerMoved = false;
    /// Mouse-wheel notches turned this frame, positive towards the user (scrolling down).
    double wheel = 0;
    /// Typing and editing keys since the last frame, for the focused text entry.
    std::vector<ui::EntryEdit> edits;
};

class MenuLayer {
public:
    MenuLayer(store::Store& store, MenuServices services);
    ~MenuLayer();
    MenuLayer(const MenuLayer&) = delete;
    MenuLayer& operator=(const MenuLayer&) = delete;

    /// After the tracker sampled and before the game reads input.
    void frame(const MenuFrame& frame);

    /// Shows the page of a path over everything ("/editor", say); "/" goes back to the game's page.
    void openPage(std::string_view path);
    /// A page other than the game's shows: the game, its dialogs and the global keys wait under it.
    bool showingPage() const { return page_ != Page::game; }
    /// The focused item of the dialog shown is a text entry: typing and the editing keys are its.
    bool textEntryFocused() const;

    /// The dialog drawn in the last frame, in game pixels from the window's top-left; null while no menu is open.
    gfx::Node* scene() const { return drawn_.scene.get(); }
    const ui::DrawnDialog& drawn() const { return drawn_; }
    /// The content of the last dialog shown.
    const std::optional<ui::DialogContent>& content() const { return content_; }

private:
    void assignmentBindings(InputStateTracker& tracker);
    /// The frame's typing into the focused text entry's state.
    void applyEdits(const std::vector<ui::EntryEdit>& edits);
    void dialogInput(const MenuFrame& frame);
    void select(const ui::MenuItem& item);
    /// A click in the content's picture that it used.
    bool pictureTookClick(const ui::DialogContent& content, const Xy& at);
    void draw(const MenuFrame& frame);
    void focus(const std::string& id, bool scrollable);
    /// Scrolls the content towards `scrollTarget_`, smoothly but for the first scroll after a dialog opens.
    void scrollTowardsTarget(const MenuFrame& frame, const ui::DialogSurface& surface);
    /// The most the shown content scrolls.
    double scrollLimit() const;
    /// Scrolling from input: the movement and paging keys and the wheel. False when it cannot go further.
    bool scrollBy(double pixels);
    void playSwitchSounds();
    /// Loops the walking sounds of the characters under the pointer and stops the others.
    void playWalkingSounds();
    /// The page: any select, menu or back key, or a click, goes back to the game's page.
    void pageFrame(const MenuFrame& frame);

    store::Store& store_;
    MenuServices services_;
    int subscription_ = 0;
    DialogLocal local_;
    ui::DialogView view_;
    /// Which entry the local state belongs to: its menu id and the depth of the stack under it.
    std::optional<std::pair<std::string, std::size_t>> shownEntry_;
    /// The switches shown and their values, to hear a change made while the dialog shows.
    std::map<std::string, std::string> shownSwitches_;
    std::optional<ui::DialogContent> content_;
    ui::DrawnDialog drawn_;
    std::set<std::string> walkingSounds_;
    /// Where the content is scrolling to, and when the animation last moved.
    std::optional<double> scrollTarget_;
    bool scrollAtOnce_ = true;
    /// The focused item last seen, so that the scroll follows only a change of focus.
    std::optional<std::string> scrolledFor_;
    std::optional<double> scrolledAtMs_;
    Page page_ = Page::game;
};

} // namespace tw::menus
