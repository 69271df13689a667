// The control options page with its key assignment items, and the presets page.
#include "app/menus/dialog_builders.h"
#include "app/menus/dialog_parts.h"
#include "app/menus/input_labels.h"
#include "app/store/selectors.h"
#include "app/store/user_settings.h"
#include "engine/input/input_presets.h"
#include "render/ui/switches.h"

#include <array>

namespace tw::menus {

using ui::Themed;

namespace {

// Describes one assignable action. Entries are filled in order and may stop early, which leaves
// hint and leader null.
struct BindingItem {
    const char* id;
    const char* label;
    // Used both to look up the inputs to show and, by its name, to start a new assignment.
    InputAction action;
    const char* hint = nullptr;
    // Comes after hint, so an entry with a leader but no hint has to write nullptr for the hint,
    // as the camera entries do.
    const char* leader = nullptr;
};

struct BindingGroup {
    const char* heading;
    // Null when the group has no note; the loop below tests it before use.
    const char* note;
    std::vector<BindingItem> items;
};

} // namespace

// Builds the general settings first, then a section for each group of actions, and a footer while
// inputs are being collected for one of them. On a phone or tablet it stops after the settings
// until the player asks for everything. Nothing is changed while building; the handlers dispatch
// to the store or set the dialog's local state.
ui::DialogContent controlOptionsDialog(const DialogContext& c) {
    const store::RootState& state = c.state;
    store::Store& store = c.store;
    DialogLocal& local = c.local;
    ui::DialogContent content;
    content.id = "controlOptions";
    content.frame = ui::FrameKind::fullScreen;
    useOptionsColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Options", "Controls"}};
    const ui::TextColours colours = textColours(content, c.theme);
    // True on a phone or tablet until "showAll" is selected. It hides the axes and preset items
    // and, further down, ends the page early.
    const bool collapsed = isPhoneOrTablet(state) && !local.showAllControls;

    ui::MenuList settings;
    const std::string mode = settingText(state, "inputDirectionMode");
    const std::vector<std::string> modes{"4-way", "8-way", "analogue"};
    // One index serves the stored values, the switch's labels and the hints, so the three lists
    // must keep the same order. "analogue" is at 2, which shows "anlg" and the third hint.
    const int modeIndex = indexOf(modes, mode);
    ui::MenuItem directions = menuItem("analogueControl", "Directions",
                                       [&store] { store.dispatch(store::actions::nextInputDirectionMode()); });
    directions.value = {ui::multiValueSwitch({"4-way", "8-way", "anlg"}, modeIndex, c.theme, mode)};
    // A mode that is not in the list has a negative index, which is raised to 0 for the sound. The
    // switch above gets the index unchanged, along with the stored text.
    directions.switchSound = ui::multiValueSound(std::max(modeIndex, 0));
    static const std::array<std::string_view, 3> modeHints{"**4-way**: True to the original - move in 4 directions",
                                                           "**8-way**: New for the remake - *diagonal* movement",
                                                           "**Analogue**: Move in *any* direction with analogue stick"};
    // The check must come before the cast: a negative index turned into size_t would be a huge
    // number, far outside the array.
    if (modeIndex >= 0) {
        directions.hint = {markdownBlock(modeHints[static_cast<std::size_t>(modeIndex)], colours)};
    }
    settings.items.push_back(std::move(directions));

    const std::string relative = settingText(state, "directionsRelativeTo");
    const std::vector<std::string> relatives{"world", "screen", "mixed"};
    const int relativeIndex = indexOf(relatives, relative);
    ui::MenuItem axes = menuItem("screenRelativeControl", "Input axes",
                                 [&store] { store.dispatch(store::actions::nextDirectionRelativeTo()); });
    axes.value = {ui::multiValueSwitch(relatives, relativeIndex, c.theme, relative)};
    axes.switchSound = ui::multiValueSound(std::max(relativeIndex, 0));
    // The item is still added to the list and is only flagged as hidden. In 4-way mode the choice
    // of axes is not offered on any device.
    axes.hidden = mode == "4-way" || collapsed;
    // The numbers follow the order of `relatives`: world, screen, mixed. A stored value outside
    // that list matches no branch and leaves the item without a hint.
    if (relativeIndex == 0) {
        axes.hint = {markdownBlock(
            "**World**: Control is relative to directions in the *isometric world* - like the original", colours)};
    } else if (relativeIndex == 1) {
        axes.hint = hintLines({"**Screen**: Control is relative to the *screen*.",
                               "More intuitive if you find directions confusing in isometric games, but means hitting "
                               "diagonals a lot"},
                              colours);
    } else if (relativeIndex == 2) {
        axes.hint = {markdownBlock("**Mixed (default)**: *Analogue sticks* move relative to the *screen*, digital "
                                   "inputs like *keys* and *d-pad* move relative to the *world*",
                                   colours)};
    }
    settings.items.push_back(std::move(axes));

    ui::MenuItem touch = menuItem("onScreenControls", "Touch controls",
                                  [&store] { store.dispatch(store::actions::toggleUserSetting("onScreenControls")); });
    touch.value = {ui::onOffSwitch(settingBool(state, "onScreenControls"), c.theme)};
    touch.switchSound = ui::onOffSound(settingBool(state, "onScreenControls"));
    touch.hint = hintLines({"Enables on-screen controls: for mobile, tablet, or any device with a touch-screen.", "",
                            "You can turn this off for phones paired with joypads/keyboards"},
                           colours);
    settings.items.push_back(std::move(touch));

    ui::MenuItem preset = menuItem("preset", "Key/button preset");
    // This item has no handler of its own. The id names the page to open and has to match the
    // content id set in inputPresetDialog.
    preset.subMenuId = "inputPreset";
    // When no preset name comes back for the present settings, the item reads "custom".
    preset.value = {span(store::selectCurrentPresetName(state).value_or("custom"))};
    preset.hidden = collapsed;
    preset.hint = {markdownBlock("This cubewright remake comes with modern default mappings for keyboard and "
                                 "controller. You can also select presets matching the original game or different "
                                 "systems.",
                                 colours)};
    settings.items.push_back(std::move(preset));
    // Added last so that it stands below the settings still visible. Its handler sets the local
    // flag, which makes `collapsed` false at the next build.
    if (collapsed) {
        settings.items.push_back(
            menuItem("showAll", "Tap here to show all settings", [&local] { local.showAllControls = true; }));
    }
    content.blocks.push_back(std::move(settings));
    // Returns before the groups are built, so a collapsed page has neither key assignments nor the
    // footer.
    if (collapsed) {
        content.blocks.push_back(markdownBlock("Detected that you are on a phone or tablet", colours));
        content.blocks.push_back(markdownBlock("Additional settings for keys and gamepad buttons are designed for "
                                               "desktop/laptops, but you can use them on phones/tablets if you have a "
                                               "keyboard or gamepad connected",
                                               colours));
        return content;
    }

    content.blocks.push_back(markdownBlock("## SELECT THE KEYS", colours));
    // Only "screen" gets straight arrows. "world" and "mixed" both get diagonal ones, because in
    // mixed mode the keys and d-pad still follow the world: left is then shown as up-left on the
    // screen.
    const bool screen = relative == "screen";
    // Built on each call, since the four movement labels depend on the axes setting. The order is
    // that of the page. Note that the items "up" and "down" stand for the actions away and
    // towards.
    const std::vector<BindingGroup> groups{
        {"Movement",
         nullptr,
         {{"left", screen ? "Left \u2b05" : "Left \u2196", InputAction::left},
          {"right", screen ? "Right \u27a1" : "Right \u2198", InputAction::right},
          {"up", screen ? "Up \u2b06" : "Up \u2197", InputAction::away},
          {"down", screen ? "Down \u2b07" : "Down \u2199", InputAction::towards},
          {"jump", "Jump", InputAction::jump}}},
        {"Character-specific Abilities",
         "**NOTE:** Some puzzles require Wendle to jump and pick up/down simultaneously - keep a key assigned to "
         "*both jump and carry*",
         {{"carry", "Carry", InputAction::carry, "Carrying is **Wendle only** and requires the bag"},
          {"fire", "Fire dough- nuts", InputAction::fire,
           "Firing doughnuts is **Tibbit only** and requires the hooter"}}},
        {"Character Swopping",
         nullptr,
         {{"swop", "Swop", InputAction::swop,
           "Works like the original game. *Cycles through* the characters, Moves *in and out of symbiosis* if tibbit "
           "is on top of wendle"},
          {"swopTibbit", "Swop to tibbit", InputAction::swopTibbit,
           "Go *directly* to *Tibbit*, avoiding cycling if in symbiosis"},
          {"swopWendle", "Swop to wendle", InputAction::swopWendle,
           "Go *directly* to *Wendle*, avoiding cycling if in symbiosis"}}},
        {"Stopping the Game",
         nullptr,
         {{"map", "Map", InputAction::map},
          {"hold", "Pause", InputAction::hold},
          {"menu", "Menu", InputAction::menu_openOrExit}}},
        {"Camera",
         "Rotate the camera to understand the room better.",
         {{"rotateCameraClockwise", "Rotate clockwise", InputAction::rotateCameraClockwise, nullptr, "\u21bb"},
          {"rotateCameraAnticlockwise", "Rotate anticlockwise", InputAction::rotateCameraAnticlockwise, nullptr,
           "\u21ba"}}},
        {"Look controls",
         "Look controls are useful for seeing more of larger rooms that don\u2019t fit on the screen.",
         {{"lookShift", "Look", InputAction::lookShift,
           "Hold the look key and press a direction to look around the room"},
          {"lookLeft", "Look \u2b05", InputAction::lookLeft},
          {"lookRight", "Look \u27a1", InputAction::lookRight},
          {"lookUp", "Look \u2b06", InputAction::lookUp},
          {"lookDown", "Look \u2b07", InputAction::lookDown}}},
        {"Remake Option Toggles",
         nullptr,
         {{"cycleSprites", "Next skin", InputAction::cycleSprites},
          {"cycleRes", "Cycle res- olution", InputAction::cycleResolution},
          {"toggleCrt", "Toggle CRT effect", InputAction::toggleCrtFilter}}},
    };
    const InputAssignment assignment = inputAssignmentFromJson(store::selectUserSetting(state, "inputAssignment"));
    // Empty unless inputs are being collected for an action. It is passed to each item's
    // inputSpans and decides whether the footer appears.
    const std::optional<CollectedInputs> assigning = collectedInputs(state);
    const InputLabelColours labelColours{content.text, content.disabled};
    for (const BindingGroup& group : groups) {
        // The focus colour is given for all three text colours, so markup within a heading cannot
        // change its colour.
        content.blocks.push_back(markdownBlock(group.heading, {content.focused, content.focused, content.focused},
                                               ui::LineStyle::doubleHeight));
        if (group.note) {
            content.blocks.push_back(markdownBlock(group.note, colours));
        }
        ui::MenuList list;
        for (const BindingItem& binding : group.items) {
            // Made into a string of its own so that the handler can keep it after the groups are
            // gone.
            const std::string action(inputActionName(binding.action));
            // Selecting an item only starts the assignment. The inputs then collected reach this
            // page through `assigning` when it is built again.
            ui::MenuItem item = menuItem(binding.id, binding.label, [&store, action] {
                store.dispatch(store::actions::assignInputStart(action));
            });
            item.value = inputSpans(assignment, assigning, binding.action, std::nullopt, labelColours, c.timeMs);
            if (binding.hint) {
                item.hint = {markdownBlock(binding.hint, colours)};
            }
            if (binding.leader) {
                item.leaderGlyph = binding.leader;
            }
            list.items.push_back(std::move(item));
        }
        content.blocks.push_back(std::move(list));
    }
    // Tells the player how to finish while inputs are being collected. With the saved inputs of
    // the menu action in the middle, the bar reads "Press: ", those inputs, " when done selecting
    // keys for " and the action's name.
    if (assigning) {
        std::vector<ui::Span> bar{span("Press: ")};
        // Passes no collection in progress, so the bar shows the saved inputs of the menu action
        // even if that action is the one being reassigned. The spans are moved out of the
        // temporary result, which the loop keeps alive until it ends.
        for (ui::Span& s :
             inputSpans(assignment, std::nullopt, InputAction::menu_openOrExit, std::nullopt, labelColours, c.timeMs)) {
            bar.push_back(std::move(s));
        }
        bar.push_back(span(" when done selecting keys for "));
        bar.push_back(span(std::string(inputActionName(assigning->action)), content.focused));
        ui::TextBlock footer;
        footer.spans = std::move(bar);
        footer.background = Themed{"highlightBeige", "zxYellow", "quinceWarm2"}.in(c.theme);
        content.footer.push_back(std::move(footer));
    }
    return content;
}

// Lists the presets in the order inputPresets gives them, with each one's description as its hint.
// Reached from the preset item of the controls page, whose sub-menu id matches the id set here.
ui::DialogContent inputPresetDialog(const DialogContext& c) {
    store::Store& store = c.store;
    ui::DialogContent content;
    content.id = "inputPreset";
    content.frame = ui::FrameKind::fullScreen;
    useOptionsColours(content, c.theme);
    content.titleBar = ui::TitleBar{{"Options", "Controls", "Presets"}};
    const ui::TextColours colours = textColours(content, c.theme);
    ui::MenuList list;
    for (const InputPreset& preset : inputPresets()) {
        // Serves as the item's id, its label and the key dispatched to the store, so two presets
        // must not share a name.
        const std::string name(preset.name);
        ui::MenuItem item = menuItem(name, name, [&store, name] {
            // The preset is applied first and the page is left second, so the controls page is
            // returned to with the new assignment already dispatched.
            store.dispatch(store::actions::keyAssignmentPresetApplied(name));
            store.dispatch(store::actions::backToParentMenu());
        });
        item.hint = {markdownBlock(preset.description, colours)};
        list.items.push_back(std::move(item));
    }
    content.blocks.push_back(std::move(list));
    return content;
}

} // namespace tw::menus
