// Gravity, landing, walls, pushing and the room passes of the tick, through whole frames of a small room.
#include "engine/camera_rotation.h"
#include "engine/latent_movement.h"
#include "engine/room_boxes.h"
#include "engine/vector_math.h"
#include "engine_fixture.h"
#include "world_state/room_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tw::test {
namespace {

Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

// Each entry of `extra` is assigned by its id, so an id already present, such as "tibbit",
// replaces the default and a new id is added. An empty argument leaves tibbit alone on the 8 x 8
// floor.
std::shared_ptr<const Campaign> roomWith(Json extra) {
    Json items = {{"floor", floorItem(8, 8)}, {"tibbit", player("tibbit", at(1, 1, 0))}};
    for (auto& [id, value] : extra.items()) {
        items[id] = value;
    }
    return campaignOf({room("start", items)});
}

TEST(Gravity, AnItemFallsAcceleratingAndLandsExactlyOnTheFloor) {
    TestGame game(roomWith({}));
    ItemInPlay& tibbit = game.item("tibbit");
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "floor");
    // Lift tibbit three blocks and let go.
    tibbit.state.box.z = 36;
    // The box was written directly, so the room's spatial index has to be brought up to date by
    // hand before the next frame looks tibbit up by position.
    game.room().spatialIndex.updateItemSpatialIndex(tibbit);
    game.run(300);
    // tibbit glides: never faster than 0.024 units/ms.
    EXPECT_NEAR(tibbit.state.vels.get(VelocityKind::gravity).z, -0.024, 1e-12);
    // At 0.024 units/ms the first 300 ms cover at most 7.2 of the 36 units, so tibbit was still in
    // the air above. The whole fall needs at least 1500 ms, which these 2000 ms cover with time to
    // spare for the acceleration.
    game.run(2000);
    EXPECT_EQ(tibbit.state.box.z, 0);
    EXPECT_EQ(refName(tibbit, tibbit.state.free->standingOn), "floor");
    EXPECT_EQ(tibbit.state.vels.get(VelocityKind::gravity).z, 0);
    EXPECT_EQ(playableFields(tibbit)->action, CharacterAction::idle);
}

TEST(Walls, AWalkerStopsTouchingTheWallAndRecordsTheCollisionOnce) {
    Json wall = item("wall", at(0, 8), {{"direction", "away"}, {"tiles", Json::array({"bars", "bars", "bars"})}});
    TestGame game(roomWith({{"wallAway", wall}}));
    ItemInPlay& tibbit = game.item("tibbit");
    game.hold(InputAction::away);
    game.run(5000);
    // The away wall starts at y 128; tibbit is 12 deep and ends touching it.
    EXPECT_DOUBLE_EQ(tibbit.state.box.y + tibbit.state.box.yd, 128);
    const CollidedWith firstContact = tibbit.state.free->collidedWith;
    EXPECT_TRUE(firstContact.by.contains(game.item("wallAway")));
    // The key stays held for all 5000 ms, so a contact time more than 1000 ms old shows that
    // walking on against the wall does not renew the record.
    EXPECT_LT(firstContact.roomTime, game.room().roomTime - 1000);
    game.run(200);
    EXPECT_EQ(tibbit.state.free->collidedWith, firstContact);
}

TEST(Pushing, AWalkerPushesABlockAndBothMoveTogether) {
    TestGame game(roomWith({{"crate", item("pushableBlock", at(1, 3, 0))}}));
    ItemInPlay& tibbit = game.item("tibbit");
    ItemInPlay& crate = game.item("crate");
    game.hold(InputAction::away);
    game.run(3000);
    EXPECT_GT(crate.state.box.y, 48);
    // The crate starts at y 3 * 16 = 48, so any higher value above means it was pushed. Half a
    // unit of slack allows for a small gap between the two boxes.
    EXPECT_NEAR(tibbit.state.box.y + tibbit.state.box.yd, crate.state.box.y, 0.5);
    // The crate stops against nothing here but the room's end: it never leaves the floor.
    EXPECT_EQ(refName(crate, crate.state.free->standingOn), "floor");
}

TEST(Standing, AStanderFollowsItsSupport80msLater) {
    TestGame game(roomWith({{"crate", item("pushableBlock", at(3, 3, 0))}}));
    ItemInPlay& tibbit = game.item("tibbit");
    ItemInPlay& crate = game.item("crate");
    // The crate fills x and y 48 to 64 and is 12 high, so this box rests on its top, 2 units in
    // from each side. The 100 ms of frames then let the engine record the crate as tibbit's
    // support, which the hand-made step below depends on.
    tibbit.state.box = Box{50, 50, 12, 12, 12, 12};
    game.room().spatialIndex.updateItemSpatialIndex(tibbit);
    game.run(100);
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "crate");
    const double tibbitX = tibbit.state.box.x;

    // The crate moves 2 units in a 9 ms sub-step.
    Simulation& sim = game.api().simulation();
    RoomState& room = game.room();
    // The progression and the crate's old box are both taken before setBox moves it: the 2 units
    // between old and new box, spread over 9 ms, give the expected velocity of 2/9.
    const std::int64_t progressionBefore = room.progression;
    sim.scratch.boxesBefore = {{&crate, crate.state.box}};
    setBox(room, crate, movedBox(crate.state.box, {2, 0, 0}));
    passSupportMovementOn(sim, room, 9, progressionBefore);
    ASSERT_EQ(tibbit.state.free->latentMovement.size(), 1u);
    const LatentMovement& entry = tibbit.state.free->latentMovement.front();
    EXPECT_DOUBLE_EQ(entry.startAtRoomTime, room.roomTime + 80);
    EXPECT_DOUBLE_EQ(entry.endAtRoomTime, room.roomTime + 89);
    EXPECT_DOUBLE_EQ(entry.velocity.x, 2.0 / 9);

    // After 70 ms the 80 ms delay is still running, so x must be exactly unchanged. After 170 ms
    // the window from 80 to 89 ms has passed: 9 ms at 2/9 units/ms adds 2, and the spent entry is
    // gone.
    game.run(70);
    EXPECT_EQ(tibbit.state.box.x, tibbitX);
    game.run(100);
    EXPECT_NEAR(tibbit.state.box.x, tibbitX + 2, 1e-9);
    EXPECT_TRUE(tibbit.state.free->latentMovement.empty());
}

TEST(Doorways, AWalkerIsNudgedPastTheFrameAndWalksIntoTheNextRoom) {
    Json roomA = room("A", {{"floor", floorItem(4, 4)},
                            {"doorAway", item("door", at(1, 4), {{"direction", "away"}, {"toRoom", "B"}})},
                            {"tibbit", player("tibbit", at(1, 2, 0))}});
    Json roomB = room("B", {{"floor", floorItem(4, 4)},
                            {"doorTowards", item("door", at(1, 0), {{"direction", "towards"}, {"toRoom", "A"}})}});
    TestGame game(campaignOf({roomA, roomB}));
    ASSERT_EQ(game.item("tibbit").state.box.x, 17);
    game.hold(InputAction::away);
    // Steps of 10 ms end the loop close to the room change, so the checks below still see tibbit
    // walking by itself. The 400 steps cap the wait at 4 seconds.
    for (int frame = 0; frame < 400 && game.room().id == "A"; ++frame) {
        game.run(10);
    }
    game.release(InputAction::away);
    ASSERT_EQ(game.room().id, "B");
    ItemInPlay& tibbit = game.item("tibbit");
    // The frame's near post ends at x 24: tibbit slid sideways around it on the way.
    EXPECT_GE(tibbit.state.box.x, 24);
    // This must stop the test on failure: size() is unsigned, so with fewer than two actions the
    // size() - 2 below would wrap round.
    ASSERT_GE(game.events.actions.size(), 2u);
    EXPECT_EQ(game.events.actions[game.events.actions.size() - 2].type, "gameInPlay/roomExplored");
    EXPECT_EQ(game.events.actions.back().payload, (Json{{"characterName", "tibbit"}, {"roomId", "B"}}));
    EXPECT_EQ(game.events.saves, 1);
    ASSERT_TRUE(game.state().entryOf(CharacterName::tibbit));
    EXPECT_TRUE(playableFields(tibbit)->autoWalk);
    // It walks in by itself until it meets the door's stop marker, just past the portal.
    game.run(1000);
    EXPECT_FALSE(playableFields(tibbit)->autoWalk);
    EXPECT_GT(tibbit.state.box.y, -8);
    EXPECT_EQ(refName(tibbit, tibbit.state.free->standingOn), "floor");
}

TEST(Camera, TwoQuickTapsMakeOneContinuousTurn) {
    GameState state;
    rotateCamera(state, true);
    EXPECT_EQ(state.targetCameraAngle, (Xy{0, -1}));
    ASSERT_TRUE(state.cameraTransition);
    EXPECT_DOUBLE_EQ(state.cameraTransition->durationMs, 600);
    advanceCameraTransition(state, 300);
    // The angle is read before the second tap, because rotateCamera replaces the transition it is
    // computed from.
    const Xy shown = shownCameraAngle(state);
    rotateCamera(state, true);
    EXPECT_EQ(state.targetCameraAngle, (Xy{-1, 0}));
    // The rest of the first turn plus a quarter, at most 600 ms, from the angle shown.
    EXPECT_LT(state.cameraTransition->arc, -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(state.cameraTransition->durationMs, 600);
    EXPECT_EQ(state.cameraTransition->fromAngle, shown);
    // A slope above zero means the second turn starts already moving, so the camera does not halt
    // between the taps.
    EXPECT_GT(state.cameraTransition->startSlope, 0);
    advanceCameraTransition(state, 600);
    EXPECT_FALSE(state.cameraTransition);
}

} // namespace
} // namespace tw::test
