// Item screen positions, near-corner offsets, the surface-item rules and the warped transition surfaces.
#include "render/draw_order/item_positions.h"
#include "render/draw_order/projection.h"
#include "render/draw_order/transition_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::render {
namespace {

// Checks where items land on the screen and how their drawn surfaces move while the camera turns.
// The position tests compare rounding, near-corner offsets, surface rules and wall fading with
// values worked out by hand. The transition tests cut a box's texture into faces at a quarter
// angle, place their vertices at a chosen angle and compare the outcome with the plain projection.
// Placed vertices form one flat list in face order, which the tests walk with a running start
// index.
TEST(ItemPositions, RoundedToTheDevicePixelExceptSurfacesMidTurn) {
    const Xyz position{0.3, 0, 0}; // projects to (-0.3, -0.15)
    // Four device pixels per unit give steps of 0.25: -0.3 * 4 = -1.2 rounds to -1 and -0.15 * 4 =
    // -0.6 also rounds to -1, so both become -0.25.
    EXPECT_EQ(itemScreenPosition(position, {1, 0}, false, 4, false), (Xy{-0.25, -0.25}));
    // Being a surface makes no difference while the angle is a quarter.
    EXPECT_EQ(itemScreenPosition(position, {1, 0}, true, 4, false), (Xy{-0.25, -0.25}));
    // The last flag rounds to whole units instead, which takes both coordinates to zero.
    EXPECT_EQ(itemScreenPosition(position, {1, 0}, false, 4, true), (Xy{-0.0, -0.0}));
    const Xy midTurn{std::cos(0.3), std::sin(0.3)};
    // Exact equality is meant: a surface in mid-turn gets the projection with no rounding at all.
    EXPECT_EQ(itemScreenPosition(position, midTurn, true, 4, false), projectToScreen(position, midTurn));
    const Xy rounded = itemScreenPosition(position, midTurn, false, 4, false);
    EXPECT_DOUBLE_EQ(rounded.x * 4, std::round(rounded.x * 4));
}

TEST(ItemPositions, NearCornerOffsetFollowsTheReversedAxes) {
    // The box is divided by its repeat counts: 48 / 3 = 16 along x, the other sides unchanged.
    const Xyz tile = tileSize({0, 0, 0, 48, 16, 12}, {3, 1, 1});
    EXPECT_EQ(tile, (Xyz{16, 16, 12}));
    EXPECT_EQ(nearCornerOffset(tile, {1, 0}), (Xy{0, 0}));
    // Half a turn reverses x and y, so the near corner is the tile's (16, 16, 0), which projects
    // to (0, 16).
    EXPECT_EQ(nearCornerOffset(tile, {-1, 0}), (Xy{0, 16}));
    // Here y alone is reversed, so the offset is the projection of the tile's y side.
    EXPECT_EQ(nearCornerOffset(tile, {0, 1}), projectToScreen({0, 16, 0}, {0, 1}));

    GameState game;
    EXPECT_EQ(currentNearCornerOffset(tile, game), (Xy{0, 0}));
    game.targetCameraAngle = {-1, 0};
    game.cameraTransition = CameraTransition{{1, 0}, 3.14159, 0.5, 600, 0};
    // Half-way through the half turn the offset is midway between (0, 0) and (0, 16).
    EXPECT_EQ(currentNearCornerOffset(tile, game), (Xy{0, 8}));
}

TEST(ItemPositions, SurfaceItemsAndNearCornerAnchors) {
    const struct {
        const char* type;
        const char* variant;
        bool surface;
    } cases[] = {
        {"wall", "", true},
        {"block", "organic", true},
        {"block", "tower", false},
        {"portableBlock", "cube", true},
        {"portableBlock", "drum", false},
        {"slidingBlock", "puck", false},
        {"slidingBlock", "book", true},
        {"pickup", "scroll", true},
        {"pickup", "hooter", false},
        {"lightBeam", "", true},
        {"monster", "dalek", false},
        {"spring", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSurfaceItem(c.type, c.variant), c.surface) << c.type << " " << c.variant;
    }
    EXPECT_FALSE(hasNearCornerOffset("floor"));
    EXPECT_FALSE(hasNearCornerOffset("floatingText"));
    EXPECT_TRUE(hasNearCornerOffset("block"));
}

TEST(ItemPositions, WallsFadeAsTheyTurnEdgeOn) {
    EXPECT_DOUBLE_EQ(wallTurnAlpha({1, 0}, Axis::x), 1);
    // At 45 degrees a wall along x is edge-on, so it vanishes, while one along y is at its widest
    // and stays fully opaque.
    EXPECT_NEAR(wallTurnAlpha({std::sqrt(0.5), std::sqrt(0.5)}, Axis::x), 0, 1e-12);
    EXPECT_DOUBLE_EQ(wallTurnAlpha({std::sqrt(0.5), std::sqrt(0.5)}, Axis::y), 1);
    const Xy a{std::cos(0.5), std::sin(0.5)};
    // Between the extremes alpha follows |x - y| of the angle: 0.878 - 0.479 = 0.398, divided by
    // 0.909, is about 0.438. At {1, 0} the same quotient would exceed 1, so the result is capped.
    EXPECT_NEAR(wallTurnAlpha(a, Axis::x), std::abs(a.x - a.y) / 0.9090389553, 1e-9);
}

// Shoelace formula over `count` points starting at `first`. The modulo joins the last point to the
// first, and the absolute value makes the winding direction irrelevant.
double polygonArea(const std::vector<Xy>& points, std::size_t first, std::size_t count) {
    double twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Xy& p = points[first + i];
        const Xy& q = points[first + (i + 1) % count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

TEST(TransitionSurface, FacesPartitionTheTextureAndReplaceItAtTheQuarter) {
    const Box cube{0, 0, 0, 16, 16, 12};
    for (const Xy& quarter : {Xy{1, 0}, Xy{0, 1}, Xy{-1, 0}, Xy{0, -1}}) {
        const ScreenRect rect = boxScreenRect(cube, quarter);
        // Larger than the box's own rectangle by 2 on the left, 3 above, 3 on the right and 1
        // below, so the faces must cover the margins as well.
        const ScreenRect texture{rect.x - 2, rect.y - 3, rect.width + 5, rect.height + 4};
        const auto faces = buildTransitionSurface(cube, quarter, texture);
        ASSERT_EQ(faces.size(), 3u);
        std::vector<Xy> placed;
        placeTransitionSurface(faces, quarter, placed);
        double area = 0;
        std::size_t first = 0;
        for (const SurfaceFace& face : faces) {
            for (std::size_t i = 0; i < face.polygon.size(); ++i) {
                // At the quarter angle every vertex goes back where it was cut from the texture.
                const SurfaceVertex& v = face.polygon[i];
                EXPECT_NEAR(placed[first + i].x, texture.x + v.u * texture.width, 1e-9);
                EXPECT_NEAR(placed[first + i].y, texture.y + v.v * texture.height, 1e-9);
            }
            area += polygonArea(placed, first, face.polygon.size());
            first += face.polygon.size();
        }
        // A gap between the faces would make the sum fall short and an overlap would make it too
        // large.
        EXPECT_NEAR(area, texture.width * texture.height, 1e-6) << quarter.x << "," << quarter.y;
        EXPECT_EQ(transitionSurfaceIndices(faces).size() % 3, 0u);
    }
}

TEST(TransitionSurface, FollowsTheAngleFromTheSharedCorner) {
    const Box slab{0, 0, 0, 32, 16, 0};
    const auto faces = buildTransitionSurface(slab, {1, 0}, boxScreenRect(slab, {1, 0}));
    ASSERT_EQ(faces.size(), 1u); // no height: only the top face, the whole texture
    EXPECT_EQ(faces[0].polygon.size(), 4u);
    const Xy angle{std::cos(0.4), std::sin(0.4)};
    std::vector<Xy> placed;
    placeTransitionSurface(faces, angle, placed);
    // The map is affine on the slab's plane: the texture's centre, the slab's centre at the quarter angle,
    // lands on the slab's centre at the new angle.
    Xy mean;
    // Dividing by 4 relies on the four vertices asserted above.
    for (const Xy& p : placed) {
        mean.x += p.x / 4;
        mean.y += p.y / 4;
    }
    const Xy centre = projectToScreen({16, 8, 0}, angle);
    EXPECT_NEAR(mean.x, centre.x, 1e-9);
    EXPECT_NEAR(mean.y, centre.y, 1e-9);
    // The quad is split as a fan from its first vertex.
    EXPECT_EQ(transitionSurfaceIndices(faces), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

} // namespace
} // namespace tw::render
