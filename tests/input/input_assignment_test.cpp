// The "Default" assignment and the other presets, the layering rule, and the assignment's JSON form.
#include "engine/input/input_presets.h"
#include "engine/input/input_state_tracker.h"

#include <gtest/gtest.h>

#include <map>

namespace tw {
namespace {

using A = InputAction;
using Keys = std::vector<std::string>;
using Buttons = std::vector<int>;

// What one action is expected to hold in an assignment. Both lists are compared as whole vectors,
// so order counts: keys {"Z", "`"} would not equal {"`", "Z"}. An empty list demands that the
// action has no input of that kind.
struct Row {
    InputAction action;
    Keys keys;
    Buttons buttons;
};

// In the key lists "`" is the grave-accent key, "\\" the backslash and " " the space bar.
const std::vector<Row> defaultRows{
    {A::jump, {" ", "`", "Z", "\\"}, {0, 3}},
    {A::fire, {"D"}, {1}},
    {A::carry, {"Shift", "`", "Z", "\\"}, {2, 3}},
    {A::swop, {"Enter"}, {}},
    {A::swopTibbit, {"[", "A"}, {6}},
    {A::swopWendle, {"]", "S"}, {7}},
    {A::hold, {"P"}, {9}},
    {A::cycleSprites, {"F10"}, {}},
    {A::toggleCrtFilter, {"F8", "T"}, {}},
    {A::cycleResolution, {"0"}, {}},
    {A::toggleShowFps, {"F9"}, {}},
    {A::rotateCameraClockwise, {"."}, {}},
    {A::rotateCameraAnticlockwise, {","}, {}},
    {A::menu_select, {"Enter"}, {0}},
    {A::menu_openOrExit, {"Escape", "\u00a7"}, {8}},
    {A::menu_exit, {"Backspace"}, {1}},
    {A::map, {"M", "Tab"}, {4}},
    {A::away, {"ArrowUp"}, {12}},
    {A::towards, {"ArrowDown"}, {13}},
    {A::left, {"ArrowLeft"}, {14}},
    {A::right, {"ArrowRight"}, {15}},
    {A::lookShift, {"C"}, {5}},
    {A::lookUp, {"I"}, {}},
    {A::lookDown, {"K"}, {}},
    {A::lookLeft, {"J"}, {}},
    {A::lookRight, {"L"}, {}},
    {A::pageUp, {"PageUp"}, {}},
    {A::pageDown, {"PageDown"}, {}},
    {A::home, {"Home"}, {}},
    {A::end, {"End"}, {}},
};

// Compares in one direction: an action without a row is not looked at. The checks are EXPECT
// rather than ASSERT, so a single run reports all the rows that differ, and the message carries
// preset and action because the same two checks serve many presets.
void expectRows(const InputAssignment& assignment, const std::vector<Row>& rows, const std::string& preset) {
    for (const Row& row : rows) {
        EXPECT_EQ(assignment.pressesOf(row.action).keys, row.keys) << preset << " " << inputActionName(row.action);
        EXPECT_EQ(assignment.pressesOf(row.action).gamepadButtons, row.buttons)
            << preset << " " << inputActionName(row.action);
    }
}

/// The Default rows with some replaced: a preset described as its difference from "Default".
std::vector<Row> defaultWith(std::initializer_list<Row> changes) {
    // Edits a copy, so defaultRows stays intact for the next preset built from it.
    std::vector<Row> rows = defaultRows;
    for (const Row& change : changes) {
        for (Row& row : rows) {
            // A change replaces the whole row, buttons included, so it must restate whatever stays
            // the same: {A::lookShift, {}, {5}} takes away the key C but keeps button 5. The
            // action must already have a row in defaultRows, since a change that matches no row
            // adds nothing.
            if (row.action == change.action) {
                row = change;
            }
        }
    }
    return rows;
}

// Pins the default assignment list by list, then checks that freshly constructed settings carry an
// equal one.
TEST(InputPresetsTest, DefaultAssignment) {
    const InputAssignment& assignment = defaultInputAssignment();
    expectRows(assignment, defaultRows, "Default");
    // Four lists of axis indexes, of which the last is yLook: the JSON test further down reads [3]
    // back under that name.
    EXPECT_EQ(assignment.axes, (InputAxes{{0}, {1}, {2}, {3}}));
    EXPECT_TRUE(assignment.radialAxes.xy.empty());
    EXPECT_EQ(InputSettings{}.assignment, assignment) << "in force while the player has changed nothing";
}

// Checks the list of preset names first and then the contents of the presets other than Default,
// which has its own test above.
TEST(InputPresetsTest, PresetsDifferFromDefaultInTheirOwnRows) {
    // Collected in the order inputPresets() gives them and compared as a list, so adding,
    // removing, renaming or reordering a preset fails here.
    std::vector<std::string_view> names;
    for (const InputPreset& preset : inputPresets()) {
        names.push_back(preset.name);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"Default", "ZX Spec", "Amiga", "MAME", "WASD", "\U0001F579 8b kbd",
                                                    "\U0001F579 8b U2c"}));

    // Rows that a preset does not mention are still checked, because defaultWith fills them in
    // from defaultRows. Changing a default row therefore changes the expectation for the presets
    // that inherit it, while a preset that replaces the row keeps its own. The map iterates in
    // name order, not in preset order, which makes no difference to the loop below.
    const std::map<std::string_view, std::vector<Row>> expected{
        {"ZX Spec", defaultWith({{A::jump, {" ", "M", "N", "B", "Alt", "`", "\\"}, {0, 3}},
                                 {A::fire, {"Shift", "Z", "X", "C", "V"}, {1}},
                                 {A::carry, {" ", "Enter", "L", "K", "J", "`", "\\"}, {2, 3}},
                                 {A::swop, {"S", "D", "F", "G"}, {}},
                                 {A::swopTibbit, {"["}, {6}},
                                 {A::swopWendle, {"]"}, {7}},
                                 {A::hold, {"H"}, {9}},
                                 {A::menu_select, {}, {0}},
                                 {A::map, {"Tab"}, {4}},
                                 {A::away, {"Q", "9", "ArrowUp"}, {12}},
                                 {A::towards, {"A", "8", "ArrowDown"}, {13}},
                                 {A::left, {"O", "6", "ArrowLeft"}, {14}},
                                 {A::right, {"P", "7", "ArrowRight"}, {15}},
                                 {A::lookShift, {}, {5}},
                                 {A::lookUp, {}, {}},
                                 {A::lookDown, {}, {}},
                                 {A::lookLeft, {}, {}},
                                 {A::lookRight, {}, {}}})},
        {"Amiga", defaultWith({{A::jump, {"F5", "`", "Z", "\\"}, {0, 3}},
                               {A::fire, {" ", "D"}, {1}},
                               {A::carry, {"F3", "F5", "Shift", "`", "Z", "\\"}, {2, 3}},
                               {A::swop, {"F1", "Enter"}, {}},
                               {A::hold, {"H", "P"}, {9}},
                               {A::lookShift, {}, {5}},
                               {A::lookUp, {}, {}},
                               {A::lookDown, {}, {}},
                               {A::lookLeft, {}, {}},
                               {A::lookRight, {}, {}}})},
        {"MAME",
         [] {
             // Built in a lambda that is called on the spot, because this preset needs a second
             // step after defaultWith: the inherited rows also have to lose their buttons.
             auto rows = defaultWith({{A::jump, {"Control", "Shift", "\\"}, {}},
                                      {A::fire, {" "}, {}},
                                      {A::carry, {"Alt", "Shift", "\\"}, {}},
                                      {A::swop, {"1", "Enter"}, {}},
                                      {A::swopTibbit, {"A", "["}, {}},
                                      {A::swopWendle, {"S", "]"}, {}},
                                      {A::hold, {"5", "P"}, {}},
                                      {A::menu_openOrExit, {"Z", "`", "Tab", "Escape", "\u00a7"}, {}},
                                      {A::map, {"M"}, {}},
                                      {A::lookShift, {"X"}, {}},
                                      {A::lookUp, {"R"}, {}},
                                      {A::lookDown, {"F"}, {}},
                                      {A::lookLeft, {"D"}, {}},
                                      {A::lookRight, {"G"}, {}}});
             // Covers the rows not listed above too. For example, menu_exit is inherited with
             // {"Backspace"} and button 1, and ends up as {"Backspace"} with no button. The
             // expectation is thus that no action of this preset has a gamepad button.
             for (Row& row : rows) {
                 row.buttons.clear();
             }
             return rows;
         }()},
        {"WASD", defaultWith({{A::jump, {" ", "F", "P", "`", "Z", "\\"}, {0, 3}},
                              {A::fire, {"E", "O", "Control"}, {1}},
                              {A::carry, {"Shift", "F", "I", "P", "`", "Z", "\\"}, {2, 3}},
                              {A::swop, {"Q", "Enter"}, {}},
                              {A::swopTibbit, {"["}, {6}},
                              {A::swopWendle, {"]"}, {7}},
                              {A::hold, {"H"}, {9}},
                              {A::away, {"W", "ArrowUp"}, {12}},
                              {A::towards, {"S", "ArrowDown"}, {13}},
                              {A::left, {"A", "ArrowLeft"}, {14}},
                              {A::right, {"D", "ArrowRight"}, {15}},
                              {A::lookShift, {}, {5}},
                              {A::lookUp, {}, {}},
                              {A::lookDown, {}, {}},
                              {A::lookLeft, {}, {}},
                              {A::lookRight, {}, {}}})},
        {"\U0001F579 8b kbd", defaultWith({{A::jump, {"J", "H", " ", "`", "Z", "\\"}, {0, 3}},
                                           {A::fire, {"I"}, {1}},
                                           {A::carry, {"G", "H", "Shift", "`", "Z", "\\"}, {2, 3}},
                                           {A::swop, {"M", "Enter"}, {}},
                                           {A::hold, {"O", "P"}, {9}},
                                           {A::menu_openOrExit, {"N", "Escape", "\u00a7"}, {8}},
                                           {A::map, {"Tab"}, {4}},
                                           {A::away, {"C", "ArrowUp"}, {12}},
                                           {A::towards, {"D", "ArrowDown"}, {13}},
                                           {A::left, {"E", "ArrowLeft"}, {14}},
                                           {A::right, {"F", "ArrowRight"}, {15}},
                                           {A::lookShift, {}, {5}},
                                           {A::lookUp, {}, {}},
                                           {A::lookDown, {}, {}},
                                           {A::lookLeft, {}, {}},
                                           {A::lookRight, {}, {}}})},
        {"\U0001F579 8b U2c", defaultWith({{A::jump, {" ", "`", "Z", "\\"}, {0, 4}},
                                           {A::carry, {"Shift", "`", "Z", "\\"}, {3, 4}},
                                           {A::swopTibbit, {"[", "A"}, {8}},
                                           {A::swopWendle, {"]", "S"}, {9}},
                                           {A::hold, {"P"}, {11}},
                                           {A::toggleCrtFilter, {"F8", "T"}, {2}},
                                           {A::toggleShowFps, {"F9"}, {5}},
                                           {A::menu_openOrExit, {"Escape", "\u00a7"}, {10}},
                                           {A::map, {"M", "Tab"}, {6}},
                                           {A::lookShift, {}, {7}},
                                           {A::lookUp, {}, {}},
                                           {A::lookDown, {}, {}},
                                           {A::lookLeft, {}, {}},
                                           {A::lookRight, {}, {}},
                                           {A::away, {"ArrowUp"}, {}},
                                           {A::towards, {"ArrowDown"}, {}},
                                           {A::left, {"ArrowLeft"}, {}},
                                           {A::right, {"ArrowRight"}, {}}})},
    };
    for (const auto& [name, rows] : expected) {
        const InputPreset* preset = findInputPreset(name);
        // ASSERT, because the pointer is dereferenced on the next line. A failure leaves the whole
        // test, so the unguarded lookups of "MAME" and the U2c preset after the loop are reached
        // only when both were found, as both are keys of the map.
        ASSERT_NE(preset, nullptr) << name;
        expectRows(preset->assignment, rows, std::string(name));
    }
    // Together with the cleared buttons above, empty axis lists mean that this preset takes
    // nothing from sticks either.
    EXPECT_EQ(findInputPreset("MAME")->assignment.axes, InputAxes{});
    // Differs from the default in the last list, which reads axis 5 instead of 3.
    EXPECT_EQ(findInputPreset("\U0001F579 8b U2c")->assignment.axes, (InputAxes{{0}, {1}, {2}, {5}}));
    // Axis 9 is read as a hat. The four movement rows of this preset have no buttons, so on a
    // controller its directions come from this hat and the stick axes.
    EXPECT_EQ(findInputPreset("\U0001F579 8b U2c")->assignment.radialAxes.xy, std::vector{9});
    // An unknown name gives a null pointer instead of falling back to Default, so callers have to
    // check the result.
    EXPECT_EQ(findInputPreset("nope"), nullptr);
}

// The name is found by comparing assignments, so a player who sets up the same inputs as a preset
// by hand gets that preset's name.
TEST(InputPresetsTest, MatchingPresetNameFindsTheFirstEqualPreset) {
    EXPECT_EQ(matchingPresetName(defaultInputAssignment()), "Default");
    EXPECT_EQ(matchingPresetName(findInputPreset("WASD")->assignment), "WASD");
    // Edits a copy. One differing key list is enough for no preset to match, which is reported as
    // nullopt and not as the nearest preset.
    InputAssignment changed = defaultInputAssignment();
    changed.pressesOf(A::fire).keys = {"X"};
    EXPECT_EQ(matchingPresetName(changed), std::nullopt);
}

// An input named by a later layer is removed from all actions of the earlier ones, even where the
// later layer gives it to a different action. What remains of the earlier layer is appended after
// the later layer's own inputs.
TEST(InputLayeringTest, LaterLayersTakeTheirInputsFromEveryActionOfEarlierLayers) {
    InputAssignment first;
    // X is claimed by the second layer below, so jump keeps Z alone, although the second layer
    // does not mention jump at all.
    first.pressesOf(A::jump).keys = {"Z", "X"};
    first.pressesOf(A::fire).keys = {"Y"};
    first.pressesOf(A::jump).gamepadButtons = {0, 1};
    first.axes.x = {0, 2};
    InputAssignment second;
    second.pressesOf(A::carry).keys = {"X"};
    // X is also given to carry in this same layer. Both keep it, because inputs are taken away
    // between layers and not within one. With Y left over from the first layer, fire becomes X, W,
    // Y.
    second.pressesOf(A::fire).keys = {"X", "W"};
    second.pressesOf(A::swop).gamepadButtons = {1};
    // Axis 2 was part of x in the first layer. Claiming it for xLook removes it there, so x
    // shrinks from {0, 2} to {0}.
    second.axes.xLook = {2};
    // Position in the array decides the precedence: the last layer wins.
    const InputAssignment layers[] = {first, second};
    const InputAssignment result = layerInputAssignments(layers);
    EXPECT_EQ(result.pressesOf(A::jump).keys, (Keys{"Z"})) << "X went to the later layer";
    EXPECT_EQ(result.pressesOf(A::fire).keys, (Keys{"X", "W", "Y"})) << "the later layer's keys first";
    EXPECT_EQ(result.pressesOf(A::carry).keys, (Keys{"X"})) << "within a layer one key serves several actions";
    EXPECT_EQ(result.pressesOf(A::jump).gamepadButtons, (Buttons{0}));
    EXPECT_EQ(result.pressesOf(A::swop).gamepadButtons, (Buttons{1}));
    EXPECT_EQ(result.axes.x, (Buttons{0}));
    EXPECT_EQ(result.axes.xLook, (Buttons{2}));
}

// A key as it is reported to the live key state, which can differ in case from the name in the
// assignment, and the action that it should press.
struct KeyCase {
    const char* keyValue;
    bool onNumpad;
    InputAction action;
};

// Runs the default assignment through the tracker, from raw key value to action, so it also covers
// the translation of key names that the row comparison above cannot see. The case "d", for
// instance, has to reach the assigned "D".
TEST(InputPresetsTest, DefaultKeysPressTheirActionsThroughTheTracker) {
    const KeyCase cases[] = {
        {" ", false, A::jump},
        {"`", false, A::jump},
        {"\\", false, A::carry},
        {"d", false, A::fire},
        {"Shift", false, A::carry},
        {"a", false, A::swopTibbit},
        {"[", false, A::swopTibbit},
        {"\u00a7", false, A::menu_openOrExit},
        {"Escape", false, A::menu_openOrExit},
        {"Tab", false, A::map},
        {".", false, A::rotateCameraClockwise},
        {",", false, A::rotateCameraAnticlockwise},
        {"F10", false, A::cycleSprites},
        {"t", false, A::toggleCrtFilter},
        {"0", false, A::cycleResolution},
        {"c", false, A::lookShift},
        {"j", false, A::lookLeft},
        {"ArrowUp", true, A::away},
        {"End", false, A::end},
    };
    for (const KeyCase& c : cases) {
        // A new tracker for each case, so that no key held in an earlier case can press the action
        // or turn its tap into a hold.
        InputStateTracker tracker;
        tracker.raw().keys.keyDown(c.keyValue, c.onNumpad);
        tracker.sample(0);
        EXPECT_EQ(tracker.currentActionPress(c.action), ActionPress::tap) << c.keyValue;
    }
    InputStateTracker tracker;
    // The numpad flag separates the two zeros, whereas "ArrowUp" with the same flag still presses
    // away in the cases above.
    tracker.raw().keys.keyDown("0", true);
    tracker.sample(0);
    EXPECT_EQ(tracker.currentActionPress(A::cycleResolution), ActionPress::released) << "Numpad0 is not 0";
}

TEST(InputAssignmentJsonTest, RoundTripsEveryPreset) {
    for (const InputPreset& preset : inputPresets()) {
        const Json json = inputAssignmentToJson(preset.assignment);
        EXPECT_EQ(inputAssignmentFromJson(parseJsonText(json.dump())), preset.assignment) << preset.name;
    }
    const Json json = inputAssignmentToJson(defaultInputAssignment());
    // Actions are stored under their external names, here "swop.tibbit" for swopTibbit. These
    // names are part of the saved form, so changing one would make assignments saved earlier
    // unreadable.
    EXPECT_EQ(json["presses"]["swop.tibbit"]["keys"], Json::parse(R"(["[", "A"])"));
    EXPECT_EQ(json["axes"]["yLook"], Json::parse("[3]"));
    // Needs an object that keeps insertion order: sorted by key, "fire" would come before "jump".
    EXPECT_EQ(json["presses"].begin().key(), "jump") << "actions in the fixed order";
}

// Reading is lenient about what is absent and strict about what is present but malformed.
TEST(InputAssignmentJsonTest, MissingListsAreEmptyAndBadValuesNameTheirPlace) {
    // Lists that are absent are not filled in from the default assignment: jump comes out with no
    // keys, although its default has four.
    const InputAssignment sparse = inputAssignmentFromJson(Json::parse(R"({"presses": {"fire": {"keys": ["F"]}}})"));
    EXPECT_EQ(sparse.pressesOf(A::fire).keys, (Keys{"F"}));
    EXPECT_TRUE(sparse.pressesOf(A::jump).keys.empty());
    EXPECT_TRUE(sparse.axes.x.empty());

    // Pairs of input text and the complete expected message. The message gives the path to the
    // offending value with indexes counted from 0, so in [0, -1] the culprit is gamepadButtons[1].
    // An input index must be a whole number of at least 0, which rules out both -1 and 0.5.
    const std::pair<const char*, const char*> bad[] = {
        {"[]", "inputAssignment is not an object"},
        {R"({"presses": {"jmup": {}}})", "presses.jmup: unknown input action"},
        {R"({"presses": {"jump": {"keys": "Z"}}})", "presses.jump.keys is not a list"},
        {R"({"presses": {"jump": {"keys": [1]}}})", "presses.jump.keys[0] is not a key name"},
        {R"({"presses": {"jump": {"gamepadButtons": [0, -1]}}})",
         "presses.jump.gamepadButtons[1] is not an input index"},
        {R"({"axes": {"x": [0.5]}})", "axes.x[0] is not an input index"},
        {R"({"radialAxes": {"xy": {}}})", "radialAxes.xy is not a list"},
    };
    for (const auto& [text, message] : bad) {
        try {
            inputAssignmentFromJson(Json::parse(text));
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining texts are still tried.
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& error) {
            // Both sides are C strings, so the comparison has to be by content; EXPECT_EQ would
            // compare the pointers.
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

} // namespace
} // namespace tw
