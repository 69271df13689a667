// When monsters and moving platforms wake, whom monsters chase, doughnut hits and toasters under monsters.
#include "engine/monsters/chase_target.h"
#include "engine/vector_math.h"
#include "monster_fixture.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::test {
namespace {

/// A dalek that would walk straight on from block (5, 5) once awake.
std::shared_ptr<const Campaign> sleeperRoom(std::string_view activated, Json extra = Json::object()) {
    Json items = {{"m", monster("dalek", "forwards", activated, at(5, 5))}};
    // Merged last, so an extra entry called "m" would replace the dalek. monsterRoom then adds
    // floor, walls and, unless a character is named, tibbit.
    items.update(extra);
    return monsterRoom(items);
}

TEST(Activation, EachModeWakesOnlyAsItSays) {
    struct Case {
        std::string_view activated;
        // Offset of tibbit's corner from the monster's, in units of which 16 make a block.
        double dx;
        double dy;
        bool awake;
    };
    // Nearness is judged on each axis by itself and the limit of 48 is exclusive. The offset (47,
    // -47) wakes the monster although it is about 66 away in a straight line, while (48, 0) and
    // (0, -48) do not.
    const Case cases[] = {
        {"on", 60, 0, true},
        {"off", 20, 0, false},
        {"while-player-near", 20, 0, false},
        {"after-player-near", 60, 0, false},
        {"after-player-near", 47, -47, true},
        {"after-player-near", 48, 0, false},
        {"after-player-near", 0, -48, false},
        {"on-stand", 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.activated) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        TestGame game(sleeperRoom(c.activated));
        ItemInPlay& m = game.item("m");
        placeAt(game, game.item("tibbit"), m.state.box.x + c.dx, m.state.box.y + c.dy);
        // Two frames are enough to wake and start walking, but too short for the monster to change
        // its distance to tibbit by more than about one unit.
        game.run(20);
        EXPECT_EQ(monsterState(m).activated, c.awake);
        EXPECT_EQ(monsterState(m).everActivated, c.awake);
        EXPECT_EQ(isZero(walking(m)), !c.awake);
    }
}

TEST(Activation, AfterPlayerNearStaysOffOnceSwitchedOff) {
    TestGame game(sleeperRoom("after-player-near"));
    ItemInPlay& m = game.item("m");
    ItemInPlay& tibbit = game.item("tibbit");
    // tibbit starts at (17, 17) and the monster near (82, 82). That is 65 on both axes, outside
    // the range of 48.
    game.run(100);
    EXPECT_FALSE(monsterState(m).activated);
    placeAt(game, tibbit, m.state.box.x + 30, m.state.box.y);
    game.run(20);
    ASSERT_TRUE(monsterState(m).activated);
    // A switch turns it off; tibbit goes away and comes back.
    mergeItemStateJson(m, {{"activated", false}});
    placeAt(game, tibbit, 17, 17);
    game.run(100);
    placeAt(game, tibbit, m.state.box.x + 30, m.state.box.y);
    // Ten times as long as the run that woke it the first time, with tibbit at the same offset.
    // everActivated stays set while activated is off, and so tells this monster from one that has
    // never woken.
    game.run(200);
    EXPECT_FALSE(monsterState(m).activated);
    EXPECT_TRUE(monsterState(m).everActivated);
    EXPECT_EQ(walking(m), Xyz{});
}

TEST(Activation, AnOnStandPlatformStartsWhenAPlayableStandsOnItAndCarriesIt) {
    const Json platform = item("movingPlatform", at(3, 3),
                               {{"activated", "on-stand"}, {"movement", "back-forth"}, {"startDirection", "left"}});
    // The control: with tibbit at its usual place nobody stands on the platform, so it has to stay
    // off.
    TestGame alone(monsterRoom({{"p", platform}}));
    alone.run(300);
    EXPECT_FALSE(statePart<MovingPlatformState>(alone.item("p"))->activated);

    // Naming tibbit here suppresses the default one and starts it a block above the floor, right
    // on the platform.
    TestGame ridden(monsterRoom({{"p", platform}, {"tibbit", player("tibbit", at(3, 3, 1))}}));
    ItemInPlay& p = ridden.item("p");
    ItemInPlay& tibbit = ridden.item("tibbit");
    const double platformStart = p.state.box.x;
    const double tibbitStart = tibbit.state.box.x;
    ridden.run(20);
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "p");
    EXPECT_TRUE(statePart<MovingPlatformState>(p)->activated);
    ridden.run(500);
    // "left" is +x, and 500 ms at 0.03 make 15 units. The limits of 13 and 10 leave room for
    // starting up and for a rider that lags a little.
    EXPECT_GT(p.state.box.x - platformStart, 13);
    EXPECT_GT(tibbit.state.box.x - tibbitStart, 10) << "the rider follows its support";
    EXPECT_EQ(refName(tibbit, tibbit.state.free->standingOn), "p");
}

TEST(Activation, AMonsterWakingOnAToasterSwitchesItOffInTheSameSubStep) {
    // The "turn-to-player" rule keeps the monster from walking, so it cannot leave the toaster
    // once it wakes.
    TestGame game(monsterRoom({{"toaster", item("deadlyBlock", at(5, 5), {{"style", "toaster"}})},
                               {"m", monster("dalek", "turn-to-player", "after-player-near", at(5, 5, 1))}}));
    ItemInPlay& m = game.item("m");
    ItemInPlay& toaster = game.item("toaster");
    game.run(100);
    ASSERT_EQ(refName(m, m.state.free->standingOn), "toaster");
    EXPECT_FALSE(statePart<DeadlyBlockState>(toaster)->disabled);
    placeAt(game, game.item("tibbit"), m.state.box.x + 30, m.state.box.y);
    // One sub-step.
    game.run(5, 5);
    EXPECT_TRUE(monsterState(m).activated);
    EXPECT_TRUE(statePart<DeadlyBlockState>(toaster)->disabled);
}

TEST(ChaseTarget, TheNearerCharacterLeavingOutTheDyingAndTheRecentlyRevived) {
    // chooseTarget is called directly and no frame runs in this test, so the game times stand
    // still and the limits below can be hit to the millisecond.
    TestGame game(monsterRoom({{"tibbit", player("tibbit", at(1, 1))}, {"wendle", player("wendle", at(7, 1))}}));
    ItemInPlay& tibbit = game.item("tibbit");
    ItemInPlay& wendle = game.item("wendle");
    const RoomState& room = game.room();
    // tibbit's corner is at (17, 17), wendle's at (113, 17).
    EXPECT_EQ(chooseTarget(Box{30, 60, 0, 12, 12, 12}, room), &tibbit);
    EXPECT_EQ(chooseTarget(Box{100, 60, 0, 12, 12, 12}, room), &wendle);
    // From x 65 both corners are 48 away, at 17 and 113, so distance cannot decide.
    EXPECT_EQ(chooseTarget(Box{65, 60, 0, 12, 12, 12}, room), &wendle) << "wendle wins a tie";

    playableFields(tibbit)->action = CharacterAction::death;
    EXPECT_EQ(chooseTarget(Box{30, 60, 0, 12, 12, 12}, room), &wendle);
    playableFields(tibbit)->action = CharacterAction::idle;
    // Protection covers 1499 ms after a death but no longer 1500. The action is set back to idle
    // first, so that only the time of death can rule tibbit out.
    tibbitState(tibbit)->lastDiedAt = tibbitState(tibbit)->gameTime - 1499;
    EXPECT_EQ(chooseTarget(Box{30, 60, 0, 12, 12, 12}, room), &wendle);
    tibbitState(tibbit)->lastDiedAt = tibbitState(tibbit)->gameTime - 1500;
    EXPECT_EQ(chooseTarget(Box{30, 60, 0, 12, 12, 12}, room), &tibbit);
    // Now each is ruled out for a different reason, tibbit dying and wendle just revived, and the
    // result is null, which callers must expect.
    wendleState(wendle)->lastDiedAt = wendleState(wendle)->gameTime;
    playableFields(tibbit)->action = CharacterAction::death;
    EXPECT_EQ(chooseTarget(Box{30, 60, 0, 12, 12, 12}, room), nullptr);
}

TEST(ChaseTarget, TheJoinedCharacterIsTheOnlyTargetWhileItIsInTheRoom) {
    TestGame game(monsterRoom(Json::object()));
    auto joined = newItemInPlay("tibbitWendle", ItemType::tibbitWendle, Box{140, 140, 0, 12, 12, 24});
    // Taken before the move below, because ownership goes to the room and the local pointer is
    // empty afterwards.
    ItemInPlay& joinedItem = *joined;
    addItemToRoom(game.room(), std::move(joined));
    // 13 units from tibbit and over 100 from the joined character on both axes, so choosing by
    // distance would give tibbit.
    const Box nextToTibbit{30, 17, 0, 12, 12, 12};
    EXPECT_EQ(chooseTarget(nextToTibbit, game.room()), &joinedItem);
    tibbitState(joinedItem)->lastDiedAt = tibbitState(joinedItem)->gameTime;
    // A protected joined character does not hand the role to tibbit, who is still in the room:
    // there is simply no target.
    EXPECT_EQ(chooseTarget(nextToTibbit, game.room()), nullptr);
}

TEST(ChaseTarget, WithTibbitDyingAndWendleRevivedNobodyIsWokenOrChased) {
    // Both characters start within 48 of the sleeper on each axis, so only their states keep it
    // from waking.
    TestGame game(monsterRoom({{"tibbit", player("tibbit", at(1, 1))},
                               {"wendle", player("wendle", at(3, 1))},
                               {"sleeper", monster("dalek", "forwards", "after-player-near", at(2, 3))},
                               {"chaser", monster("dalek", "towards-analogue", "on", at(3, 2))}}));
    ItemInPlay& sleeper = game.item("sleeper");
    ItemInPlay& chaser = game.item("chaser");
    playableFields(game.item("tibbit"))->action = CharacterAction::death;
    ItemInPlay& wendle = game.item("wendle");
    wendleState(wendle)->lastDiedAt = wendleState(wendle)->gameTime;
    // Stops short of the 1500 ms of protection; the 600 ms that follow carry the time past it.
    game.run(1000);
    EXPECT_FALSE(monsterState(sleeper).activated);
    EXPECT_EQ(walking(chaser), Xyz{});
    // wendle's protection runs out after 1500 ms of its own time.
    game.run(600);
    EXPECT_TRUE(monsterState(sleeper).activated);
    EXPECT_NE(walking(chaser), Xyz{});
}

ItemInPlay* firedDoughnut(RoomState& room) {
    const auto found = std::find_if(room.items.begin(), room.items.end(),
                                    [](const auto& item) { return item->type == ItemType::firedDoughnut; });
    // Null when no doughnut is in flight. Otherwise the room keeps ownership, and the pointer is
    // good only until the doughnut is removed.
    return found == room.items.end() ? nullptr : found->get();
}

TEST(DoughnutHit, AMonsterStopsToLickItOffButTheEmperorsGuardianKeepsComing) {
    const std::pair<std::string_view, bool> cases[] = {{"cyberman", true}, {"emperorsGuardian", false}};
    for (const auto& [which, distracted] : cases) {
        SCOPED_TRACE(which);
        // It walks "towards" tibbit, who faces away and fires at it.
        TestGame game(
            monsterRoom({{"m", monster(which, "forwards", "on", at(1, 6), {{"startDirection", "towards"}})}}));
        ItemInPlay& m = game.item("m");
        ItemInPlay& tibbit = game.item("tibbit");
        // Hooter, doughnut and facing must all be set before the tap, since firing depends on
        // them. Facing "away" points along +y, to where the monster comes from.
        tibbitState(tibbit)->hasHooter = true;
        tibbitState(tibbit)->doughnuts = 1;
        playableFields(tibbit)->facing = directionVector(Direction::away);
        game.tap(InputAction::fire);
        ASSERT_NE(firedDoughnut(game.room()), nullptr);
        ASSERT_FALSE(monsterState(m).busyLickingDoughnutsOffFace);
        game.run(900);
        // The field is optional and may never be set on a monster that ignores the hit, so absent
        // counts as not distracted.
        EXPECT_EQ(monsterState(m).busyLickingDoughnutsOffFace.value_or(false), distracted);
        // Noted after the hit, so the next 200 ms show whether it still advances. The guardian
        // would cover over 7 units in that time, the cyberman none.
        const double y = m.state.box.y;
        game.run(200);
        EXPECT_EQ(monsterState(m).activated, true) << "a distracted monster still kills";
        EXPECT_EQ(isZero(walking(m)), distracted);
        EXPECT_EQ(m.state.box.y == y, distracted);
    }
}

} // namespace
} // namespace tw::test
