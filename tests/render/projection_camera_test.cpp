// Projection to the screen, quarter angles and the eased game turn.
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tw::render {
namespace {

// Checks the projection from world to screen, the snapping of camera angles to quarters and the
// eased turn between them. Angles are (cosine, sine) pairs, so {1, 0} is the default view and {0,
// 1} a quarter turn anticlockwise. The turn tests drive a GameState in a fixed order: rotateCamera
// sets the target and starts a transition, advanceCameraTransition moves it on by milliseconds,
// and currentCameraAngle reads where it stands.
constexpr double pi = std::numbers::pi;

struct ProjectionCase {
    Xyz point;
    Xy angle;
    Xy screen;
};

TEST(Projection, MapsWorldAxesToScreenDirections) {
    // The expected values follow from turning x and y by the angle, then taking turned y minus
    // turned x across and minus half their sum, minus z, down. For {3, -5, 2} at {0, -1} the
    // turned pair is (-5, -3), which gives 2 across and 4 - 2 = 2 down.
    const ProjectionCase cases[] = {
        {{16, 0, 0}, {1, 0}, {-16, -8}}, // left is up-left
        {{0, 16, 0}, {1, 0}, {16, -8}},  // away is up-right
        {{0, 0, 12}, {1, 0}, {0, -12}},  // up is up
        {{16, 0, 0}, {0, 1}, {16, -8}},  // a quarter turn anticlockwise brings left round to up-right
        {{16, 0, 0}, {-1, 0}, {16, 8}},  {{3, -5, 2}, {0, -1}, {2, 2}},
    };
    for (const ProjectionCase& c : cases) {
        const Xy screen = projectToScreen(c.point, c.angle);
        EXPECT_DOUBLE_EQ(screen.x, c.screen.x) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_DOUBLE_EQ(screen.y, c.screen.y) << c.point.x << "," << c.point.y << "," << c.point.z;
        // The single-axis and in-place forms must agree with the full projection.
        EXPECT_DOUBLE_EQ(projectToScreenX(c.point, c.angle), c.screen.x);
        EXPECT_DOUBLE_EQ(projectToScreenY(c.point, c.angle), c.screen.y);
        Xy into;
        projectToScreenInto(c.point, c.angle, into);
        EXPECT_EQ(into, screen);
    }
}

TEST(Projection, BlocksAndHorizontalExtent) {
    // One block step is 16 x 16 x 12, so the result is 0 across and -16 - 12 = -28 down.
    EXPECT_EQ(projectBlockToScreen({1, 1, 1}), (Xy{0, -28}));
    const HorizontalExtent extent = screenHorizontalExtent({0, 0, 0}, {16, 16, 12});
    EXPECT_DOUBLE_EQ(extent.left, -16);
    EXPECT_DOUBLE_EQ(extent.right, 16);
    // At {0, 1} the horizontal position is x + y, so the box reaches from 0 to 32 + 16 = 48; its
    // height plays no part.
    const HorizontalExtent turned = screenHorizontalExtent({0, 0, 0}, {32, 16, 12}, {0, 1});
    EXPECT_DOUBLE_EQ(turned.left, 0);
    EXPECT_DOUBLE_EQ(turned.right, 48);
}

TEST(CameraAngle, QuarterAngles) {
    // The longer component picks the axis and its sign picks the direction. A zero vector is a tie
    // whose y isn't positive, hence {0, -1}. The near-quarter rows place the limit for "exactly"
    // between 5e-7 and 2e-6.
    const struct {
        Xy angle;
        Xy quarter;
        bool exact;
    } cases[] = {
        {{1, 0}, {1, 0}, true},
        {{0.6, 0.8}, {0, 1}, false},
        {{-0.8, 0.6}, {-1, 0}, false},
        {{std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, false}, // a tie goes to the y axis
        {{std::sqrt(0.5), -std::sqrt(0.5)}, {0, -1}, false},
        {{0, 0}, {0, -1}, false},
        {{1, 5e-7}, {1, 0}, true},
        {{1, 2e-6}, {1, 0}, false},
        {{-1e-7, -1}, {0, -1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cameraQuarterAngle(c.angle), c.quarter) << c.angle.x << "," << c.angle.y;
        EXPECT_EQ(isExactlyQuarter(c.angle), c.exact) << c.angle.x << "," << c.angle.y;
    }
    // Flipping depends on the snapped quarter lying on the y axis; {0.3, -0.95} snaps to {0, -1}
    // and so flips.
    EXPECT_FALSE(spritesFlipped({1, 0}));
    EXPECT_TRUE(spritesFlipped({0, 1}));
    EXPECT_FALSE(spritesFlipped({-1, 0}));
    EXPECT_TRUE(spritesFlipped({0.3, -0.95}));
}

TEST(CameraAngle, EasingStartsWithTheSlopeAndSettles) {
    // Whatever the starting slope, the curve runs from 0 to 1 and ends at rest. That free slope is
    // what lets an interrupted turn carry its speed into the next one.
    for (const double m : {0.0, 0.5, 1.0, 2.5}) {
        EXPECT_DOUBLE_EQ(ease(0, m), 0);
        EXPECT_DOUBLE_EQ(ease(1, m), 1);
        EXPECT_DOUBLE_EQ(easeDerivative(0, m), m);
        EXPECT_DOUBLE_EQ(easeDerivative(1, m), 0);
    }
    EXPECT_DOUBLE_EQ(ease(0.5, 0), 0.5);
}

void expectNear(const Xy& actual, const Xy& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CameraTurn, OneClockwiseTurnEasesToTheNextQuarter) {
    GameState game;
    rotateCamera(game, TurnDirection::clockwise);
    EXPECT_EQ(game.targetCameraAngle, (Xy{0, -1}));
    ASSERT_TRUE(game.cameraTransition);
    // Refers into the optional, so it mustn't be read once the transition has been cleared below.
    const CameraTransition& turn = *game.cameraTransition;
    EXPECT_EQ(turn.fromAngle, (Xy{1, 0}));
    // Clockwise turns have a negative arc.
    EXPECT_DOUBLE_EQ(turn.arc, -pi / 2);
    EXPECT_EQ(turn.progress, 0);
    EXPECT_EQ(turn.durationMs, 600);
    EXPECT_EQ(turn.startSlope, 0);
    expectNear(currentCameraAngle(game), {1, 0});

    // 300 of 600 ms is progress 0.5, which eases to 0.5 and so to half the arc, -pi / 4. The
    // result is true while the turn is still running.
    EXPECT_TRUE(advanceCameraTransition(game, 300));
    expectNear(currentCameraAngle(game), {std::cos(-pi / 4), std::sin(-pi / 4)});
    EXPECT_FALSE(advanceCameraTransition(game, 300));
    EXPECT_FALSE(game.cameraTransition);
    // Exact equality holds because a finished turn yields the stored target, not a cosine and
    // sine.
    EXPECT_EQ(currentCameraAngle(game), (Xy{0, -1}));
    EXPECT_EQ(currentCameraQuarterAngle(game), (Xy{0, -1}));
}

// Radians per millisecond by the chain rule: the arc times the slope of the easing, divided by the
// duration. The transition must exist, since it is dereferenced unchecked.
double angularVelocity(const GameState& game) {
    const CameraTransition& t = *game.cameraTransition;
    return t.arc * easeDerivative(t.progress, t.startSlope) / t.durationMs;
}

TEST(CameraTurn, ASecondPressContinuesWithoutAJumpInAngleOrSpeed) {
    GameState game;
    rotateCamera(game, TurnDirection::clockwise);
    advanceCameraTransition(game, 150);
    const Xy angleBefore = currentCameraAngle(game);
    const double speedBefore = angularVelocity(game);

    // Pressed a quarter of the way through the time, so the new transition has to start from the
    // angle and speed of that moment.
    rotateCamera(game, TurnDirection::clockwise);
    expectNear(currentCameraAngle(game), angleBefore);
    EXPECT_NEAR(angularVelocity(game), speedBefore, 1e-12);
    EXPECT_EQ(game.targetCameraAngle, (Xy{-1, 0}));
    EXPECT_DOUBLE_EQ(game.cameraTransition->durationMs, 600); // more than a quarter still to go: capped

    // The call itself does the work, so the body is empty; it returns false on the step that
    // finishes the turn.
    while (advanceCameraTransition(game, 16)) {
    }
    EXPECT_EQ(currentCameraAngle(game), (Xy{-1, 0}));
}

TEST(CameraTurn, OppositeTurnsAtOnceCancel) {
    GameState game;
    rotateCamera(game, TurnDirection::clockwise);
    rotateCamera(game, TurnDirection::anticlockwise);
    // No time passed between the presses, so there is neither an angle to cover nor a speed to
    // lose.
    EXPECT_FALSE(game.cameraTransition);
    EXPECT_EQ(game.targetCameraAngle, (Xy{1, 0}));
    EXPECT_FALSE(advanceCameraTransition(game, 16));
}

TEST(CameraTurn, TurningBackMidwayTakesAShorterTurn) {
    GameState game;
    rotateCamera(game, TurnDirection::anticlockwise);
    advanceCameraTransition(game, 300);
    rotateCamera(game, TurnDirection::clockwise);
    const CameraTransition& t = *game.cameraTransition;
    // Half-way the camera stands at pi / 4, so going back covers half a quarter and takes half of
    // 600 ms.
    EXPECT_NEAR(t.arc, -pi / 4, 1e-9);
    EXPECT_NEAR(t.durationMs, 300, 1e-9);
    EXPECT_EQ(game.targetCameraAngle, (Xy{1, 0}));
}

} // namespace
} // namespace tw::render
