// Settings over sparse overrides: the dotted-path read, cycling, toggling and key assignment.
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/slice_reducers.h"
#include "app/store/store.h"
#include "app/store/user_settings.h"
#include "engine/input/input_presets.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

namespace tw::store {
namespace {

// Reads the effective value, which is the stored override if there is one and otherwise the
// default for the device type. Checks on what is really stored go to userSettings directly.
Json setting(const Store& store, const char* path) {
    return selectUserSetting(store.getState(), path);
}

TEST(SettingsReducers, ReadOverridesOverDefaultsByDeviceType) {
    Store desktop{StoreEnvironment{}};
    EXPECT_EQ(setting(desktop, "displaySettings.emulatedResolution"), "zxSpectrum");
    EXPECT_EQ(setting(desktop, "onScreenControls"), false);
    EXPECT_EQ(setting(desktop, "gameSpeed"), 1.2);
    // A path found in neither the overrides nor the defaults reads as null. That differs from a
    // path leading through something that isn't a record, which throws, as the next test shows.
    EXPECT_TRUE(setting(desktop, "no.such.setting").is_null());
    StoreEnvironment phone;
    // The device type is part of the environment handed to the constructor, so the two stores
    // differ in their defaults with no override stored in either.
    phone.deviceType = DeviceType::mobile;
    Store mobile{phone};
    EXPECT_EQ(setting(mobile, "displaySettings.emulatedResolution"), "handheld");
    EXPECT_EQ(setting(mobile, "onScreenControls"), true);

    desktop.dispatch(actions::setEmulatedResolution("classicMac"));
    EXPECT_EQ(setting(desktop, "displaySettings.emulatedResolution"), "classicMac");
    desktop.dispatch(actions::removeEmulatedResolution());
    EXPECT_EQ(setting(desktop, "displaySettings.emulatedResolution"), "zxSpectrum");
    // Removal erases the key instead of storing the default's value. The overrides stay sparse,
    // and the default for the device type shows through again.
    EXPECT_FALSE(desktop.getState().userSettings.userSettings["displaySettings"].contains("emulatedResolution"));
}

TEST(SettingsReducers, AWalkThroughANonRecordNamesThePathAndTheSettings) {
    RootState state;
    // Puts a string where a record is expected, so the walk to crtFilter has nothing to step into.
    state.userSettings.userSettings["displaySettings"] = "broken";
    try {
        selectUserSetting(state, "displaySettings.crtFilter");
        // FAIL records the failure and returns from the test, so a read that doesn't throw can't
        // pass unnoticed.
        FAIL() << "expected a failure";
    } catch (const std::exception& error) {
        const auto chain = errorChainMessages(error);
        // The first message names the path and prints the settings, and the second is the error
        // underneath. Finding the quoted "broken" in the first proves that the actual overrides
        // were printed.
        ASSERT_EQ(chain.size(), 2U);
        EXPECT_TRUE(chain[0].starts_with("error getting user setting displaySettings.crtFilter while settings are {"))
            << chain[0];
        EXPECT_NE(chain[0].find("\"broken\""), std::string::npos);
    }
}

TEST(SettingsReducers, CycleFromTheEffectiveValue) {
    Store store{StoreEnvironment{}};
    // Each pair is a starting speed and the speed one step later. 2 wraps round to 1, and 25 also
    // lands on 1, which is what cycleNext gives for a value that isn't in its list.
    const std::pair<double, double> speeds[] = {{1.2, 1.5}, {1.5, 2}, {2, 1}, {25, 1}};
    for (const auto& [from, to] : speeds) {
        // With an argument the action stores that speed. Without one it steps on from the speed in
        // effect.
        store.dispatch(actions::setGameSpeed(from));
        store.dispatch(actions::setGameSpeed());
        EXPECT_EQ(setting(store, "gameSpeed"), to) << "from " << from;
    }
    // No resolution is stored yet, so the step starts from the desktop default: zxSpectrum leads
    // to handheld, and the second call goes on to amigaHiResPal. The three settings after it
    // likewise take one step from their defaults.
    store.dispatch(actions::setEmulatedResolution());
    EXPECT_EQ(setting(store, "displaySettings.emulatedResolution"), "handheld");
    store.dispatch(actions::setEmulatedResolution());
    EXPECT_EQ(setting(store, "displaySettings.emulatedResolution"), "amigaHiResPal");
    store.dispatch(actions::nextInputDirectionMode());
    EXPECT_EQ(setting(store, "inputDirectionMode"), "analogue");
    store.dispatch(actions::nextRoomEntryTunes());
    EXPECT_EQ(setting(store, "soundSettings.roomEntryTunes"), "never");
    store.dispatch(actions::nextDirectionRelativeTo());
    EXPECT_EQ(setting(store, "directionsRelativeTo"), "world");

    // The name and the uncolourised flag move together as one option, so Cubewright turns up twice
    // with different flags. The flag is written as text to fit a table of C strings and is turned
    // back into a bool for the comparison.
    const char* expectedSprites[][2] = {{"Cubewright", "true"}, {"Quince", "false"}, {"Cubewright", "false"}};
    for (const auto& [name, uncolourised] : expectedSprites) {
        store.dispatch(actions::nextSpritesOption(false));
        EXPECT_EQ(setting(store, "displaySettings.sprites"),
                  (Json{{"name", name}, {"uncolourised", std::string(uncolourised) == "true"}}));
    }
    // Starts again from coloured Quince, from which the loop above went on to Cubewright. With
    // true as the argument the next option is Debug instead, and a call with false then leaves
    // Debug for Cubewright.
    store.dispatch(actions::setSpritesOption("Quince", false));
    store.dispatch(actions::nextSpritesOption(true));
    EXPECT_EQ(setting(store, "displaySettings.sprites")["name"], "Debug");
    store.dispatch(actions::nextSpritesOption(false));
    EXPECT_EQ(setting(store, "displaySettings.sprites")["name"], "Cubewright");
}

TEST(SettingsReducers, ToggleWritesTheNegationOfTheEffectiveValue) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::toggleUserSetting("soundSettings.mute"));
    EXPECT_EQ(setting(store, "soundSettings.mute"), true);
    store.dispatch(actions::toggleUserSetting("soundSettings.mute"));
    EXPECT_EQ(setting(store, "soundSettings.mute"), false);
    // The second argument is the value to write, in place of the negation. Two calls with true
    // leave true, where two plain toggles would cancel out.
    store.dispatch(actions::toggleUserSetting("pokesEnabled.infiniteLives", true));
    store.dispatch(actions::toggleUserSetting("pokesEnabled.infiniteLives", true));
    EXPECT_EQ(setting(store, "pokesEnabled.infiniteLives"), true);
    // A setting without a default counts as false.
    store.dispatch(actions::toggleUserSetting("somethingNew"));
    EXPECT_EQ(setting(store, "somethingNew"), true);
}

TEST(SettingsReducers, BoundingBoxTypesAddRemoveAndAll) {
    Store store{StoreEnvironment{}};
    store.dispatch(actions::setShowBoundingBoxType("lift", true));
    // Adding lift twice must count once: the single removal below has to be enough to take it out
    // again.
    store.dispatch(actions::setShowBoundingBoxType("lift", true));
    store.dispatch(actions::setShowBoundingBoxType("spring", true));
    EXPECT_EQ(selectBoundingBoxTypesShown(store.getState()), (std::set<std::string>{"lift", "spring"}));
    store.dispatch(actions::setShowBoundingBoxType("lift", false));
    // Ball was never added, and removing it leaves the set as it was.
    store.dispatch(actions::setShowBoundingBoxType("ball", false));
    EXPECT_EQ(selectBoundingBoxTypesShown(store.getState()), (std::set<std::string>{"spring"}));
    // No type means all types at once. One known member is checked rather than the full set, so
    // new item types don't break the test.
    store.dispatch(actions::setShowBoundingBoxType(std::nullopt, true));
    EXPECT_TRUE(selectBoundingBoxTypesShown(store.getState()).contains("tibbitWendle"));
    store.dispatch(actions::setShowBoundingBoxType(std::nullopt, false));
    EXPECT_TRUE(selectBoundingBoxTypesShown(store.getState()).empty());
}

// An assignment runs from assignInputStart to doneAssigningInput. What is pressed in between is
// collected and then replaces the inputs of that one action, leaving the rest of the assignment as
// it was.
TEST(SettingsReducers, KeyAssignmentReplacesOneActionsInputs) {
    Store store{StoreEnvironment{}};
    EXPECT_EQ(selectCurrentPresetName(store.getState()), "Default");
    // Neither adding a key nor finishing is allowed before a start: there is no action that the
    // input could belong to.
    EXPECT_THROW(store.dispatch(actions::keyAddedDuringAssignment("Q")), std::runtime_error);
    EXPECT_THROW(store.dispatch(actions::doneAssigningInput()), std::runtime_error);

    // Ending with nothing pressed stores the whole default assignment, which is still "Default".
    store.dispatch(actions::assignInputStart("jump"));
    EXPECT_TRUE(selectAssigningInput(store.getState()));
    store.dispatch(actions::doneAssigningInput());
    EXPECT_FALSE(selectAssigningInput(store.getState()));
    EXPECT_TRUE(store.getState().userSettings.userSettings.contains("inputAssignment"));
    // The preset name is found by comparing contents, not by whether an override exists, so a
    // stored copy of the defaults still counts as "Default".
    EXPECT_EQ(selectCurrentPresetName(store.getState()), "Default");

    store.dispatch(actions::assignInputStart("jump"));
    store.dispatch(actions::keyAddedDuringAssignment("Q"));
    // A repeated key is kept once, so jump ends up with the single key Q and the button 7 in place
    // of its default inputs.
    store.dispatch(actions::keyAddedDuringAssignment("Q"));
    store.dispatch(actions::gamepadButtonAddedDuringAssignment(7));
    // Jump isn't a direction, so this axis is dropped on finishing and the axes stay equal to the
    // defaults.
    store.dispatch(actions::gamepadAxisAddedDuringAssignment(2));
    store.dispatch(actions::doneAssigningInput());
    const Json assignment = setting(store, "inputAssignment");
    EXPECT_EQ(assignment["presses"]["jump"], (Json{{"keys", {"Q"}}, {"gamepadButtons", {7}}}));
    EXPECT_EQ(assignment["axes"], inputAssignmentToJson(defaultInputAssignment())["axes"]) << "axes only for moving";
    // With Q on jump the assignment no longer equals a preset, and the name is empty rather than
    // that of the nearest one.
    EXPECT_EQ(selectCurrentPresetName(store.getState()), std::nullopt);

    store.dispatch(actions::assignInputStart("left"));
    store.dispatch(actions::gamepadAxisAddedDuringAssignment(3));
    store.dispatch(actions::doneAssigningInput());
    // Left is one end of the x axis, so the axis moved during its assignment becomes the whole
    // list for x and replaces the default there.
    EXPECT_EQ(setting(store, "inputAssignment")["axes"]["x"], Json({3}));

    // Applying a preset overwrites the custom keys set above, after which the comparison finds a
    // name again.
    const std::string other(inputPresets()[1].name);
    store.dispatch(actions::keyAssignmentPresetApplied(other));
    EXPECT_EQ(selectCurrentPresetName(store.getState()), other);
}

// 3 wraps round to 1. The missing 9 gives 1 as well, so a stored value that is no longer offered
// still leads back into the cycle.
TEST(SettingsReducers, CycleNextTakesTheFirstWhenTheCurrentIsMissing) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_EQ(cycleNext(list, 1), 2);
    EXPECT_EQ(cycleNext(list, 3), 1);
    EXPECT_EQ(cycleNext(list, 9), 1);
}

} // namespace
} // namespace tw::store
