// Switches, buttons and timers, and the modification records they apply, in small rooms driven frame by
// frame.
#include "engine/mechanics/modifications.h"
#include "engine/simulation.h"
#include "mechanics_fixture.h"
#include "world_state/item_state_fields.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// Checks how switches, buttons and timers change other items through modification records. Some
// tests play the trigger in a room, by walking, standing or waiting; the Modifications tests call
// applyOne instead, which hands one record and a setting straight to applyModifications. The usual
// target is a toaster with a record whose `disables` is true: left switches it off and right
// switches it on. Since a toaster starts switched on, a test that must see the effect needs the
// trigger to arrive at left.
Json switchAt(Json position, Json modifies, std::string_view initial = "left") {
    return item("switch", std::move(position),
                {{"type", "in-room"}, {"initialSetting", initial}, {"modifies", std::move(modifies)}});
}

// The targets list limits the record to one id. The records for the toaster have no such list and
// reach it by their expectType alone.
Json flips(std::string_view target) {
    return {{"expectType", "switch"}, {"targets", {target}}, {"flip", true}};
}

Setting settingOf(TestGame& game, std::string_view id) {
    return statePart<SwitchState>(game.item(id))->setting;
}

// Expects the room to hold a deadlyBlock with the id "toaster".
bool toasterDisabled(TestGame& game) {
    return statePart<DeadlyBlockState>(game.item("toaster"))->disabled;
}

TEST(Switches, AChainThatLoopsBackFlipsEachSwitchOnce) {
    // a flips b, b flips c and a, c flips a and disables the toaster: every switch flips exactly once.
    const Json disables = {{"expectType", "deadlyBlock"}, {"disables", true}};
    TestGame game(mechanismRoom({{"a", switchAt(at(1, 4), Json::array({flips("b")}))},
                                 {"b", switchAt(at(4, 6), Json::array({flips("c"), flips("a")}))},
                                 {"c", switchAt(at(6, 6), Json::array({flips("a"), disables}))},
                                 {"toaster", item("deadlyBlock", at(6, 4), {{"style", "toaster"}})}}));
    // tibbit starts in the same column as a and walks into it, which is the only push in this
    // test. From there a flips b, b flips c, and c's record for a must be passed over, as must b's
    // own record for a afterwards.
    game.hold(InputAction::away);
    game.run(1500);
    // All three start at left, so a second flip of any of them would show as left again.
    EXPECT_EQ(settingOf(game, "a"), Setting::right);
    EXPECT_EQ(settingOf(game, "b"), Setting::right);
    EXPECT_EQ(settingOf(game, "c"), Setting::right);
    // The chain reached the toaster once, with c's new setting ("right" with `disables` true is "off").
    EXPECT_NE(game.item("toaster").state.switchedAtRoomTime, neverTime);
    // The toaster was never off, so its disabled flag cannot tell whether the record arrived; the
    // switched time and setting can. Right also shows that c had changed before its own records
    // were applied.
    EXPECT_EQ(game.item("toaster").state.switchedSetting, Setting::right);
    EXPECT_FALSE(toasterDisabled(game));
}

TEST(Switches, PushingContinuouslyTogglesOnceAndAgainOnlyAfterLettingGo) {
    const Json disables = {{"expectType", "deadlyBlock"}, {"disables", true}};
    TestGame game(mechanismRoom({{"sw", switchAt(at(1, 3), Json::array({disables}))},
                                 {"toaster", item("deadlyBlock", at(6, 4), {{"style", "toaster"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    game.hold(InputAction::away);
    // Far longer than the walk to the switch, so most of this time is spent pushing against it.
    game.run(2000);
    EXPECT_EQ(settingOf(game, "sw"), Setting::right);
    // "right" with `disables` true is "off".
    EXPECT_FALSE(toasterDisabled(game));
    // tibbit ends flush against the switch, so contact lasted to the end and still gave a single
    // toggle.
    EXPECT_NEAR(tibbit.state.box.y + tibbit.state.box.yd, game.item("sw").state.box.y, 1e-6);

    // Stepping back for less than 100 ms and pushing again does not count as a new push.
    game.release(InputAction::away);
    game.hold(InputAction::towards);
    game.run(40);
    game.release(InputAction::towards);
    game.hold(InputAction::away);
    game.run(500);
    // The 40 ms break is under the 100 ms limit, so the renewed push belongs to the old one.
    EXPECT_EQ(settingOf(game, "sw"), Setting::right);

    game.release(InputAction::away);
    game.hold(InputAction::towards);
    // 300 ms away is over the limit, so the next touch counts as a new push and toggles back to
    // left.
    game.run(300);
    game.release(InputAction::towards);
    game.hold(InputAction::away);
    game.run(1000);
    EXPECT_EQ(settingOf(game, "sw"), Setting::left);
    EXPECT_TRUE(toasterDisabled(game));
}

TEST(Switches, AnInStoreSwitchTogglesItsUserSettingThroughTheStoreOnly) {
    TestGame game(mechanismRoom(
        {{"sw", item("switch", at(1, 3),
                     {{"type", "in-store"}, {"initialSetting", "left"}, {"path", "displaySettings.crtFilter"}})}}));
    game.hold(InputAction::away);
    game.run(1000);
    // The switch's own state in the room stays as it was; the change goes out as a store action.
    EXPECT_EQ(settingOf(game, "sw"), Setting::left);
    int toggles = 0;
    // The list gathers the actions of the whole run, so it is filtered by type before counting.
    for (const StoreAction& action : game.events.actions) {
        if (action.type == "userSettings/toggleUserSetting") {
            EXPECT_EQ(action.payload, (Json{{"path", "displaySettings.crtFilter"}}));
            ++toggles;
        }
    }
    // The key is held for the full second, yet the lasting contact dispatches one action.
    EXPECT_EQ(toggles, 1);
}

/// Applies one record to the room with the setting, from a stand-in source.
void applyOne(TestGame& game, const Json& record, Setting setting) {
    const RoomDefinition& definition = *game.room().roomJson;
    // The record travels inside a switch definition so that it is parsed the way a real switch's
    // records are. The position does not matter, because this switch is never put into the room.
    ItemDefinition parsed = parseItemDefinition("source", switchAt(at(0, 0), Json::array({record})), definition.id);
    // As when a switch is made in a room: its records' states read for their targets.
    readStatePatches(parsed.config);
    // Refers into the parsed definition, which must therefore outlive the call below.
    const auto& config = std::get<SwitchConfig>(parsed.config);
    // Has nothing but an id set and is not among the room's items.
    ItemInPlay source;
    source.id = "source";
    // A new set for each call, so one applied record cannot hold back the next.
    IdSet visited;
    applyModifications(game.api().simulation(), config.modifies, setting, source, game.room(), visited);
}

TEST(Modifications, EachEffectFieldChangesItsTargetByTheSetting) {
    TestGame game(mechanismRoom(
        {{"belt", item("conveyor", at(3, 5), {{"direction", "left"}})},
         {"block", item("block", at(5, 5), {{"style", "organic"}})},
         {"other", item("block", at(6, 6), {{"style", "organic"}})},
         {"lamp", item("lamp", at(0, 7), {{"direction", "left"}})},
         {"dalek", item("monster", at(4, 3), {{"which", "dalek"}, {"movement", "forwards"}, {"activated", "off"}})}}));
    // Returns a fresh copy on each call, so every check reads the state left by the latest record.
    const auto conveyor = [&] { return *statePart<ConveyorState>(game.item("belt")); };

    // The belt starts as left, which is (1, 0, 0). The left setting reverses it and the right
    // setting brings back the defined direction.
    applyOne(game, {{"expectType", "conveyor"}, {"reverses", true}}, Setting::left);
    EXPECT_EQ(conveyor().direction, (Xyz{-1, 0, 0}));
    applyOne(game, {{"expectType", "conveyor"}, {"reverses", true}}, Setting::right);
    EXPECT_EQ(conveyor().direction, (Xyz{1, 0, 0}));
    // With left the value of `activates` is used as written, with right its opposite. False with
    // left therefore disables the belt, and true with right turns the lamp off further down.
    applyOne(game, {{"expectType", "conveyor"}, {"activates", false}}, Setting::left);
    EXPECT_TRUE(conveyor().disabled);
    // rightState is used because the setting is right. The direction is written as a name but ends
    // up in the state as a vector, so away reads as (0, 1, 0).
    applyOne(game, {{"expectType", "conveyor"}, {"rightState", {{"direction", "away"}, {"speed", 2}}}}, Setting::right);
    EXPECT_EQ(conveyor().direction, (Xyz{0, 1, 0}));
    EXPECT_EQ(conveyor().speed, 2);
    // A record-valued field merges the parts named into the record there, as merging the JSON record did.
    applyOne(game, {{"expectType", "conveyor"}, {"rightState", {{"times", {{"y", 4}}}}}}, Setting::right);
    // The earlier record set y to 4. This one names only x, so y stays and z keeps its default of
    // 1, which gives (3, 4, 1).
    applyOne(game, {{"expectType", "conveyor"}, {"leftState", {{"times", {{"x", 3}}}}}}, Setting::left);
    EXPECT_EQ(conveyor().times, (Times{3, 4, 1}));

    // Right takes the opposite of `makesStable`, so the block becomes one that disappears when
    // stood on; left makes it stable again.
    applyOne(game, {{"expectType", "block"}, {"targets", {"block"}}, {"makesStable", true}}, Setting::right);
    ASSERT_TRUE(game.item("block").state.disappearing);
    EXPECT_EQ(game.item("block").state.disappearing->on, DisappearOn::stand);
    EXPECT_FALSE(game.item("other").state.disappearing);
    // A block of the same type that is not among the targets is neither changed nor marked as
    // switched.
    EXPECT_EQ(game.item("other").state.switchedAtRoomTime, neverTime);
    applyOne(game, {{"expectType", "block"}, {"targets", {"block"}}, {"makesStable", true}}, Setting::left);
    EXPECT_FALSE(game.item("block").state.disappearing);

    applyOne(game, {{"expectType", "lamp"}, {"activates", true}}, Setting::right);
    EXPECT_FALSE(statePart<LampState>(game.item("lamp"))->activated);

    applyOne(game, {{"expectType", "monster"}, {"activates", true}}, Setting::left);
    // A reference this time, so the checks after later records see their changes without fetching
    // the state again.
    const auto& dalek = *statePart<MonsterState>(game.item("dalek"));
    EXPECT_TRUE(dalek.activated);
    EXPECT_TRUE(dalek.everActivated);
    applyOne(game, {{"expectType", "monster"}, {"activates", true}}, Setting::right);
    EXPECT_FALSE(dalek.activated);
    // Stays true after the monster is switched off: it records that it was once active.
    EXPECT_TRUE(dalek.everActivated);
    applyOne(game, {{"expectType", "monster"}, {"switchedDirection", "left"}}, Setting::right);
    // Left as a vector is (1, 0, 0); under the right setting the monster faces the opposite way.
    EXPECT_EQ(dalek.facing, (Xyz{-1, 0, 0}));
    EXPECT_EQ(game.item("dalek").state.switchedSetting, Setting::right);
}

TEST(Modifications, AMonsterSwitchedOnWhileOnAToasterSwitchesTheToasterOff) {
    TestGame game(
        mechanismRoom({{"toaster", item("deadlyBlock", at(4, 4), {{"style", "toaster"}})},
                       {"dalek", item("monster", at(4, 4, 1),
                                      {{"which", "dalek"}, {"movement", "forwards"}, {"activated", "off"}})}}));
    // Holds before any frame has run, so standing on something is already known once the room is
    // built. Without it the check below would prove nothing.
    ASSERT_EQ(refName(game.item("dalek"), game.item("dalek").state.free->standingOn), "toaster");
    applyOne(game, {{"expectType", "monster"}, {"activates", true}}, Setting::left);
    // The record names only monsters and no frame runs in between, so the toaster goes off as part
    // of switching the monster on.
    EXPECT_TRUE(toasterDisabled(game));
}

// Pressing applies the record with left and releasing with right, so the toaster is off just as
// long as the button counts as pressed.
Json buttonAt(Json position) {
    const Json disables = {{"expectType", "deadlyBlock"}, {"disables", true}};
    return item("button", std::move(position), {{"type", "in-room"}, {"modifies", Json::array({disables})}});
}

TEST(Buttons, PressWhileStoodOnAndReleaseOnly150msAfterTheLastOneLeaves) {
    TestGame game(mechanismRoom(
        {{"button", buttonAt(at(1, 3))}, {"toaster", item("deadlyBlock", at(6, 4), {{"style", "toaster"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    ItemInPlay& button = game.item("button");
    // One unit above the button's top, so tibbit drops onto it and the landing does the pressing.
    placeAt(game, tibbit, {button.state.box.x + 1, button.state.box.y + 1, button.state.box.zd + 1});
    game.run(300);
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "button");
    EXPECT_TRUE(statePart<ButtonState>(button)->pressed);
    EXPECT_TRUE(toasterDisabled(game));

    // Lifted off: still pressed for 150 ms, then released with "right".
    placeAt(game, tibbit, {100, 100, 0});
    // 140 ms is just short of the 150 ms limit; the 30 ms that follow bring it to 170 and past it.
    game.run(140);
    EXPECT_TRUE(statePart<ButtonState>(button)->pressed);
    game.run(30);
    EXPECT_FALSE(statePart<ButtonState>(button)->pressed);
    EXPECT_FALSE(toasterDisabled(game));
}

TEST(Buttons, AnInStoreButtonDispatchesItsActionOncePerPress) {
    TestGame game(
        mechanismRoom({{"button", item("button", at(1, 3), {{"type", "in-store"}, {"action", "nextSpritesOption"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    const Box& button = game.item("button").state.box;
    placeAt(game, tibbit, {button.x + 1, button.y + 1, button.zd + 1});
    game.run(500);
    const auto presses = std::count_if(game.events.actions.begin(), game.events.actions.end(),
                                       [](const StoreAction& a) { return a.type == "userSettings/nextSpritesOption"; });
    // tibbit stands on the button for most of the 500 ms, and that is still one press.
    EXPECT_EQ(presses, 1);
}

struct TimerCase {
    const char* name;
    // Holds only the timing; the test adds the initial setting and the record to its own copy.
    Json config;
    // The delay when it is above zero, otherwise one full period.
    double firstFiringAfter;
};

class Timers : public testing::TestWithParam<TimerCase> {};

TEST_P(Timers, FireFirstAfterTheirDelayThenEveryPeriod) {
    const Json disables = {{"expectType", "deadlyBlock"}, {"disables", true}};
    Json config = GetParam().config;
    // Starting at right makes the first firing go to left, which is the setting that switches the
    // toaster off.
    config["initialSetting"] = "right";
    config["modifies"] = Json::array({disables});
    TestGame game(mechanismRoom({{"timer", item("timer", at(0, 0), config)},
                                 {"toaster", item("deadlyBlock", at(6, 4), {{"style", "toaster"}})}}));
    const auto& timer = *statePart<TimerState>(game.item("timer"));
    const double first = GetParam().firstFiringAfter;
    game.run(first - 10);
    EXPECT_EQ(timer.setting, Setting::right);
    // Moves from 10 ms before the expected firing to 10 ms after it, so a firing outside that
    // window fails one of the checks.
    game.run(20);
    EXPECT_EQ(timer.setting, Setting::left);
    EXPECT_TRUE(toasterDisabled(game));
    // Copied by value, because the timer's own field is overwritten by the second firing.
    const double firedAt = timer.lastFiredAtRoomTime;
    EXPECT_GT(firedAt, first);
    // Ends about 10 ms after the second firing and well before a third, so the setting is back at
    // right.
    game.run(1000);
    EXPECT_EQ(timer.setting, Setting::right);
    EXPECT_GT(timer.lastFiredAtRoomTime, firedAt + 1000 - 10);
}

// A delay of 0 behaves like no delay: the first firing comes at 1000 ms, not at once. A delay of
// 300 brings it forward to 300, and the period counts from there.
INSTANTIATE_TEST_SUITE_P(ByDelay, Timers,
                         testing::Values(TimerCase{"noDelay", {{"period", 1000}}, 1000},
                                         TimerCase{"delayZero", {{"period", 1000}, {"delay", 0}}, 1000},
                                         TimerCase{"shortDelay", {{"period", 1000}, {"delay", 300}}, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, AStoppedTimerDoesNotFire) {
    TestGame game(
        mechanismRoom({{"timer", item("timer", at(0, 0),
                                      {{"period", 100}, {"initialSetting", "left"}, {"modifies", Json::array()}})}}));
    // Must be a reference, so that clearing the flag reaches the timer in the room and not a copy.
    auto& timer = *statePart<TimerState>(game.item("timer"));
    timer.activated = false;
    // Room for about five periods of 100 ms, had the timer been running.
    game.run(500);
    EXPECT_EQ(timer.setting, Setting::left);
}

} // namespace
} // namespace tw::test
