// Mechanisms that move things: lifts, conveyors, sliding items and the joystick that steers charles.
#include "engine/mechanics/lift.h"
#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "mechanics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tw::test {
namespace {

// Runs lifts, conveyors, sliding balls and a joystick in small rooms and checks where things end
// up and which velocity they carry. A test places its items, holds or releases input, lets the
// game run until the motion has settled, then reads the box and the velocity kind that belongs to
// the mechanism. References to items stay in use across runs, so each read sees the current state.
// Lift limits are given in blocks of 12 units, so a top of 20 means z 240.
Json liftAt(Json position, double bottom, double top) {
    return item("lift", std::move(position), {{"bottom", bottom}, {"top", top}});
}

TEST(Lifts, TravelBetweenTheirLimitsWithATrapezoidSpeedProfile) {
    TestGame game(mechanismRoom({{"lift", liftAt(at(4, 4), 0, 20)}}));
    ItemInPlay& lift = game.item("lift");
    double lowest = 1e9;
    double highest = -1e9;
    double fastest = 0;
    // Starts above any speed the lift reaches, so a lift that never gets past z 239 leaves it at 1
    // and fails the last check.
    double speedAtTop = 1;
    // 20 s of room time. Even at top speed one 240-unit trip takes 240 / 0.0612, about 3.9 s, and
    // braking makes it longer.
    for (int frame = 0; frame < 2000; ++frame) {
        game.run(10);
        const double z = lift.state.box.z;
        const double speed = std::abs(lift.state.vels.get(VelocityKind::lift).z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        fastest = std::max(fastest, speed);
        if (z > 239) {
            speedAtTop = std::min(speedAtTop, speed);
        }
    }
    // Top speed 0.0612 cruising, braking to 0.001 at the ends; turning takes the 0.001 / a = 38 ms it needs
    // to reverse 0.001 units/ms, which carries the lift a few hundredths past each end.
    EXPECT_DOUBLE_EQ(fastest, liftTopSpeed);
    EXPECT_NEAR(highest, 240, 0.03);
    EXPECT_NEAR(lowest, 0, 0.03);
    EXPECT_LE(speedAtTop, 0.01);
}

TEST(Lifts, ALiftWithEqualLimitsStaysStill) {
    TestGame game(mechanismRoom({{"lift", liftAt(at(4, 4, 1), 1, 1)}}));
    ItemInPlay& lift = game.item("lift");
    game.run(1000);
    // One block up is z 12, which is where the lift starts and also both of its limits.
    EXPECT_EQ(lift.state.box.z, 12);
    EXPECT_EQ(lift.state.vels.get(VelocityKind::lift).z, 0);
}

TEST(Lifts, ARiderStaysOnTheLiftBothWays) {
    // wendle, who falls fast enough to keep up with the lift (tibbit glides at 0.024 units/ms at most).
    TestGame game(mechanismRoom({{"lift", liftAt(at(6, 1), 0, 10)}, {"wendle", player("wendle", at(6, 1, 1))}}));
    ItemInPlay& lift = game.item("lift");
    ItemInPlay& wendle = game.item("wendle");
    // Set once the lift has turned; without it the test could pass on the upward trip alone.
    bool wentDown = false;
    for (int frame = 0; frame < 1200; ++frame) {
        game.run(10);
        wentDown = wentDown || statePart<LiftState>(lift)->direction == LiftDirection::down;
        // The gap between wendle's feet and the lift's top may be about one frame of travel at top
        // speed: 0.0612 x 10 = 0.612. The assertion ends the test at the first frame that breaks
        // this.
        ASSERT_NEAR(wendle.state.box.z, lift.state.box.z + lift.state.box.zd, 0.6) << "at frame " << frame;
    }
    EXPECT_TRUE(wentDown);
    EXPECT_EQ(refName(wendle, wendle.state.free->standingOn), "lift");
}

TEST(Lifts, LimitsThatAreNotNumbersFail) {
    TestGame game(mechanismRoom({{"lift", liftAt(at(4, 4), 0, 2)}}));
    ItemInPlay& lift = game.item("lift");
    statePart<LiftState>(lift)->top = std::nan("");
    // The tick is built by hand and passed straight to the behaviour, so the exception can be
    // caught here without running a whole frame.
    const ItemTick tick{lift, game.room(), game.api().simulation(), 5};
    try {
        liftBehaviour(tick);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "velocity is NaN");
    }
}

struct ConveyorCase {
    const char* name;
    bool asWendle;
    // Empty leaves the rider standing idle.
    std::optional<InputAction> walk;
    // A multiple of the belt's base speed of 0.025 units/ms.
    double speed;
    /// Along y; the belt carries towards -y.
    double expectedSpeed;
};

class Conveyors : public testing::TestWithParam<ConveyorCase> {};

TEST_P(Conveyors, CarryWhatStandsOnThemAndWendleHoldsAgainstASpeedOneBelt) {
    const ConveyorCase& c = GetParam();
    const Json belt = item("conveyor", at(3, 0), {{"direction", "towards"}, {"speed", c.speed}, {"times", {{"y", 8}}}});
    TestGame game(mechanismRoom({{"belt", belt}}), c.asWendle ? asWendle() : GameStartOptions{});
    ItemInPlay& rider = game.item(c.asWendle ? "wendle" : "tibbit");
    // The belt covers x 48..64 and 128 units of y with its top at z 12, so the rider starts on it.
    // The fastest case moves 0.05 x 850 = 42.5 units in the whole test, from y 60 to about 17, and
    // so stays on the belt.
    placeAt(game, rider, {50, 60, 12});
    game.run(50);
    ASSERT_EQ(refName(rider, rider.state.free->standingOn), "belt");
    if (c.walk) {
        game.hold(*c.walk);
    }
    // Lets the walking speed build up first, so that the 300 ms measured afterwards are at
    // constant speed.
    game.run(500);
    const double before = rider.state.box.y;
    game.run(300);
    EXPECT_NEAR((rider.state.box.y - before) / 300, c.expectedSpeed, 1e-9);
}

// tibbit's walk simply adds to the belt: 0.03 - 0.025 = 0.005. wendle's does not shift by one
// fixed amount: against speed 1 he goes from -0.025 to 0, against speed 3 from -0.075 to -0.025.
INSTANTIATE_TEST_SUITE_P(ByCharacter, Conveyors,
                         testing::Values(ConveyorCase{"tibbitIdle", false, std::nullopt, 1, -0.025},
                                         ConveyorCase{"tibbitAgainst", false, InputAction::away, 1, 0.005},
                                         // 0.03 + 0.025 is over tibbit's speed cap of 1.5 x 0.03.
                                         ConveyorCase{"tibbitAlong", false, InputAction::towards, 1, -0.045},
                                         ConveyorCase{"wendleAgainst", true, InputAction::away, 1, 0},
                                         ConveyorCase{"wendleIdleOnFastBelt", true, std::nullopt, 2, -0.05},
                                         ConveyorCase{"wendleAgainstFastBelt", true, InputAction::away, 3, -0.025}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conveyors, ADisabledBeltCarriesNothing) {
    const Json belt = item("conveyor", at(3, 0), {{"direction", "towards"}, {"times", {{"y", 8}}}});
    TestGame game(mechanismRoom({{"belt", belt}}));
    ItemInPlay& tibbit = game.item("tibbit");
    placeAt(game, tibbit, {50, 60, 12});
    statePart<ConveyorState>(game.item("belt"))->disabled = true;
    game.run(500);
    EXPECT_EQ(tibbit.state.box.y, 60);
    // A zero velocity shows that the belt gives no push at all, rather than one that something
    // else cancels.
    EXPECT_EQ(tibbit.state.vels.get(VelocityKind::movingFloor), (Xyz{}));
}

TEST(Sliding, AHeadOnPushSendsABallSlidingUntilItHitsSomething) {
    TestGame game(
        mechanismRoom({{"ball", item("ball", at(1, 2))}, {"stop", item("block", at(1, 7), {{"style", "organic"}})}}));
    ItemInPlay& ball = game.item("ball");
    game.hold(InputAction::away);
    game.run(400);
    game.release(InputAction::away);
    // Read straight after the release with no frame in between, so this is the speed the push
    // itself gave the ball.
    EXPECT_NEAR(ball.state.vels.get(VelocityKind::sliding).y, 0.0625, 1e-12);
    EXPECT_EQ(ball.state.vels.get(VelocityKind::sliding).x, 0);
    // At 0.0625 units/ms the ball could cover 125 units in this time, more than the way to the
    // block at y 112.
    game.run(2000);
    EXPECT_EQ(ball.state.vels.get(VelocityKind::sliding), (Xyz{}));
    // The ball rests with its far face against the block's near face, without a gap or an overlap.
    EXPECT_NEAR(ball.state.box.y + ball.state.box.yd, game.item("stop").state.box.y, 1e-6);
}

TEST(Sliding, AGlancingTouchDoesNotStartASlide) {
    TestGame game(mechanismRoom({{"ball", item("ball", at(2, 1))}}));
    ItemInPlay& tibbit = game.item("tibbit");
    ItemInPlay& ball = game.item("ball");
    // tibbit walks away past the ball, its side overlapping the ball's by less than one step (0.15) goes
    // into it: the overlap is mostly across the path.
    placeAt(game, tibbit, {ball.state.box.x - tibbit.state.box.xd + 0.05, ball.state.box.y - 13, 0});
    game.hold(InputAction::away);
    // At 0.03 units/ms tibbit covers up to 18 units, more than the 13 between the two corners, so
    // the two do meet.
    game.run(600);
    EXPECT_EQ(ball.state.vels.get(VelocityKind::sliding).y, 0);
}

TEST(Joystick, PushingItSteersEveryActiveCharlesThatWay) {
    TestGame game(mechanismRoom({{"stick", item("joystick", at(1, 3))},
                                 {"charles", item("charles", at(5, 2))},
                                 {"asleep", item("charles", at(5, 5), {{"activated", false}})}}));
    ItemInPlay& charles = game.item("charles");
    ItemInPlay& asleep = game.item("asleep");
    const double startY = charles.state.box.y;
    game.hold(InputAction::away);
    game.run(1500);
    EXPECT_EQ(statePart<JoystickState>(game.item("stick"))->lastPushDirection, (Xyz{0, 1, 0}));
    EXPECT_GT(charles.state.box.y, startY + 10);
    // Steering away moves charles along y only, so x keeps its starting value of 82.
    EXPECT_EQ(charles.state.box.x, 5 * 16 + 2);
    EXPECT_GT(statePart<CharlesState>(charles)->facing.y, 0);
    // Still at its starting y, although it stands in the same column that charles is moving along.
    EXPECT_EQ(asleep.state.box.y, 5 * 16 + 2);
}

} // namespace
} // namespace tw::test
