// Monster movement rules through whole frames of a walled room: speeds by kind, the path rules and how
// they turn on contact, random patrols, and the chasers.
#include "engine/vector_math.h"
#include "monster_fixture.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

namespace tw::test {
namespace {

// For values that should match up to rounding. Positions in contact with a block are compared more
// strictly, since the movement ends exactly at its face.
constexpr double tolerance = 1e-9;

// A failure is reported at these lines and not at the caller's, so tests that loop over cases set
// a SCOPED_TRACE to show which one failed.
void expectNear(const Xyz& actual, const Xyz& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MonsterSpeed, EachKindWalksAtItsGroundSpeed) {
    const std::pair<std::string_view, double> cases[] = {
        {"cyberman", 0.03},
        {"turtle", 0.03},
        {"dalek", 0.0382842712474619},
        {"emperorsGuardian", 0.0382842712474619},
        {"bubbleRobot", 0.0341421356237310},
        {"homingBot", 0.05},
        {"elephantHead", 0.01},
    };
    for (const auto& [which, speed] : cases) {
        SCOPED_TRACE(which);
        TestGame game(monsterRoom({{"m", monster(which, "forwards", "on", at(5, 5))}}));
        ItemInPlay& m = game.item("m");
        // Lets the monster settle and start walking, so the distance measured next is covered at
        // full speed throughout.
        game.run(100);
        const double before = m.state.box.y;
        game.run(200);
        // Every kind here faces "towards" at the start.
        expectNear(walking(m), {0, -speed, 0});
        // Positions within 1e-4 of a whole number snap to it.
        EXPECT_NEAR(before - m.state.box.y, speed * 200, 1e-3);
    }
}

TEST(MonsterSpeed, AMovingPlatformTravelsAtThePlatformSpeed) {
    TestGame game(
        monsterRoom({{"p", item("movingPlatform", at(5, 5),
                                {{"activated", "on"}, {"movement", "back-forth"}, {"startDirection", "left"}})}}));
    game.run(100);
    expectNear(walking(game.item("p")), {0.03, 0, 0});
}

/// A cyberman walking left (+x) from block 5 into a block at block 7.
std::shared_ptr<const Campaign> pathRoom(std::string_view movement) {
    // The monster is 12 wide and starts at x 82, so its leading face is at 94. The block's face is
    // at 112, which leaves the 18 units that the tests count on.
    return monsterRoom({{"blockLeft", block(at(7, 5))},
                        {"m", monster("cyberman", movement, "on", at(5, 5), {{"startDirection", "left"}})}});
}

TEST(PathRules, EachTurnsItsOwnWayOnItsFirstContact) {
    // The velocity expected after contact, starting from +x. Clockwise turns to +y ("away"),
    // anticlockwise to -y ("towards").
    const std::pair<std::string_view, Xyz> cases[] = {
        {"back-forth", {-0.03, 0, 0}},
        {"clockwise", {0, 0.03, 0}},
        {"anticlockwise", {0, -0.03, 0}},
        {"forwards", {0.03, 0, 0}},
    };
    for (const auto& [movement, after] : cases) {
        SCOPED_TRACE(movement);
        TestGame game(pathRoom(movement));
        ItemInPlay& m = game.item("m");
        game.run(100);
        expectNear(walking(m), {0.03, 0, 0});
        // The gap of 18 units closes after 600 ms.
        game.run(700);
        expectNear(walking(m), after);
        expectNear(monsterState(m).facing, unit(after));
        // A turn starts the pressing time afresh; "forwards" never turns.
        EXPECT_EQ(monsterState(m).durationOfTouch.has_value(), movement != "forwards");
    }
    TestGame forwards(pathRoom("forwards"));
    forwards.run(1500);
    EXPECT_DOUBLE_EQ(forwards.item("m").state.box.x + 12, 112) << "it keeps pressing against the block";
}

TEST(PathRules, BackForthPressesForAMomentBeforeEveryTurnAfterTheFirst) {
    // The blocks leave the corner free to move between x 64 and 100. From 82 it takes 600 ms to
    // the first contact and another 1200 back to the second, so the 2500 ms of the loop cover both
    // and the pressing time.
    TestGame game(
        monsterRoom({{"blockLeft", block(at(7, 5))},
                     {"blockRight", block(at(3, 5))},
                     {"m", monster("cyberman", "back-forth", "on", at(5, 5), {{"startDirection", "left"}})}}));
    ItemInPlay& m = game.item("m");
    // Negative means not seen yet; room time never is.
    double arrivedRight = -1;
    double turnedAt = -1;
    for (int frame = 0; frame < 250 && turnedAt < 0; ++frame) {
        game.run(10);
        // Exact comparison works because the block at 3 ends at x 64 and contact puts the monster
        // precisely there.
        if (arrivedRight < 0 && m.state.box.x == 64) {
            arrivedRight = game.room().roomTime;
        }
        if (arrivedRight >= 0 && walking(m).x > 0) {
            turnedAt = game.room().roomTime;
        }
    }
    ASSERT_GE(arrivedRight, 0) << "it bounced off the first block and reached the second";
    ASSERT_GE(turnedAt, 0);
    // The first turn comes at once, but this one only after 150 ms of pressing. Both moments are
    // read at the end of a 10 ms frame, so the difference may be off by a frame or two.
    EXPECT_GE(turnedAt - arrivedRight, 150 - 10);
    EXPECT_LE(turnedAt - arrivedRight, 150 + 20);
}

/// The rule's directions as vectors.
std::vector<Xyz> directionsOf(std::initializer_list<Direction> directions) {
    std::vector<Xyz> vectors;
    for (Direction direction : directions) {
        vectors.push_back(directionVector(direction));
    }
    return vectors;
}

bool isAmong(const Xyz& v, const std::vector<Xyz>& vectors) {
    // Compares by distance, not equality, because a unit vector worked out from a velocity may
    // differ from the table's in its last digits.
    return std::any_of(vectors.begin(), vectors.end(), [&](const Xyz& w) { return length(v - w) < 1e-9; });
}

TEST(PatrolRules, WalkOnlyInTheirDirectionsAndReplayIdentically) {
    using enum Direction;
    const std::vector<Xyz> diagonal = directionsOf({awayRight, towardsRight, towardsLeft, awayLeft});
    const std::vector<Xyz> xy4 = directionsOf({away, towards, left, right});
    const std::vector<Xyz> xy8 =
        directionsOf({away, towards, left, right, awayRight, towardsRight, towardsLeft, awayLeft});
    // The pairs hold references to the vectors above, which therefore have to outlive this table.
    const std::pair<std::string_view, const std::vector<Xyz>&> cases[] = {
        {"patrol-randomly-diagonal", diagonal},
        {"patrol-randomly-xy8", xy8},
        {"patrol-randomly-xy4", xy4},
        {"patrol-randomly-xy4-and-reverse", xy4},
    };
    const double speed = 0.0382842712474619;
    for (const auto& [movement, directions] : cases) {
        SCOPED_TRACE(movement);
        const auto campaign = monsterRoom({{"m", monster("dalek", movement, "on", at(5, 5))}});
        TestGame game(campaign);
        // A second game from the same campaign gets the same calls in step with the first. Random
        // choices must come out alike in both, or the boxes soon part and the exact comparison
        // fails.
        TestGame replay(campaign);
        // Both need the shield, as one death would make the games differ. It lasts a minute and
        // the patrol ten seconds.
        shieldTibbit(game);
        shieldTibbit(replay);
        ItemInPlay& m = game.item("m");
        std::vector<Xyz> seen;
        for (int frame = 0; frame < 1000; ++frame) {
            game.run(10);
            replay.run(10);
            ASSERT_EQ(m.state.box, replay.item("m").state.box) << "frame " << frame;
            // A standing monster would fail here as well, so this also demands that the patrol
            // never pauses between two directions.
            ASSERT_TRUE(isAmong(unit(walking(m)), directions)) << "frame " << frame;
            ASSERT_NEAR(length(walking(m)), speed, 1e-9);
            ASSERT_TRUE(isAmong(monsterState(m).facing, directions));
            // Collects the distinct headings. Without the count at the end, a monster that kept to
            // its first direction would pass all the checks in the loop.
            if (!isAmong(unit(walking(m)), seen)) {
                seen.push_back(unit(walking(m)));
            }
        }
        EXPECT_GE(seen.size(), 3u) << "ten seconds of patrol take several directions";
    }
}

TEST(PatrolRules, TheXy4RulesTurnAsideOnContact) {
    const double speed = 0.0382842712474619;
    for (std::string_view movement : {"patrol-randomly-xy4", "patrol-randomly-xy4-and-reverse"}) {
        SCOPED_TRACE(movement);
        TestGame game(monsterRoom({{"blockLeft", block(at(7, 5))}, {"m", monster("dalek", movement, "on", at(6, 5))}}));
        ItemInPlay& m = game.item("m");
        // One step first, so that the patrol has made its opening choice. Set earlier, the heading
        // below could be overwritten by it.
        game.run(5, 5);
        // Head it for the block two units away.
        m.state.vels.set(VelocityKind::walking, {speed, 0, 0});
        statePart<MonsterState>(m)->facing = {1, 0, 0};
        // Two units at this speed take about 52 ms, or eleven steps. The limit of 40 only keeps a
        // monster that never turns from looping for ever.
        for (int step = 0; step < 40 && walking(m).x > 0; ++step) {
            game.run(5, 5);
        }
        EXPECT_DOUBLE_EQ(m.state.box.x + 12, 112);
        EXPECT_EQ(walking(m).x, 0);
        // The new direction is across the old one, to either side, as the choice is random: hence
        // the absolute value.
        EXPECT_NEAR(std::abs(walking(m).y), speed, 1e-12);
        const Xyz facing = monsterState(m).facing;
        // Under the "and-reverse" rule the monster may face opposite to the way it walks. Under
        // the plain rule facing and walking must agree.
        EXPECT_TRUE(facing == unit(walking(m)) ||
                    (movement != "patrol-randomly-xy4" && facing == unit(walking(m)) * -1));
    }
}

TEST(TrippedOnAxis, ChargesALinedUpPlayableAndStopsAtTheFirstObstacle) {
    TestGame game(monsterRoom(
        {{"block", block(at(4, 1))}, {"m", monster("homingBot", "towards-tripped-on-axis-xy4", "on", at(8, 1))}}));
    ItemInPlay& m = game.item("m");
    game.run(10);
    // tibbit's corner is at y 17, the monster's at 18: lined up on y, so it charges along x.
    expectNear(walking(m), {-0.05, 0, 0});
    // tibbit steps out of line; the charge goes on regardless.
    game.hold(InputAction::away);
    game.run(600);
    game.release(InputAction::away);
    // Checks the premise: tibbit really has left the monster's line, so a charge that goes on is
    // not still being aimed.
    ASSERT_GT(game.item("tibbit").state.box.y - 18, 8);
    expectNear(walking(m), {-0.05, 0, 0});
    game.run(900);
    // The block at 4 ends at x 80. From 130 the charge covers those 50 units in 1000 ms, well
    // inside the 1510 played so far.
    EXPECT_DOUBLE_EQ(m.state.box.x, 80) << "stopped against the block";
    EXPECT_EQ(walking(m), Xyz{});
    // Half a second more shows that it stays stopped and does not keep pushing or start a new
    // charge.
    game.run(500);
    EXPECT_DOUBLE_EQ(m.state.box.x, 80);
    EXPECT_EQ(walking(m), Xyz{});
}

TEST(TrippedOnAxis, LinedUpOnXItChargesAlongYAndOtherwiseKeepsStill) {
    TestGame column(monsterRoom({{"m", monster("homingBot", "towards-tripped-on-axis-xy4", "on", at(1, 8))}}));
    column.run(10);
    expectNear(walking(column.item("m")), {0, -0.05, 0});
    // At (5, 5) the gap to tibbit is 65 on both axes, so neither is lined up and nothing trips the
    // charge.
    TestGame apart(monsterRoom({{"m", monster("homingBot", "towards-tripped-on-axis-xy4", "on", at(5, 5))}}));
    apart.run(300);
    EXPECT_EQ(walking(apart.item("m")), Xyz{});
}

TEST(ShortestAxis, ClosesTheSmallerGapFirstThenComesAlongTheOther) {
    TestGame game(monsterRoom({{"m", monster("dalek", "towards-on-shortest-axis-xy4", "on", at(6, 4))}}));
    ItemInPlay& m = game.item("m");
    const double speed = 0.0382842712474619;
    // The gap to tibbit is (-81, -49): y first.
    game.run(300);
    expectNear(walking(m), {0, -speed, 0});
    // 45 units of y close in under 1.2 s; within 4 of lined up it turns to x.
    game.run(1300);
    expectNear(walking(m), {-speed, 0, 0});
    EXPECT_LE(std::abs(m.state.box.y - 17), 4);
}

TEST(ShortestAxis, ChangesDirectionAtMostEvery150ms) {
    TestGame game(monsterRoom({{"m", monster("dalek", "towards-on-shortest-axis-xy4", "on", at(6, 1))}}));
    ItemInPlay& m = game.item("m");
    const double speed = 0.0382842712474619;
    game.run(10);
    // Lined up on y with tibbit: it turned from its starting "towards" to walk along -x.
    expectNear(walking(m), {-speed, 0, 0});
    const double turnedAt = monsterState(m).timeOfLastDirectionChange;
    // Shows that the turn was recorded, since the waiting time below is counted from this value.
    EXPECT_GT(turnedAt, 0);
    // tibbit moves to the other side of the monster: turning about waits out the 150 ms.
    placeAt(game, game.item("tibbit"), m.state.box.x + 50, 18);
    // Stepping 5 ms at a time checks the old direction right up to the end of the wait. One longer
    // run would only show that the turn came at some point.
    while (game.room().roomTime < turnedAt + 150) {
        expectNear(walking(m), {-speed, 0, 0});
        game.run(5, 5);
    }
    game.run(10);
    expectNear(walking(m), {speed, 0, 0});
    EXPECT_GE(monsterState(m).timeOfLastDirectionChange, turnedAt + 150);
}

TEST(TurnToPlayer, FacesTheQuarterTheTargetIsInAndNeverWalks) {
    // The longer axis of the offset decides: (40, 30) counts as left because 40 exceeds 30, and
    // (-30, 40) as away.
    const std::tuple<double, double, Direction> cases[] = {
        {0, 48, Direction::away},   {0, -48, Direction::towards}, {48, 0, Direction::left},
        {-48, 0, Direction::right}, {40, 30, Direction::left},    {-30, 40, Direction::away},
    };
    for (const auto& [dx, dy, expected] : cases) {
        SCOPED_TRACE(directionName(expected));
        TestGame game(monsterRoom({{"m", monster("elephantHead", "turn-to-player", "on", at(5, 5))}}));
        ItemInPlay& m = game.item("m");
        const Box start = m.state.box;
        placeAt(game, game.item("tibbit"), start.x + dx, start.y + dy);
        game.run(100);
        expectNear(monsterState(m).facing, directionVector(expected));
        EXPECT_EQ(walking(m), Xyz{});
        // The box is compared whole, so even a slight drift while turning would fail.
        EXPECT_EQ(m.state.box, start);
    }
}

TEST(Analogue, HomesInWithinThreeBlocksEasingAtBothEnds) {
    // This rule's full speed is the dalek's ground speed times (1 + √2) / 2, about 0.0462.
    const double full = 0.0382842712474619 * (1 + std::numbers::sqrt2) / 2;
    // Target offset along x (the Manhattan distance of the centres) and the expected share of full speed.
    const std::pair<double, double> cases[] = {{60, 0}, {48, 0}, {44, 0.5}, {20, 1}, {-20, -1}};
    for (const auto& [dx, share] : cases) {
        SCOPED_TRACE(dx);
        TestGame game(monsterRoom({{"m", monster("dalek", "towards-analogue", "on", at(5, 5))}}));
        ItemInPlay& m = game.item("m");
        placeAt(game, game.item("tibbit"), m.state.box.x + dx, m.state.box.y);
        // A single step, so the velocity still belongs to the distance just set. With more steps
        // the monster would close in and the share would change.
        game.run(5, 5);
        expectNear(walking(m), {full * share, 0, 0});
    }
}

TEST(Analogue, StandsStillUnderATargetOnTopOfIt) {
    TestGame game(monsterRoom({{"m", monster("dalek", "towards-analogue", "on", at(5, 5))}}));
    ItemInPlay& m = game.item("m");
    ItemInPlay& tibbit = game.item("tibbit");
    // tibbit is about to rest on a dalek that is awake; the shield keeps the contact from killing
    // it before the check.
    shieldTibbit(game);
    tibbit.state.box = Box{m.state.box.x + 1, m.state.box.y, 12, 12, 12, 12};
    // The box was written directly, height included, so the index has to be told. Otherwise
    // searches would still find tibbit at its old place.
    game.room().spatialIndex.updateItemSpatialIndex(tibbit);
    game.run(100);
    // Makes sure that tibbit did come to rest on the monster, as standing still would prove little
    // if it had slid off.
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "m");
    EXPECT_EQ(walking(m), Xyz{});
}

TEST(Analogue, FleesOnceTheFourGuardedPlanetsAreFree) {
    const auto campaign =
        monsterRoom({{"m", monster("dalek", "towards-analogue-unless-planet-crowns", "on", at(5, 5))}});
    GameStartOptions liberated;
    for (Planet planet : {Planet::sandmere, Planet::inkdeep, Planet::penitentiary, Planet::safari}) {
        liberated.progress.planetsLiberated[static_cast<std::size_t>(planet)] = true;
    }
    // Copied after the loop and then robbed of one planet, so the two option sets differ in that
    // alone. This shows that three of the four are not enough.
    GameStartOptions threeOfFour = liberated;
    threeOfFour.progress.planetsLiberated[static_cast<std::size_t>(Planet::safari)] = false;
    const double full = 0.0382842712474619 * (1 + std::numbers::sqrt2) / 2;
    const std::pair<const GameStartOptions&, double> cases[] = {{threeOfFour, full}, {liberated, -full}};
    for (const auto& [options, velocity] : cases) {
        TestGame game(campaign, options);
        ItemInPlay& m = game.item("m");
        // An offset of 20 lies where the pull is at full strength, so the two cases differ only in
        // sign.
        placeAt(game, game.item("tibbit"), m.state.box.x + 20, m.state.box.y);
        game.run(5, 5);
        expectNear(walking(m), {velocity, 0, 0});
        // Facing follows the walk, not the target: when fleeing, the monster turns its back on
        // tibbit.
        expectNear(monsterState(m).facing, {velocity > 0 ? 1.0 : -1.0, 0, 0});
    }
}

} // namespace
} // namespace tw::test
