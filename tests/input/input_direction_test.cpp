// Direction and look vectors per direction mode and relative-to setting, with diagonal grace and the sticks.
#include "engine/input/input_direction.h"
#include "engine/input/input_pressed.h"
#include "engine/input/input_state_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tw {
namespace {

// Component of a diagonal of length 1, about 0.7071, since r * r + r * r = 1.
constexpr double r = std::numbers::sqrt2 / 2;

// Allows for rounding in x and y, but z must be exactly 0 whatever the expected vector says:
// movement and looking stay in the plane. Passing {} as the expected vector means no direction.
void expectNear(const Xyz& actual, const Xyz& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_EQ(actual.z, 0) << what;
}

// One input vector and what the mode should make of it, with no tracker, history or rotation
// involved.
struct ModeCase {
    InputDirectionMode mode;
    Xyz in;
    Xyz out;
};

// Calls the shaping step directly, which allows inputs that are awkward to produce with keys, such
// as exact ties and vectors longer than 1.
TEST(DirectionModeTest, ShapesTheSummedVector) {
    // The two angles lie on either side of the 13 degree snapping limit. At length 0.8, 10 degrees
    // gives about (0.788, 0.139), which becomes (0.8, 0), while 20 degrees gives about (0.752,
    // 0.274), which stays as it is.
    const double at10 = 10 * std::numbers::pi / 180;
    const double at20 = 20 * std::numbers::pi / 180;
    // The four-way ties follow the sign of y: with y positive the x axis wins, so (-1, 1) gives
    // (-1, 0), and with y negative the y axis wins, so (1, -1) gives (0, -1). Four-way and
    // eight-way drop the input's strength and return length 1, as (2, 0.1) becoming (1, 0) shows.
    // A tiny vector such as (0.00005, -0.00005) counts as none.
    const ModeCase cases[] = {
        // 4-way, including the tie rule on exact diagonals.
        {InputDirectionMode::fourWay, {0, 0, 0}, {0, 0, 0}},
        {InputDirectionMode::fourWay, {0.00005, -0.00005, 0}, {0, 0, 0}},
        {InputDirectionMode::fourWay, {1, 1, 0}, {1, 0, 0}},
        {InputDirectionMode::fourWay, {-1, 1, 0}, {-1, 0, 0}},
        {InputDirectionMode::fourWay, {1, -1, 0}, {0, -1, 0}},
        {InputDirectionMode::fourWay, {-1, -1, 0}, {0, -1, 0}},
        {InputDirectionMode::fourWay, {0.2, 0.9, 0}, {0, 1, 0}},
        {InputDirectionMode::fourWay, {-0.9, 0.2, 0}, {-1, 0, 0}},
        // 8-way: nearest of eight unit directions, diagonals of length 1.
        {InputDirectionMode::eightWay, {0, 0, 0}, {0, 0, 0}},
        {InputDirectionMode::eightWay, {2, 0.1, 0}, {1, 0, 0}},
        {InputDirectionMode::eightWay, {0.5, 0.4, 0}, {r, r, 0}},
        {InputDirectionMode::eightWay, {-0.3, 0.3, 0}, {-r, r, 0}},
        {InputDirectionMode::eightWay, {-1, -0.1, 0}, {-1, 0, 0}},
        {InputDirectionMode::eightWay, {0.1, -1, 0}, {0, -1, 0}},
        {InputDirectionMode::eightWay, {1, -1, 0}, {r, -r, 0}},
        // Analogue: within 13 degrees of an axis snaps to it keeping the length; farther is kept.
        {InputDirectionMode::analogue, {0, 0, 0}, {0, 0, 0}},
        {InputDirectionMode::analogue, {0.8 * std::cos(at10), 0.8 * std::sin(at10), 0}, {0.8, 0, 0}},
        {InputDirectionMode::analogue, {-0.5 * std::sin(at10), -0.5 * std::cos(at10), 0}, {0, -0.5, 0}},
        {InputDirectionMode::analogue,
         {0.8 * std::cos(at20), 0.8 * std::sin(at20), 0},
         {0.8 * std::cos(at20), 0.8 * std::sin(at20), 0}},
    };
    for (const ModeCase& c : cases) {
        expectNear(applyDirectionMode(c.mode, c.in), c.out,
                   std::string(inputDirectionModeName(c.mode)) + " of (" + std::to_string(c.in.x) + ", " +
                       std::to_string(c.in.y) + ")");
    }
}

// Step k of the hat has the value -1 + 2k / 7, so k = 0 is up, k = 2 is right and k = 7, the value
// 1, is up-left. One step further, at about 1.286, the hat is at rest, and values off the scale on
// either side count as rest too. The result is in stick terms, with up as negative y and right as
// positive x, both opposite in sign to the direction vector.
TEST(HatDecodingTest, EightStepsFromUpClockwiseAndRestAboveOne) {
    EXPECT_EQ(decodeHat(-1), (Xy{0, -1}));
    EXPECT_EQ(decodeHat(-1 + 2.0 / 7), (Xy{1, -1}));
    EXPECT_EQ(decodeHat(-1 + 4.0 / 7), (Xy{1, 0}));
    EXPECT_EQ(decodeHat(1), (Xy{-1, -1}));
    EXPECT_EQ(decodeHat(1 + 2.0 / 7), (Xy{0, 0})) << "at rest";
    EXPECT_EQ(decodeHat(3.28), (Xy{0, 0}));
    EXPECT_EQ(decodeHat(-1.5), (Xy{0, 0}));
}

/// A tracker driven frame by frame at 100 frames per second, so 10 ms apart is one frame apart.
class DirectionTest : public ::testing::Test {
protected:
    static constexpr double frameMs = 10;

    // Starts from fresh settings, so whatever an earlier call changed is reset, and the keys in
    // these tests are those of the default assignment. Leaving out the second argument gives
    // mixed: keys relative to the world, sticks to the screen.
    void setMode(InputDirectionMode mode, DirectionsRelativeTo relativeTo = DirectionsRelativeTo::mixed) {
        InputSettings settings;
        settings.directionMode = mode;
        settings.directionsRelativeTo = relativeTo;
        tracker.setSettings(settings);
    }
    // The counter is raised after use, so the first sample is at 0 ms. Input changes made between
    // two calls become visible with the next sample.
    void frame() { tracker.sample(frameMs * frames++); }
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    void down(const char* key) { tracker.raw().keys.keyDown(key, false); }
    void up(const char* key) { tracker.raw().keys.keyUp(key, false); }
    // Refers to the tracker's own vector; a caller that wants to compare frames has to copy it.
    const Xyz& direction() const { return tracker.directionVector(); }
    // Replaces the whole list of controllers with a single one, so deflections from an earlier
    // call are gone, and the new ones last until the next call or until the list is cleared. The
    // values are raw axes: pushing up is negative y. The 17 buttons are all up.
    void stick(double x, double y, double xLook = 0, double yLook = 0) {
        tracker.raw().gamepads = {GamepadState{std::vector<bool>(17), {x, y, xLook, yLook}}};
    }

    InputStateTracker tracker;
    // Sample counter that supplies the time. It has to be reset together with the tracker, as the
    // relative-to test does, to start again from 0 ms with no history.
    int frames = 0;
};

// Fingers rarely press or release two keys in the same frame, so the single frame with one key
// down must not show up as a straight step.
TEST_F(DirectionTest, EightWayDiagonalPressedOrReleasedTenMillisecondsApartNeverGoesStraight) {
    setMode(InputDirectionMode::eightWay, DirectionsRelativeTo::world);
    // Up and right: positive x is left and positive y is away, so right gives the negative x.
    const Xyz diagonal{-r, r, 0};
    std::vector<Xyz> seen;
    // Stores a copy of the direction after each sample, so the index in seen equals the frame
    // number.
    auto record = [&](int count) {
        for (int i = 0; i < count; ++i) {
            frame();
            seen.push_back(direction());
        }
    };
    // Resulting frames: 0 to 2 nothing held, 3 up alone, 4 to 13 both, 14 up alone again, 15 to 19
    // nothing held.
    record(3);
    down("ArrowUp");
    record(1);
    down("ArrowRight");
    record(10);
    up("ArrowRight");
    record(1);
    up("ArrowUp");
    record(5);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Frames 3 and 14 are the critical ones, as up is held alone there. Standing still or the
        // full diagonal are the two accepted answers; (0, 1) would fail.
        const bool still = std::abs(seen[i].x) < 1e-9 && std::abs(seen[i].y) < 1e-9;
        const bool diagonalNow = std::abs(seen[i].x - diagonal.x) < 1e-9 && std::abs(seen[i].y - diagonal.y) < 1e-9;
        EXPECT_TRUE(still || diagonalNow) << "frame " << i << ": (" << seen[i].x << ", " << seen[i].y << ")";
    }
    expectNear(seen[5], diagonal, "both held");
    // No key is down in this frame, yet the diagonal is still reported: the release is delayed in
    // the same way as the press.
    expectNear(seen[15], diagonal, "right let go 10 ms before up");
    expectNear(seen.back(), {}, "both up");
}

// The price of the diagonal grace: a single direction acts with a delay.
TEST_F(DirectionTest, EightWayLoneDirectionCountsOnceAloneForTheWholeWindow) {
    setMode(InputDirectionMode::eightWay, DirectionsRelativeTo::world);
    run(3);
    down("ArrowLeft");
    // Stays -1 if the direction never appears within ten frames, which then fails the check below.
    // The key is first sampled at 30 ms. At i = 4, 70 ms, the window reaches back to 25 ms and its
    // extra older snapshot is the empty one from 20 ms. At i = 5 that snapshot is the one from 30
    // ms, the first with the key down.
    int straightFrom = -1;
    for (int i = 0; i < 10 && straightFrom < 0; ++i) {
        frame();
        if (direction().x > 0.5) {
            straightFrom = i;
        }
    }
    // Sampled at 10 ms steps the window holds 45 ms plus one older snapshot, which must not be empty.
    EXPECT_GT(straightFrom, 3);
    expectNear(direction(), {1, 0, 0}, "left once alone long enough");
}

struct RelativeCase {
    DirectionsRelativeTo relativeTo;
    bool stick;
    Xyz expected;
};

TEST_F(DirectionTest, RelativeToRotatesDigitalAndStickInputAsTheSettingSays) {
    // "away" on the keys, or the stick pushed up: world +y, or turned by -45 degrees into screen terms.
    const RelativeCase cases[] = {
        {DirectionsRelativeTo::world, false, {0, 1, 0}},  {DirectionsRelativeTo::world, true, {0, 0.8, 0}},
        {DirectionsRelativeTo::screen, false, {r, r, 0}}, {DirectionsRelativeTo::screen, true, {0.8 * r, 0.8 * r, 0}},
        {DirectionsRelativeTo::mixed, false, {0, 1, 0}},  {DirectionsRelativeTo::mixed, true, {0.8 * r, 0.8 * r, 0}},
    };
    // Each case gets a new tracker and a clock starting at 0, so no history from the previous case
    // can blend into the result.
    for (const RelativeCase& c : cases) {
        tracker = InputStateTracker{};
        frames = 0;
        setMode(InputDirectionMode::analogue, c.relativeTo);
        if (c.stick) {
            // Raw up is negative y. Turned by -45 degrees, (0, 0.8) becomes (0.8 * r, 0.8 * r),
            // about (0.566, 0.566), so the strength survives the turn.
            stick(0, -0.8);
        } else {
            down("ArrowUp");
        }
        // Eight frames span 70 ms, more than the 45 ms history, so the result no longer depends on
        // the moment of the press.
        run(8);
        expectNear(direction(), c.expected,
                   std::string(directionsRelativeToName(c.relativeTo)) + (c.stick ? " stick" : " keys"));
    }
}

TEST_F(DirectionTest, AnalogueStickSnapsWithinThirteenDegreesAndIgnoresSmallDeflections) {
    setMode(InputDirectionMode::analogue, DirectionsRelativeTo::world);
    const double at10 = 10 * std::numbers::pi / 180;
    stick(0.6 * std::sin(at10), -0.6 * std::cos(at10));
    run(2);
    expectNear(direction(), {0, 0.6, 0}, "10 degrees off up: straight away at the stick's strength");

    // Both small deflections must give exactly nothing, not a weak movement. The limit itself is
    // excluded: a length of 0.2 is still ignored.
    stick(0.15, -0.1);
    run(2);
    expectNear(direction(), {}, "deflection of length 0.18");

    stick(-0.2, 0);
    run(2);
    expectNear(direction(), {}, "deflection of exactly 0.2");
}

// Decided by the order of the presses and not by the tie rule: left and up together sum to (1, 1),
// for which the tie rule would choose left.
TEST_F(DirectionTest, FourWayLastTappedDirectionWinsAndReleaseFallsBack) {
    setMode(InputDirectionMode::fourWay);
    run(2);
    down("ArrowLeft");
    run(2);
    expectNear(direction(), {1, 0, 0}, "left");
    down("ArrowUp");
    run(2);
    expectNear(direction(), {0, 1, 0}, "up tapped while left held");
    run(5);
    expectNear(direction(), {0, 1, 0}, "both held: up stays");
    // Left was never let go, so it takes over again without a new tap.
    up("ArrowUp");
    run(2);
    expectNear(direction(), {1, 0, 0}, "up released: back to left");
    up("ArrowLeft");
    run(2);
    expectNear(direction(), {}, "nothing held");
}

// A touch joystick has no order of presses, so an exact diagonal can only be settled by the tie
// rule.
TEST_F(DirectionTest, FourWayTouchJoystickDiagonalFollowsTheTieRule) {
    setMode(InputDirectionMode::fourWay);
    tracker.hudInputState().directionVector = {1, 1, 0};
    run(2);
    expectNear(direction(), {1, 0, 0}, "(1, 1) gives left");
    tracker.hudInputState().directionVector = {-1, -1, 0};
    frame();
    expectNear(direction(), {0, -1, 0}, "(-1, -1) gives towards");
}

// Three sources each contribute a full left, which sums to (3, 0) before the clamp. The stick's
// raw -1 on x counts as +1, since left is positive in the direction vector.
TEST_F(DirectionTest, VectorsNeverExceedLengthOne) {
    setMode(InputDirectionMode::analogue, DirectionsRelativeTo::world);
    down("ArrowLeft");
    stick(-1, 0);
    tracker.hudInputState().directionVector = {1, 0, 0};
    run(8);
    expectNear(direction(), {1, 0, 0}, "keys, stick and touch joystick summed, then clamped");
}

TEST_F(DirectionTest, LookShiftTurnsMovementIntoLooking) {
    setMode(InputDirectionMode::eightWay);
    down("C");
    down("ArrowRight");
    stick(0, -1);
    run(8);
    expectNear(direction(), {}, "the character stands still");
    expectNear(tracker.lookVector(), {-r, r, 0}, "the right key and the stick's up look around");
    // The right arrow stays down while look shift and the controller go away, so the same key that
    // was looking around now moves the character. Running eight frames lets the earlier snapshots
    // leave the history.
    up("C");
    tracker.raw().gamepads.clear();
    run(8);
    expectNear(tracker.lookVector(), {}, "no look input");
    expectNear(direction(), {-1, 0, 0}, "moving again");
}

TEST_F(DirectionTest, LookActionsAndTheLookStickMakeTheLookVector) {
    down("I");
    run(2);
    expectNear(tracker.lookVector(), {0, 1, 0}, "lookUp looks away");
    up("I");
    // Raw right is positive and comes out as negative x. The strength of 0.5 is kept, not raised
    // to 1.
    stick(0, 0, 0.5, 0);
    run(2);
    expectNear(tracker.lookVector(), {-0.5, 0, 0}, "look stick right");
}

TEST_F(DirectionTest, HatAtRestPressesNothingAndAPushedHatPressesItsDirection) {
    InputSettings settings;
    // Adds axis 4 as a hat on top of the default assignment. Axes 0 to 3 remain sticks and are
    // kept at 0, so a press can only come from the hat.
    settings.assignment.radialAxes.xy = {4};
    settings.directionsRelativeTo = DirectionsRelativeTo::world;
    tracker.setSettings(settings);
    // The rest value lies outside -1 to 1, so a hat that was read like a stick axis would look
    // fully deflected. The controller has no buttons at all, which must be harmless as well.
    tracker.raw().gamepads = {GamepadState{{}, {0, 0, 0, 0, 1 + 2.0 / 7}}};
    run(8);
    for (InputAction action : movementActions) {
        EXPECT_EQ(tracker.currentActionPress(action), ActionPress::released) << inputActionName(action);
    }
    // -1 + 4 / 7 is step 2, right. After eight frames the press is no longer new, hence hold and
    // not tap.
    tracker.raw().gamepads[0]->axes[4] = -1 + 4.0 / 7;
    run(8);
    EXPECT_EQ(tracker.currentActionPress(InputAction::right), ActionPress::hold);
    expectNear(direction(), {-1, 0, 0}, "hat right");
}

} // namespace
} // namespace tw
