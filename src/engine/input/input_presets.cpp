// Preset layers, the layering rule and the seven preset assignments.
#include "engine/input/input_presets.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace tw {

namespace {

using A = InputAction;
using KeyRows = std::initializer_list<std::pair<InputAction, std::initializer_list<const char*>>>;

// In the key lists, "`" is the grave-accent key, "\\" the backslash key and " " the space bar.
InputAssignment keyLayer(KeyRows rows) {
    InputAssignment layer;
    // Rows only add. An action without a row stays empty in this layer, which leaves room for the
    // inputs of lower layers when they are combined.
    for (const auto& [action, keys] : rows) {
        for (const char* key : keys) {
            layer.pressesOf(action).keys.emplace_back(key);
        }
    }
    return layer;
}

// Every preset includes this layer near the bottom, so its keys hold only where no higher layer
// claims them. A key listed under several actions presses them all: "`" is both jump and carry,
// Enter both swop and menu_select.
InputAssignment keyboardBaseLayer() {
    return keyLayer({
        {A::right, {"ArrowRight"}},
        {A::towards, {"ArrowDown"}},
        {A::left, {"ArrowLeft"}},
        {A::away, {"ArrowUp"}},
        {A::jump, {" ", "`", "Z", "\\"}},
        {A::carry, {"Shift", "`", "Z", "\\"}},
        {A::fire, {"D"}},
        {A::swop, {"Enter"}},
        {A::swopTibbit, {"[", "A"}},
        {A::swopWendle, {"]", "S"}},
        {A::hold, {"P"}},
        {A::map, {"M", "Tab"}},
        {A::menu_openOrExit, {"Escape", "\u00a7"}},
        {A::menu_exit, {"Backspace"}},
        {A::menu_select, {"Enter"}},
        {A::toggleCrtFilter, {"F8", "T"}},
        {A::toggleShowFps, {"F9"}},
        {A::cycleSprites, {"F10"}},
        {A::cycleResolution, {"0"}},
        {A::rotateCameraClockwise, {"."}},
        {A::rotateCameraAnticlockwise, {","}},
        {A::pageDown, {"PageDown"}},
        {A::pageUp, {"PageUp"}},
        {A::home, {"Home"}},
        {A::end, {"End"}},
    });
}

/// Button and axis indexes of a controller by name; a name the map lacks is left out of the layer.
struct ControllerMap {
    // The names are views, so they must refer to text that outlives the map, as string literals
    // do.
    std::vector<std::pair<std::string_view, int>> buttons;
    std::vector<std::pair<std::string_view, int>> axes;
    // The axis that reports a whole directional pad; none when the pad comes as separate buttons.
    std::optional<int> xy;

    std::optional<int> button(std::string_view name) const { return find(buttons, name); }
    std::optional<int> axis(std::string_view name) const { return find(axes, name); }

private:
    static std::optional<int> find(const std::vector<std::pair<std::string_view, int>>& entries,
                                   std::string_view name) {
        for (const auto& [entryName, index] : entries) {
            if (entryName == name) {
                return index;
            }
        }
        return std::nullopt;
    }
};

// Built on the first call and kept for the rest of the run, so references to it and names taken
// from it stay valid.
const ControllerMap& standardControllerMap() {
    static const ControllerMap map{
        {{"a", 0},
         {"b", 1},
         {"x", 2},
         {"y", 3},
         {"lb", 4},
         {"rb", 5},
         {"lt", 6},
         {"rt", 7},
         {"select", 8},
         {"start", 9},
         {"lPress", 10},
         {"rPress", 11},
         {"dPadUp", 12},
         {"dPadDown", 13},
         {"dPadLeft", 14},
         {"dPadRight", 15}},
        {{"lStickX", 0}, {"lStickY", 1}, {"rStickX", 2}, {"rStickY", 3}},
        std::nullopt,
    };
    return map;
}

} // namespace

std::optional<int> standardControllerButton(std::string_view name) {
    return standardControllerMap().button(name);
}

// The reverse lookup: 12 gives "dPadUp", while 16, which has no entry, gives none.
std::optional<std::string_view> standardControllerButtonName(int index) {
    for (const auto& [name, button] : standardControllerMap().buttons) {
        if (button == index) {
            return name;
        }
    }
    return std::nullopt;
}

namespace {

// An 8BitDo Ultimate 2C wired controller outside the standard mapping: its directional pad is one radial axis.
const ControllerMap& eightBitDoUltimate2cMap() {
    static const ControllerMap map{
        {{"a", 0},
         {"b", 1},
         {"l3", 2},
         {"x", 3},
         {"y", 4},
         {"r3", 5},
         {"lb", 6},
         {"rb", 7},
         {"lt", 8},
         {"rt", 9},
         {"select", 10},
         {"start", 11},
         {"lStickPress", 13},
         {"rStickPress", 14}},
        {{"lStickX", 0}, {"lStickY", 1}, {"rStickX", 2}, {"rStickY", 5}},
        9,
    };
    return map;
}

// Both controllers share one table of actions by button name, and the map turns names into
// indexes. Jump is "a" and "y", which gives 0 and 3 with the standard map but 0 and 4 with the
// 8BitDo map.
InputAssignment controllerLayer(const ControllerMap& map) {
    struct ButtonRow {
        InputAction action;
        std::array<std::string_view, 2> names;
    };
    // A name may stand in several rows: "y" gives jump and carry together, and "a" serves both
    // jump and menu_select. A row with one name leaves its second slot empty.
    static constexpr ButtonRow rows[] = {
        {A::right, {"dPadRight"}},  {A::towards, {"dPadDown"}},
        {A::left, {"dPadLeft"}},    {A::away, {"dPadUp"}},
        {A::jump, {"a", "y"}},      {A::carry, {"x", "y"}},
        {A::fire, {"b"}},           {A::lookShift, {"rb"}},
        {A::swopTibbit, {"lt"}},    {A::swopWendle, {"rt"}},
        {A::hold, {"start"}},       {A::menu_select, {"a"}},
        {A::menu_exit, {"b"}},      {A::menu_openOrExit, {"select"}},
        {A::map, {"lb"}},           {A::toggleCrtFilter, {"l3"}},
        {A::toggleShowFps, {"r3"}},
    };
    InputAssignment layer;
    for (const auto& [action, names] : rows) {
        for (std::string_view name : names) {
            // Skips the empty second slot as well as names the map lacks. The 8BitDo map has no
            // "dPadRight", so `right` gets no button from it and the pad arrives through the
            // radial axis below.
            if (const auto index = name.empty() ? std::nullopt : map.button(name)) {
                layer.pressesOf(action).gamepadButtons.push_back(*index);
            }
        }
    }
    const std::pair<InputAxis, std::string_view> axisRows[] = {{InputAxis::x, "lStickX"},
                                                               {InputAxis::y, "lStickY"},
                                                               {InputAxis::xLook, "rStickX"},
                                                               {InputAxis::yLook, "rStickY"}};
    for (const auto& [axis, name] : axisRows) {
        if (const auto index = map.axis(name)) {
            layer.axisList(axis).push_back(*index);
        }
    }
    if (map.xy) {
        layer.radialAxes.xy.push_back(*map.xy);
    }
    return layer;
}

// The base keyboard layer uses none of these keys, so placing this layer on top of it takes
// nothing away. C joins the controller's "rb" under lookShift, since keys and buttons are tracked
// separately.
InputAssignment lookLayer() {
    return keyLayer(
        {{A::lookUp, {"I"}}, {A::lookDown, {"K"}}, {A::lookLeft, {"J"}}, {A::lookRight, {"L"}}, {A::lookShift, {"C"}}});
}

// `used` holds what higher layers claimed for any action. Whatever is already in `list` from those
// layers is in `used` too, so the search of `list` catches only a value repeated within
// `layerValues`. Order is kept, which puts the higher layers' inputs first.
template <typename T>
void appendUnused(std::vector<T>& list, const std::vector<T>& layerValues, const std::set<T>& used) {
    for (const T& value : layerValues) {
        if (!used.contains(value) && std::find(list.begin(), list.end(), value) == list.end()) {
            list.push_back(value);
        }
    }
}

// Layers are given from bottom to top: the last keeps all its inputs, and earlier ones keep only
// what is left over.
InputAssignment preset(std::initializer_list<InputAssignment> layers) {
    const std::vector<InputAssignment> list(layers);
    return layerInputAssignments(list);
}

// The first preset must stay the default one, because defaultInputAssignment takes the front of
// this list.
std::vector<InputPreset> buildPresets() {
    const InputAssignment base = keyboardBaseLayer();
    const InputAssignment standard = controllerLayer(standardControllerMap());
    std::vector<InputPreset> presets;
    presets.push_back({"Default", "Combined key and joystick/gamepad assignment, should work on most setups",
                       preset({base, standard, lookLayer()})});
    // A key claimed here leaves every action below it, not just the same one. P now means right,
    // so H is the only key for hold; M now means jump, so map keeps only Tab.
    presets.push_back({"ZX Spec", "Closely matches the ZX Spectrum original game's keys",
                       preset({base, standard,
                               keyLayer({{A::right, {"P", "7"}},
                                         {A::towards, {"A", "8"}},
                                         {A::left, {"O", "6"}},
                                         {A::away, {"Q", "9"}},
                                         {A::jump, {" ", "M", "N", "B", "Alt"}},
                                         {A::carry, {" ", "Enter", "L", "K", "J"}},
                                         {A::fire, {"Shift", "Z", "X", "C", "V"}},
                                         {A::swop, {"S", "D", "F", "G"}},
                                         {A::hold, {"H"}}})})});
    // F5 stands under both carry and jump and presses both. Space moves to fire, so jump ends up
    // with F5, "`", Z and "\\".
    presets.push_back({"Amiga", "Closely matches Amiga version keys - heavy on the F-keys",
                       preset({base, standard,
                               keyLayer({{A::carry, {"F3", "F5"}},
                                         {A::fire, {" "}},
                                         {A::jump, {"F5"}},
                                         {A::swop, {"F1"}},
                                         {A::hold, {"H"}}})})});
    // There is no controller layer, so this preset has no buttons or axes, and the empty first
    // layer adds nothing. For menu_openOrExit the layers add up from the top: Z, then "`" and Tab,
    // then Escape and the section sign. Jump keeps only "\\" from the base keys, because space,
    // "`" and Z are claimed above.
    presets.push_back({"MAME", "Arcade-style control panels",
                       preset({InputAssignment{}, base, keyLayer({{A::menu_openOrExit, {"`", "Tab"}}}),
                               keyLayer({{A::right, {"ArrowRight"}},
                                         {A::towards, {"ArrowDown"}},
                                         {A::left, {"ArrowLeft"}},
                                         {A::away, {"ArrowUp"}},
                                         {A::jump, {"Control", "Shift"}},
                                         {A::carry, {"Alt", "Shift"}},
                                         {A::fire, {" "}},
                                         {A::swop, {"1"}},
                                         {A::hold, {"5"}},
                                         {A::menu_openOrExit, {"Z"}},
                                         {A::lookShift, {"X"}}}),
                               keyLayer({{A::lookDown, {"F"}},
                                         {A::lookLeft, {"D"}},
                                         {A::lookRight, {"G"}},
                                         {A::lookUp, {"R"}},
                                         {A::swopTibbit, {"A"}},
                                         {A::swopWendle, {"S"}}})})});
    // The movement letters displace base keys: D leaves fire, A leaves swopTibbit, which keeps
    // "[", and S leaves swopWendle, which keeps "]". F and P press jump and carry together.
    presets.push_back({"WASD", "Modern, minimalist WASD key layout",
                       preset({base, standard,
                               keyLayer({{A::right, {"D"}},
                                         {A::towards, {"S"}},
                                         {A::left, {"A"}},
                                         {A::away, {"W"}},
                                         {A::jump, {" ", "F", "P"}},
                                         {A::carry, {"Shift", "F", "I", "P"}},
                                         {A::fire, {"E", "O", "Control"}},
                                         {A::swop, {"Q"}},
                                         {A::hold, {"H"}}})})});
    // H presses jump and carry together. O is added to hold, which also keeps P from the base
    // layer because nothing here claims it.
    presets.push_back({"\U0001F579 8b kbd",
                       "8bitdo controllers in keyboard mode (identifies to OS as a keyboard). They work as "
                       "controllers even on phones that don\u2019t support controllers",
                       preset({base, standard,
                               keyLayer({{A::right, {"F"}},
                                         {A::towards, {"D"}},
                                         {A::left, {"E"}},
                                         {A::away, {"C"}},
                                         {A::jump, {"J", "H"}},
                                         {A::carry, {"G", "H"}},
                                         {A::fire, {"I"}},
                                         {A::swop, {"M"}},
                                         {A::hold, {"O"}},
                                         {A::menu_openOrExit, {"N"}}})})});
    // This controller's layer replaces the standard one instead of lying over it, because the
    // indexes mean different buttons. Button 13 is dPadDown in the standard map but lStickPress
    // here; with both layers, pressing the stick would also move towards.
    presets.push_back({"\U0001F579 8b U2c",
                       "8Bitdo Ultimate 2c Wired reports in a non-standard way on some systems - use this if you "
                       "have this controller and it doesn't work as expected",
                       preset({base, controllerLayer(eightBitDoUltimate2cMap())})});
    return presets;
}

} // namespace

// Goes from the last layer to the first, so later layers win. An input claimed by a later layer is
// dropped from every action of the earlier ones, while an action's unclaimed inputs add up across
// layers. No layers give the empty assignment.
InputAssignment layerInputAssignments(std::span<const InputAssignment> layers) {
    InputAssignment result;
    // Each kind of input has its own set because their indexes are unrelated: claiming button 1
    // must not hide axis 1.
    std::set<std::string> usedKeys;
    std::set<int> usedButtons;
    std::set<int> usedAxes;
    std::set<int> usedRadialAxes;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Within one layer the same input may serve several actions, so only earlier layers' use excludes it.
        const auto keysBefore = usedKeys;
        const auto buttonsBefore = usedButtons;
        const auto axesBefore = usedAxes;
        const auto radialBefore = usedRadialAxes;
        for (InputAction action : allInputActions) {
            const InputPresses& layerPresses = layer->pressesOf(action);
            InputPresses& presses = result.pressesOf(action);
            appendUnused(presses.keys, layerPresses.keys, keysBefore);
            appendUnused(presses.gamepadButtons, layerPresses.gamepadButtons, buttonsBefore);
            // These sets grow while the layer is still being read, so filtering has to use the
            // copies. Filtered against the live set, WASD's F would go to jump and then be missing
            // from carry.
            usedKeys.insert(layerPresses.keys.begin(), layerPresses.keys.end());
            usedButtons.insert(layerPresses.gamepadButtons.begin(), layerPresses.gamepadButtons.end());
        }
        // One set serves all four lists, so an axis that a higher layer uses for movement is also
        // withheld from looking in the layers below.
        for (InputAxis axis : {InputAxis::x, InputAxis::y, InputAxis::xLook, InputAxis::yLook}) {
            appendUnused(result.axisList(axis), layer->axisList(axis), axesBefore);
            usedAxes.insert(layer->axisList(axis).begin(), layer->axisList(axis).end());
        }
        appendUnused(result.radialAxes.xy, layer->radialAxes.xy, radialBefore);
        usedRadialAxes.insert(layer->radialAxes.xy.begin(), layer->radialAxes.xy.end());
    }
    return result;
}

std::span<const InputPreset> inputPresets() {
    // Built once and never changed afterwards, so spans, entry pointers and names handed out stay
    // valid for the rest of the run.
    static const std::vector<InputPreset> presets = buildPresets();
    return presets;
}

// The name must match exactly, symbols included; an unknown name gives null, which callers have to
// check.
const InputPreset* findInputPreset(std::string_view name) {
    for (const InputPreset& entry : inputPresets()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const InputAssignment& defaultInputAssignment() {
    return inputPresets().front().assignment;
}

std::optional<std::string_view> matchingPresetName(const InputAssignment& assignment) {
    for (const InputPreset& entry : inputPresets()) {
        // The whole assignment must be equal, including the order of keys and buttons within each
        // list. The same keys in another order therefore match no preset.
        if (entry.assignment == assignment) {
            return entry.name;
        }
    }
    return std::nullopt;
}

} // namespace tw
