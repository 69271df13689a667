// Scene tree bookkeeping without a GPU: children, masks, transforms, bounds and animation on the frame clock.
#include "render/gfx/scene.h"
#include "render/gfx/tree_dump.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

namespace tw::gfx {
namespace {

// Ownership and masking are separate links here: root owns both nodes, while a only points at b as
// its mask. Taking b out of the tree leaves it alive in the returned pointer, and the mask link is
// cut when b is destroyed.
TEST(SceneTree, ChildrenCanBeTakenOutAndMasksForgetDestroyedNodes) {
    Node root("root");
    Node* a = root.add(std::make_unique<Node>("a"));
    Node* b = root.add(std::make_unique<Node>("b"));
    EXPECT_EQ(a->parent(), &root);
    a->setInverseMask(b);
    EXPECT_TRUE(b->isMask());
    EXPECT_EQ(a->mask(), b);

    std::unique_ptr<Node> taken = root.removeChild(b);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(root.children().size(), 1u);
    // Destroying the detached node is what clears the mask of a, so a node can't keep a mask
    // pointer to a node that is gone.
    taken.reset();
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(root.removeChild(b), nullptr);
}

// A point has the pivot taken off, then is scaled, rotated and moved by the position, first for
// the child and then for the parent. Here (1, 1) is the child's pivot, so it lands on the child's
// position (1, 0), which the parent doubles to (2, 0) and moves to (12, 20).
TEST(SceneTree, TransformsComposePositionRotationScaleAndPivot) {
    Node parent;
    parent.position = {10, 20};
    parent.scale = {2, 2};
    Node* child = parent.add(std::make_unique<Node>());
    child->position = {1, 0};
    child->pivot = {1, 1};
    child->rotation = std::numbers::pi / 2;
    const Vec2 p = child->worldTransform().apply({1, 1});
    EXPECT_NEAR(p.x, 12, 1e-12);
    EXPECT_NEAR(p.y, 20, 1e-12);
    // One unit right of the pivot turns by 90 degrees into (0, 1), gives (1, 1) with the child's
    // position, then (2, 2) doubled and (12, 22) in the world.
    const Vec2 q = child->worldTransform().apply({2, 1});
    EXPECT_NEAR(q.x, 12, 1e-12);
    EXPECT_NEAR(q.y, 22, 1e-12);
}

TEST(SceneTree, NodesWithoutTexturesHaveNoBounds) {
    Node root;
    EXPECT_FALSE(drawingBounds(root));
    // The frame has a real size of 8 by 4, so the missing bounds can only come from the null
    // texture.
    auto frame = TextureFrame{nullptr, {0, 0, 8, 4}};
    root.add(std::make_unique<Sprite>(frame));
    // Without a texture a sprite or mesh draws nothing.
    EXPECT_FALSE(drawingBounds(root));
    Mesh* mesh = root.add(std::make_unique<Mesh>());
    // A whole triangle with area, again so that the lack of a texture is the only reason for empty
    // bounds.
    mesh->vertices = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}};
    mesh->indices = {0, 1, 2};
    EXPECT_FALSE(drawingBounds(root));
}

TEST(PixelBounds, FarOrBrokenCoordinatesClampSoWidthsFitAnInt) {
    struct Case {
        double v;
        int floor;
        int ceil;
    };
    // Ordinary values round as usual, huge and infinite ones stop at 2^24 (16777216) either way,
    // and NaN becomes 0. The widest span is therefore 2^25, far below the largest int.
    const std::vector<Case> cases{{-2.5, -3, -2},
                                  {7, 7, 7},
                                  {-1e300, -16777216, -16777216},
                                  {1e300, 16777216, 16777216},
                                  {-std::numeric_limits<double>::infinity(), -16777216, -16777216},
                                  {std::numeric_limits<double>::quiet_NaN(), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(floorPixel(c.v), c.floor) << c.v;
        EXPECT_EQ(ceilPixel(c.v), c.ceil) << c.v;
    }
    // A layer from one end of the world to the other still has a width an int holds.
    EXPECT_EQ(ceilPixel(1e300) - floorPixel(-1e300), 33554432);
}

// Each frame's x is its own index, so a test can read from the sprite's frame rectangle which
// frame was really put on it.
std::vector<TextureFrame> frames(int count) {
    std::vector<TextureFrame> result;
    for (int i = 0; i < count; ++i) {
        result.push_back({nullptr, {static_cast<double>(i), 0, 1, 1}});
    }
    return result;
}

TEST(AnimatedSprite, FramesLastFortyMillisecondsOverTheSpeed) {
    FrameClock clock;
    AnimatedSprite sprite(frames(3), &clock);
    sprite.animationSpeed = 0.5;
    // At half speed a frame lasts 40 / 0.5 = 80 ms. The ticks add up: 79 ms is still frame 0, 80
    // is frame 1, 160 frame 2 and 240 wraps to 0. The long tick to 720 ms passes two whole loops
    // at once, and 820 ms is 10 frames in, which is frame 1 of 3.
    const struct {
        double deltaMs;
        int frame;
    } steps[] = {{79, 0}, {1, 1}, {80, 2}, {80, 0}, {160 * 3, 0}, {100, 1}};
    for (const auto& step : steps) {
        clock.tick(step.deltaMs);
        EXPECT_EQ(sprite.currentFrame(), step.frame) << "after " << clock.elapsedMs() << " ms";
        EXPECT_EQ(sprite.frame.frame.x, step.frame);
    }
}

// Two frames of 40 ms end at 80 ms, so the first tick of 50 lands on the last frame and the second
// runs past the end. Completion stops and hides the sprite but keeps its last frame, and the later
// 500 ms must not report it again.
TEST(AnimatedSprite, PlayOnceStopsOnTheLastFrameAndCanHide) {
    FrameClock clock;
    AnimatedSprite sprite(frames(2), &clock);
    sprite.loop = false;
    sprite.hideOnComplete = true;
    int completions = 0;
    sprite.onComplete = [&] { ++completions; };
    clock.tick(50);
    EXPECT_EQ(sprite.currentFrame(), 1);
    EXPECT_TRUE(sprite.visible);
    clock.tick(50);
    EXPECT_EQ(sprite.currentFrame(), 1);
    EXPECT_FALSE(sprite.playing());
    EXPECT_FALSE(sprite.visible);
    clock.tick(500);
    EXPECT_EQ(completions, 1);

    // A stopped sprite keeps the frame it was sent to, however far the clock moves on.
    sprite.gotoAndStop(0);
    clock.tick(100);
    EXPECT_EQ(sprite.currentFrame(), 0);
}

TEST(AnimatedSprite, ACompletionMayDestroyAnotherSpriteMidTick) {
    FrameClock clock;
    auto first = std::make_unique<AnimatedSprite>(frames(1), &clock);
    auto second = std::make_unique<AnimatedSprite>(frames(2), &clock);
    first->loop = false;
    // Runs from inside the clock's tick and destroys a sprite registered on that same clock, so
    // the clock must cope with losing a listener while it goes through them. The second tick
    // checks that nothing of the destroyed sprite is left behind.
    first->onComplete = [&] { second.reset(); };
    clock.tick(100);
    EXPECT_FALSE(second);
    clock.tick(100);
}

TEST(AnimatedSprite, OutlivingItsClockIsSafe) {
    std::unique_ptr<AnimatedSprite> sprite;
    {
        FrameClock clock;
        sprite = std::make_unique<AnimatedSprite>(frames(2), &clock);
    }
    // The clock is gone by now, so the sprite is advanced by hand. Its destructor, run by the
    // reset below, must not reach for the dead clock either.
    sprite->update(40);
    EXPECT_EQ(sprite->currentFrame(), 1);
    sprite.reset();
}

TEST(SceneTree, DebugListing) {
    Node root("RoomRenderer(cell)");
    Node* wrapper = root.add(std::make_unique<Node>("maskWith: b"));
    wrapper->position = {3, -2.5};
    wrapper->alpha = 0.666;
    Sprite* mask = wrapper->add(std::make_unique<Sprite>(TextureFrame{nullptr, {}, {}}, "red mask: b"));
    Node* drawing = wrapper->add(std::make_unique<Node>("a"));
    drawing->visible = false;
    drawing->setInverseMask(mask);
    // Each level of the tree indents by two spaces and a node's details by four more. Position,
    // alpha and visibility appear just for the nodes that changed them, and alpha is rounded to
    // two places, 0.666 to 0.67.
    EXPECT_EQ(describeTree(root), "📦 Container RoomRenderer(cell)\n"
                                  "    children: 1\n"
                                  "  📦 Container maskWith: b\n"
                                  "      position: (3, -2.5)\n"
                                  "      children: 2\n"
                                  "      alpha: 0.67\n"
                                  "    👾 Sprite red mask: b\n"
                                  "        used as a mask\n"
                                  "        texture: NO TEXTURE\n"
                                  "    📦 Container a\n"
                                  "        hidden\n"
                                  "        masked\n");
}

} // namespace
} // namespace tw::gfx
