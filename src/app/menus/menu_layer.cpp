// The dialog layer's frame.
#include "app/menus/menu_layer.h"

#include "app/menus/dialog_builders.h"
#include "app/menus/menu_navigation.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/thunks.h"
#include "engine/input/action_tap_binding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace tw::menus {

namespace {

// Runs the dialog layer for a frame, showing either a page or the top open menu. For a menu,
// frame() applies typed edits, draws, reads input against the item boxes just drawn, and draws
// again so that the result shows in the same frame. The store holds the stack of menus and the
// focus; the layer keeps what belongs to one visit to a dialog, such as scrolling, armed items and
// typed text. Content is rebuilt with each draw, so code that dispatches works on copies. The
// walking sounds are matched to the last drawing at the end.
bool isTap(InputStateTracker& tracker, InputAction action) {
    return tracker.currentActionPress(action) == ActionPress::tap;
}

// The right and bottom edges are outside: a box at x 10 with width 5 takes 10 up to just under 15.
// Two boxes that touch therefore cannot both hold one point.
bool contains(const gfx::Rect& rect, const Xy& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

store::Action inputAdded(const TappedInput& tapped) {
    switch (tapped.type) {
    case TappedInput::Type::gamepadButtons:
        return store::actions::gamepadButtonAddedDuringAssignment(tapped.index);
    case TappedInput::Type::gamepadAxes:
        return store::actions::gamepadAxisAddedDuringAssignment(tapped.index);
    case TappedInput::Type::key:
        break;
    }
    // Keys are recorded by name, buttons and axes by index.
    return store::actions::keyAddedDuringAssignment(tapped.key);
}

} // namespace

MenuLayer::MenuLayer(store::Store& store, MenuServices services) : store_(store), services_(std::move(services)) {
    // Replaces whatever openPage was passed in. This lambda and the subscription capture this, so
    // the layer must not move while they can be called.
    services_.openPage = [this](const std::string& path) { openPage(path); };
    subscription_ =
        store_.subscribe([this](const store::Action& action, const store::RootState&, const store::RootState&) {
            // Armed two-step items disarm on any focus change (the Exit item's own included) and on the menu key.
            const auto* focus = action.getIf<store::actions::SetFocussedMenuItemId>();
            if (focus || store::is<store::actions::MenuOpenOrExitPressed>(action)) {
                local_.exitArmed = false;
            }
            // A focus landing on clearAllData itself leaves that item armed, unlike Exit. A focus
            // on anything else disarms it.
            if (focus && focus->focussedItemId != "clearAllData") {
                local_.clearAllArmed = false;
            }
        });
}

MenuLayer::~MenuLayer() {
    // Unsubscribing comes first, so no action reaches a layer that is going away. With the list of
    // sounds emptied, playWalkingSounds then stops those still looping.
    store_.unsubscribe(subscription_);
    drawn_.walkingSounds.clear();
    playWalkingSounds();
}

void MenuLayer::openPage(std::string_view path) {
    page_ = pageForPath(path);
    // The dialog under the page is shown afresh when the page goes.
    shownEntry_.reset();
}

void MenuLayer::pageFrame(const MenuFrame& frame) {
    // The callback is the way out of a page: it sets page_ back to game, which is checked at the
    // end of this function.
    content_ = pageContent(page_, frame.surface.theme, [this] { page_ = Page::game; });
    view_ = {};
    // The view starts afresh each frame with Back focused, so a page keeps no scroll position
    // here.
    view_.focusedItemId = "back";
    drawn_ = ui::drawDialog(*content_, frame.surface, view_);
    // Page content must contain an item with the id "back", as the result is dereferenced
    // unchecked. The item is copied and does not depend on content_.
    const ui::MenuItem back = *ui::findMenuItem(*content_, "back");
    if (frame.tracker) {
        static constexpr std::array leaveActions{InputAction::menu_select, InputAction::swop, InputAction::jump,
                                                 InputAction::menu_openOrExit, InputAction::menu_exit};
        runActionTapBinding(*frame.tracker, leaveActions, [&](InputAction) {
            select(back);
            return false;
        });
    }
    if (frame.clicked) {
        select(back);
    }
    // The page was left in this frame. Emptying drawn_ also lets playWalkingSounds stop the page's
    // sounds.
    if (page_ == Page::game) {
        content_.reset();
        drawn_ = {};
        shownEntry_.reset();
    }
}

// Answers from the content of the last draw, so before a first draw it is false. The front of
// openMenus is the top menu.
bool MenuLayer::textEntryFocused() const {
    const auto& menus = store_.getState().gameMenus.openMenus;
    if (showingPage() || menus.empty() || !menus.front().focussedItemId || !content_) {
        return false;
    }
    const ui::MenuItem* item = ui::findMenuItem(*content_, *menus.front().focussedItemId);
    return item && item->entry && !item->disabled;
}

void MenuLayer::applyEdits(const std::vector<ui::EntryEdit>& edits) {
    if (edits.empty() || !textEntryFocused()) {
        return;
    }
    // The menu and its focus can be dereferenced here because textEntryFocused has just checked
    // both.
    const std::string& id = *store_.getState().gameMenus.openMenus.front().focussedItemId;
    ui::TextEntryState& entry = local_.textEntries[id];
    for (const ui::EntryEdit& edit : edits) {
        ui::applyEntryEdit(entry, edit);
    }
}

void MenuLayer::assignmentBindings(InputStateTracker& tracker) {
    // The key that ends the assignment is never recorded.
    if (tracker.currentActionPress(InputAction::menu_openOrExit, true) == ActionPress::released) {
        if (const auto tapped = tracker.inputTap()) {
            store_.dispatch(inputAdded(*tapped));
        }
    }
    runActionTapBinding(tracker, std::array{InputAction::menu_openOrExit}, [&](InputAction) {
        store_.dispatch(store::actions::doneAssigningInput());
        return false;
    });
}

void MenuLayer::focus(const std::string& id, bool scrollable) {
    store_.dispatch(store::actions::setFocussedMenuItemId(id, scrollable));
}

// The first case that fits wins, in the order entry, href, submenu, handler. An item with both an
// address and a handler only opens the address. A "back" item with a handler runs that handler;
// one without goes to the parent menu.
void MenuLayer::select(const ui::MenuItem& item) {
    if (item.disabled) {
        return;
    }
    if (item.entry) {
        // Selecting an entry (a click on it, say) is where typing goes.
        focus(item.id, false);
    } else if (!item.href.empty()) {
        if (services_.openUrl) {
            services_.openUrl(item.href);
        }
    } else if (!item.subMenuId.empty()) {
        store_.dispatch(store::actions::goToSubmenu(item.subMenuId));
    } else if (item.onSelect) {
        // The item belongs to the content about to be rebuilt: keep the handler alive while it runs.
        const auto handler = item.onSelect;
        handler();
    } else if (item.id == "back") {
        store_.dispatch(store::actions::backToParentMenu());
    }
}

void MenuLayer::dialogInput(const MenuFrame& frame) {
    const store::RootState& state = store_.getState();
    if (state.gameMenus.openMenus.empty() || !content_) {
        return;
    }
    // Menu, content and boxes are copied because focusing and selecting dispatch, which can change
    // the state while this function is still using them.
    const store::OpenMenu top = state.gameMenus.openMenus.front();
    const ui::DialogContent content = *content_;
    const std::vector<ui::ItemBox> items = drawn_.items;
    if (items.empty() && !frame.pointer) {
        return;
    }
    const bool assigning = store::selectAssigningInput(state);

    if (frame.tracker && !assigning) {
        InputStateTracker& tracker = *frame.tracker;
        static constexpr std::array<std::pair<InputAction, NavigationKey>, 6> keys{{
            {InputAction::away, NavigationKey::away},
            {InputAction::towards, NavigationKey::towards},
            {InputAction::pageUp, NavigationKey::pageUp},
            {InputAction::pageDown, NavigationKey::pageDown},
            {InputAction::home, NavigationKey::home},
            {InputAction::end, NavigationKey::end},
        }};
        for (const auto& [action, key] : keys) {
            if (!isTap(tracker, action)) {
                continue;
            }
            const auto target = navigate(items, top.focussedItemId, key, drawn_.scrollArea.height);
            // Without a target the press is not marked as handled, so it can still scroll the text
            // below.
            if (target) {
                tracker.inputWasHandled(action);
                focus(*target, true);
                // One focus move ends the input of this frame, the wheel and the pointer included,
                // so the boxes are drawn again before anything else is judged by them.
                return;
            }
        }
        if (content.scrollsFromInput) {
            // Presses the focus did not take scroll the text: 4 lines, a page less 4 lines, or to an end.
            constexpr double lines = 4 * 8;
            // In an area 160 pixels high a page is 160 - 32 = 128, which leaves four lines in view
            // as a link to the previous page.
            const double page = drawn_.scrollArea.height - lines;
            // Meant to overshoot: scrollBy clamps it to the real end.
            const double far = 1e6;
            const std::array<std::pair<InputAction, double>, 6> scrolls{{{InputAction::towards, lines},
                                                                         {InputAction::away, -lines},
                                                                         {InputAction::pageDown, page},
                                                                         {InputAction::pageUp, -page},
                                                                         {InputAction::end, far},
                                                                         {InputAction::home, -far}}};
            for (const auto& [action, pixels] : scrolls) {
                // Handled only if the text moved. At the end of the text the press stays
                // unhandled.
                if (isTap(tracker, action) && scrollBy(pixels)) {
                    tracker.inputWasHandled(action);
                }
            }
        }
        if (top.focussedItemId) {
            const ui::ItemBox* box = nullptr;
            for (const ui::ItemBox& each : items) {
                if (each.id == *top.focussedItemId) {
                    box = &each;
                }
            }
            // Back in the title bar is not looked up in the content. The null makes the binding
            // below use titleBarBackItem instead.
            const ui::MenuItem* item = *top.focussedItemId == "back" && content.titleBar
                                           ? nullptr
                                           : ui::findMenuItem(content, *top.focussedItemId);
            // The focused item has to be among the boxes last drawn; if it is not, the select
            // actions do nothing.
            if (box && !box->disabled) {
                static constexpr std::array selectActions{InputAction::menu_select, InputAction::swop,
                                                          InputAction::jump};
                runActionTapBinding(tracker, selectActions, [&](InputAction) {
                    if (item) {
                        select(*item);
                    } else {
                        select(ui::titleBarBackItem());
                    }
                    return false;
                });
            }
        }
    }

    if (frame.wheel != 0) {
        // One wheel step is three lines of 8 pixels, so 24.
        scrollBy(frame.wheel * 3 * 8);
    }
    if (frame.pointer) {
        const Xy& at = *frame.pointer;
        const ui::ItemBox* over = nullptr;
        for (const ui::ItemBox& box : items) {
            // Boxes of area 0, the title bar's, count wherever they are. Others count only inside
            // the scroll area, since a scrolled item can reach beyond what is visible. If boxes
            // overlap, the later one wins.
            if (!box.hidden && contains(box.rect, at) && (box.area == 0 || contains(drawn_.scrollArea, at))) {
                over = &box;
            }
        }
        // Sent also over the item already focused: that is what disarms an armed Exit under the pointer.
        if (frame.pointerMoved && over && !over->disabled) {
            focus(over->id, false);
        }
        if (frame.clicked) {
            if (over) {
                // A disabled item still takes the click, so it neither selects anything nor goes
                // back.
                if (!over->disabled) {
                    const ui::MenuItem* item = ui::findMenuItem(content, over->id);
                    select(item && !(over->area == 0) ? *item : ui::titleBarBackItem());
                }
            } else if (pictureTookClick(content, at)) {
                return;
            } else if (!contains(drawn_.frame, at) ? content.borderGoesBack : content.clickGoesBack) {
                store_.dispatch(store::actions::backToParentMenu());
            }
        }
    }
}

// The first picture with a click handler decides, and its answer tells whether the click is used
// up. The handler gets the point relative to the picture: with the picture at x 40, a click at 52
// arrives as 12.
bool MenuLayer::pictureTookClick(const ui::DialogContent& content, const Xy& at) {
    if (!drawn_.pictureArea || !contains(*drawn_.pictureArea, at)) {
        return false;
    }
    for (const ui::Block& block : content.blocks) {
        if (const auto* picture = std::get_if<ui::Picture>(&block); picture && picture->click) {
            return picture->click({at.x - drawn_.pictureArea->x, at.y - drawn_.pictureArea->y});
        }
    }
    return false;
}

void MenuLayer::draw(const MenuFrame& frame) {
    const store::RootState& state = store_.getState();
    if (state.gameMenus.openMenus.empty()) {
        content_.reset();
        drawn_ = {};
        shownEntry_.reset();
        return;
    }
    // A copy: focusing below replaces the state it lives in.
    const store::OpenMenu top = state.gameMenus.openMenus.front();
    // The depth is part of the entry, so the same menu met at another depth counts as newly shown
    // and starts with fresh local state.
    const std::pair<std::string, std::size_t> entry{top.menuId, state.gameMenus.openMenus.size()};
    if (shownEntry_ != entry) {
        shownEntry_ = entry;
        local_ = {};
        view_ = {};
        shownSwitches_.clear();
        scrollTarget_.reset();
        scrolledFor_.reset();
        // A dialog that has just appeared takes its scroll position without gliding there.
        scrollAtOnce_ = true;
        // Inside this branch the report is printed once per showing, not once per draw.
        if (top.menuId == "errorCaught") {
            std::cerr << "ErrorDialogReport: Showing Report:" << errorReport(state, store_, top.menuParam) << '\n';
        }
    }
    const DialogContext context{
        state,  store_,    top,         frame.surface.theme, frame.surface.handheld, frame.pointerActive,
        local_, services_, frame.timeMs};
    content_ = buildDialog(context);
    if (store::selectAssetsLoadingCount(state) > 0) {
        // While something loads the border is the loading border, and clicking it does nothing.
        content_->loadingBorder = true;
        content_->borderGoesBack = false;
    }
    playSwitchSounds();
    view_.focusedItemId = top.focussedItemId;
    ui::DialogSurface surface = frame.surface;
    if (frame.pointerActive) {
        surface.pointer = frame.pointer;
    }
    drawn_ = ui::drawDialog(*content_, surface, view_);

    // A dialog needs at least one item for the focus to stand on.
    if (drawn_.items.empty()) {
        throw std::runtime_error(
            "<MenuItems> component mounted with no menu items on the page in store current top menu is \"" +
            top.menuId + "\"");
    }
    if (!top.focussedItemId) {
        if (const auto first = initialFocus(drawn_.items)) {
            // Passes false, so the initial focus does not scroll. In frame() the second draw
            // already shows it.
            focus(*first, false);
        }
    } else if (scrolledFor_ != top.focussedItemId) {
        // A focus moved by keys: its item is brought to the middle of the scrolling area; the title bar's Back
        // button is outside it, and the area scrolls back to its top. One moved by the pointer scrolls nothing.
        scrolledFor_ = top.focussedItemId;
        for (const ui::ItemBox& box : drawn_.items) {
            if (top.scrollableSelection && box.id == *top.focussedItemId && !box.hidden) {
                // Turns the screen position into one within the content: a box at 150 in an area
                // at 50, scrolled by 40, lies at 140. With a height of 16 and an area of 100, the
                // target is 140 + 8 - 50 = 98.
                const double itemTop = box.rect.y - drawn_.scrollArea.y + view_.scrollY;
                scrollTarget_ =
                    box.area == 1 ? std::round(itemTop + box.rect.height / 2 - drawn_.scrollArea.height / 2) : 0.0;
                break;
            }
        }
    }
    scrollTowardsTarget(frame, surface);
}

// Zero when the content is shorter than the area, which makes scrollBy report false.
double MenuLayer::scrollLimit() const {
    return std::max(0.0, drawn_.contentHeight - drawn_.scrollArea.height);
}

bool MenuLayer::scrollBy(double pixels) {
    // Starts from the target rather than from the position shown, so quick steps add up: with the
    // view at 10 on its way to 24, another 24 aims for 48.
    const double from = std::clamp(scrollTarget_.value_or(view_.scrollY), 0.0, scrollLimit());
    const double to = std::clamp(from + pixels, 0.0, scrollLimit());
    if (to == from) {
        return false;
    }
    scrollTarget_ = to;
    return true;
}

void MenuLayer::scrollTowardsTarget(const MenuFrame& frame, const ui::DialogSurface& surface) {
    // The second draw of a frame has the same time, so this is 0 and the glide does not advance
    // twice. A clock that steps back counts as 0 as well.
    const double sinceMs = scrolledAtMs_ ? std::max(0.0, frame.timeMs - *scrolledAtMs_) : 0;
    scrolledAtMs_ = frame.timeMs;
    const bool atOnce = scrollAtOnce_;
    // Used up by this draw even when there is no target, so a later scroll in the same dialog
    // glides.
    scrollAtOnce_ = false;
    if (!scrollTarget_) {
        return;
    }
    // Clamped again here, because the content may have become shorter since the target was set.
    const double target = std::clamp(*scrollTarget_, 0.0, scrollLimit());
    double next = target;
    if (!atOnce) {
        // Most of the way in about 150 ms at any frame rate, on whole game pixels, the last pixel at once.
        next = std::round(view_.scrollY + (target - view_.scrollY) * (1 - std::exp(-sinceMs / 50)));
        // Without this the rounding could hold the text one pixel short: 0.27 of a pixel rounds to
        // no movement.
        if (std::abs(target - next) < 1.5) {
            next = target;
        }
    }
    if (next != view_.scrollY) {
        view_.scrollY = next;
        // Drawn again because the item boxes must match the new position; the pointer is tested
        // against them.
        drawn_ = ui::drawDialog(*content_, surface, view_);
    }
}

void MenuLayer::playSwitchSounds() {
    for (const ui::Block& block : content_->blocks) {
        const auto* list = std::get_if<ui::MenuList>(&block);
        if (!list) {
            continue;
        }
        for (const ui::MenuItem& item : list->items) {
            if (item.switchSound.empty()) {
                continue;
            }
            std::string value;
            for (const ui::Span& span : item.value) {
                value += span.text;
            }
            // The first sighting only stores the value, so opening a dialog is silent. A later
            // change from "off" to "on" stores "on" before playing, so the next draw finds no
            // difference and the sound is heard once.
            const auto [shown, first] = shownSwitches_.try_emplace(item.id, value);
            if (!first && shown->second != value) {
                shown->second = value;
                if (services_.playSound) {
                    services_.playSound(item.switchSound, 0.3);
                }
            }
        }
    }
}

void MenuLayer::playWalkingSounds() {
    const std::set<std::string> walking(drawn_.walkingSounds.begin(), drawn_.walkingSounds.end());
    if (services_.loopSound) {
        // Compares with the set of the previous call, so a sound is told to stop once, when its
        // sprite is no longer walking.
        for (const std::string& sound : walkingSounds_) {
            if (!walking.contains(sound)) {
                services_.loopSound(sound, 0.8, false);
            }
        }
        // Asked every frame: a sound not decoded yet starts once it is.
        for (const std::string& sound : walking) {
            services_.loopSound(sound, 0.8, true);
        }
    }
    walkingSounds_ = walking;
}

void MenuLayer::frame(const MenuFrame& frame) {
    if (showingPage()) {
        pageFrame(frame);
        playWalkingSounds();
        return;
    }
    // The global bindings (menu, pause, map, display keys) are the game page's; while an assignment is in
    // progress they are off and the menu key ends the assignment here instead.
    if (frame.tracker && store::selectAssigningInput(store_.getState())) {
        assignmentBindings(*frame.tracker);
    }
    // Comes before the draw so that typed text shows in it. The edits go to the entry focused in
    // the content drawn last.
    applyEdits(frame.edits);
    draw(frame);
    // The assigning state is read again, as assignmentBindings may just have ended the assignment.
    if (content_ && content_->everyFrame && frame.tracker && !store::selectAssigningInput(store_.getState())) {
        // A copy: the hook may dispatch, and the content is rebuilt below.
        const auto everyFrame = content_->everyFrame;
        everyFrame(*frame.tracker);
    }
    // Empty when the draw above found no open menu. Otherwise the second draw shows what the input
    // has changed, and clears the layer if it closed the last menu.
    if (content_) {
        dialogInput(frame);
        draw(frame);
    }
    playWalkingSounds();
}

} // namespace tw::menus
