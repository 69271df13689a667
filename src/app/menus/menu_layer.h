// The dialogs over the game: once a frame it shows the dialog of the top open menu, moves the focus and selects items
// from keys, controllers and the pointer, and keeps the dialog's own short-lived state. Everything it changes goes
// through the store's actions.
#pragma once

#include "app/menus/dialog_context.h"
#include "engine/input/input_state_tracker.h"
#include "render/ui/dialog_drawing.h"

#include <map>
#include <memory>
#include <optional>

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
};

class MenuLayer {
public:
    MenuLayer(store::Store& store, MenuServices services);
    ~MenuLayer();
    MenuLayer(const MenuLayer&) = delete;
    MenuLayer& operator=(const MenuLayer&) = delete;

    /// After the tracker sampled and before the game reads input.
    void frame(const MenuFrame& frame);

    /// The dialog drawn in the last frame, in game pixels from the window's top-left; null while no menu is open.
    gfx::Node* scene() const { return drawn_.scene.get(); }
    const ui::DrawnDialog& drawn() const { return drawn_; }
    /// The content of the last dialog shown.
    const std::optional<ui::DialogContent>& content() const { return content_; }

private:
    void assignmentBindings(InputStateTracker& tracker);
    void dialogInput(const MenuFrame& frame);
    void select(const ui::MenuItem& item);
    /// A click in the content's picture that it used.
    bool pictureTookClick(const ui::DialogContent& content, const Xy& at);
    void draw(const MenuFrame& frame);
    void focus(const std::string& id, bool scrollable);
    void playSwitchSounds();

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
};

} // namespace tw::menus
