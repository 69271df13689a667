// The geometric helpers, speeds and frame timing the movement rests on.
#include "engine/box_geometry.h"
#include "engine/frame_timing.h"
#include "engine/physics_constants.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SeparationVector, VerticalUnlessHorizontalOverlapIsUnderHalfTheVertical) {
    // Overlaps of 3 in x, 10 in y and 5 in z: 5 * 0.5 = 2.5 < 3, so z wins.
    const Box a{0, 0, 0, 10, 20, 10};
    EXPECT_EQ(separationVector(a, Box{7, -10, 5, 10, 20, 10}), (Xyz{0, 0, -5}));
    // With 2 units of overlap in x, x wins.
    EXPECT_EQ(separationVector(a, Box{8, -10, 5, 10, 20, 10}), (Xyz{-2, 0, 0}));
}

TEST(ExitVector, ShortestWayOutAlongTheDirection) {
    const Box a{0, 0, 0, 10, 10, 10};
    const Box b{8, 0, 0, 10, 10, 10};
    // Backwards along -x is 2 units; forwards would be 18.
    const Xyz exit = exitVectorAlong(a, b, {-1, 0, 0});
    EXPECT_DOUBLE_EQ(exit.x, -2);
    EXPECT_EQ(exitVectorAlong(a, Box{20, 0, 0, 1, 1, 1}, {-1, 0, 0}), Xyz{});
    EXPECT_EQ(exitVectorAlong(a, b, {0, 0, 0}), Xyz{});
}

TEST(Speeds, FollowTheSpeedFactors) {
    EXPECT_DOUBLE_EQ(*groundSpeed(ItemType::tibbit), 0.03);
    EXPECT_DOUBLE_EQ(*airSpeed(ItemType::tibbit), 0.025);
    EXPECT_DOUBLE_EQ(*groundSpeed(ItemType::wendle), 0.05);
    EXPECT_DOUBLE_EQ(*airSpeed(ItemType::wendle), 0.05);
    EXPECT_NEAR(*groundSpeed(ItemType::monster, MonsterKind::dalek), 0.038284, 1e-6);
    EXPECT_DOUBLE_EQ(*groundSpeed(ItemType::monster, MonsterKind::elephantHead), 0.01);
    EXPECT_FALSE(groundSpeed(ItemType::tibbitWendle));
    EXPECT_NEAR(jumpVelocity(JumpKey::tibbit), 0.1124, 1e-9);
    EXPECT_NEAR(jumpVelocity(JumpKey::tibbitOnSpring), 0.1364, 1e-9);
    EXPECT_NEAR(jumpVelocity(JumpKey::wendle), 0.076, 1e-9);
    EXPECT_NEAR(jumpVelocity(JumpKey::wendleOnSpring), 0.1, 1e-9);
}

TEST(FrameTiming, DeltaAndSubSteps) {
    const double atDefault = speedCoefficient(1.2, {});
    EXPECT_DOUBLE_EQ(frameDelta(250, atDefault), 120);
    EXPECT_EQ(subStepCount(120), 14);
    EXPECT_EQ(subStepCount(frameDelta(16.67, atDefault)), 3);
    EXPECT_EQ(subStepCount(100), 11);
    EXPECT_EQ(subStepCount(0), 1);
    EXPECT_EQ(speedCoefficient(1.2, {true, false, std::nullopt}), 0);
    // The death menu slows the game in proportion to the animation left, and stops it under 72 ms.
    EXPECT_DOUBLE_EQ(speedCoefficient(1, {true, true, 720}), 0.2);
    EXPECT_DOUBLE_EQ(speedCoefficient(1, {true, true, 360}), 0.1);
    EXPECT_EQ(speedCoefficient(1, {true, true, 71}), 0);
}

} // namespace
} // namespace tw
