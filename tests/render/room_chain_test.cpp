// The room render chain on a real room: the teleport circle (its subject, progress and drawing), the camera
// turn, where surfaces are warped between two quarter views, and the floor-edge colour clash.
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "golden_image.h"
#include "offscreen_gl.h"
#include "render/colour/machine_colours.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/draw_order.h"
#include "render/gfx/bake.h"
#include "render/items/appearance.h"
#include "render/room/room_render_chain.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <set>

namespace tw::render {
namespace {

// Starts a real game on the built-in campaign and draws its current room through a render chain
// into the shared offscreen context. Tests edit the game state directly, tick a chain so that its
// node tree catches up, then compare pixels with golden images or look for labelled nodes in the
// tree. Drawing does not tick, so a state change shows only after the next tick. The game, the
// sheets and the clock belong to the fixture and are shared by the chains a test makes.
class RoomChainTest : public ::testing::Test {
protected:
    RoomChainTest() {
        campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
        game = gameMain(campaign, &tracker, events, GameStartOptions{});
    }

    RoomState& room() { return *game->currentRoom(); }
    PlayableFields& tibbit() { return *playableFields(*currentPlayable(game->gameState())); }

    // The settings hold pointers into the fixture, so a chain made from them must not outlive it.
    // The size passed to instance() counts only if this is the first use of the context in the
    // process.
    RoomRenderSettings settings() {
        RoomRenderSettings s;
        s.gameState = &game->gameState();
        s.campaign = campaign.get();
        s.renderer = &testing::OffscreenGl::instance(256, 192).renderer();
        s.spritesheets = &sheets;
        s.clock = &clock;
        return s;
    }

    // Renders the tree as the last tick left it, so drawing twice without a tick shows only what
    // the test itself changed on the nodes.
    gfx::Image draw(RoomRenderChain& chain) {
        auto& renderer = testing::OffscreenGl::instance(256, 192).renderer();
        renderer.render(chain.graphics());
        return renderer.readPixels();
    }

    // Draws the present state with a chain of its own. The tick of zero brings the tree up to date
    // without letting time pass.
    gfx::Image draw() {
        RoomRenderChain chain(settings(), room());
        chain.tick(0);
        return draw(chain);
    }

    // Members are destroyed in reverse order, so the game goes before the tracker whose address it
    // was given.
    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<GameApi> game;
    RoomSpritesheets sheets;
    gfx::FrameClock clock;
};

TEST_F(RoomChainTest, SubjectIsTheTeleportingCharacterWithProgressBothWays) {
    EXPECT_FALSE(colourClashSubject(game->gameState(), room(), false, false));
    room().roomTime = 1000;
    // The phase began at 820 and the room is at 1000, so 180 of its 720 ms have passed: progress
    // 0.25 on the way out. The same times on the way in run backwards, giving 1 - 0.25 = 0.75.
    tibbit().teleporting = Teleporting{TeleportPhase::out, "grimhold2", 820};
    auto subject = colourClashSubject(game->gameState(), room(), false, false);
    ASSERT_TRUE(subject);
    EXPECT_DOUBLE_EQ(subject->progress, 0.25);
    EXPECT_DOUBLE_EQ(subject->parameters.innerSpeed, 1.7);
    tibbit().teleporting->phase = TeleportPhase::in;
    EXPECT_DOUBLE_EQ(colourClashSubject(game->gameState(), room(), false, false)->progress, 0.75);
    EXPECT_DOUBLE_EQ(colourClashSubject(game->gameState(), room(), false, true)->parameters.timeStep, 0.05);
    // With the death menu open only a dying character is a subject.
    EXPECT_FALSE(colourClashSubject(game->gameState(), room(), true, false));
}

TEST_F(RoomChainTest, RoomOutsideTheCircleFallsIntoAttributeColours) {
    const gfx::Image before = draw();
    room().roomTime = 1000;
    // Puts the start 432 ms before the present room time, so the circle is drawn at progress 0.6.
    tibbit().teleporting = Teleporting{TeleportPhase::out, "grimhold2", 1000 - 0.6 * 720};
    const gfx::Image during = draw();
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/teleport-circle.png", during), "");
    // Outside the circle every pixel is black or a machine colour (channels 0, 0.6 or 1 of full).
    int changed = 0;
    // Samples every third pixel in the leftmost 40 columns, a strip that the circle does not reach
    // at this progress.
    for (int y = 0; y < 192; y += 3) {
        for (int x = 0; x < 40; x += 3) {
            const std::uint8_t* p = during.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // 0.6 of 255 is 153; one step either way is allowed for rounding.
                EXPECT_TRUE(p[c] == 0 || p[c] == 153 || p[c] == 255 || std::abs(p[c] - 153) <= 1)
                    << x << "," << y << " channel " << c << " is " << int(p[c]);
            }
            changed += before.rgba(x, y) != during.rgba(x, y);
        }
    }
    // A strip that was black both before and during would pass the colour checks, so some pixel
    // must also have changed.
    EXPECT_GT(changed, 0);
}

/// The middle of what is drawn across the screen: the mean x of the pixels that are not black.
double drawnMiddleX(const gfx::Image& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            // Alpha is left out of the test, so opaque black counts as not drawn.
            if ((p[0] | p[1] | p[2]) != 0) {
                sum += x;
                ++count;
            }
        }
    }
    // An image with nothing drawn gives 0 instead of a division by zero.
    return count > 0 ? sum / count : 0;
}

// One chain is kept through the whole turn, so that its change to warped surfaces and back is
// tested as well as each picture.
TEST_F(RoomChainTest, SurfacesAreWarpedWhileTheCameraTurns) {
    RoomRenderChain chain(settings(), room());
    chain.tick(16);
    const gfx::Image still = draw(chain);
    rotateCamera(game->gameState(), TurnDirection::clockwise);
    // The steps add up: the early picture is 150 ms into the turn, the late one 450 ms, and the
    // last step brings the total to 1050 ms, by when the turn is over.
    advanceCameraTransition(game->gameState(), 150);
    chain.tick(16);
    const gfx::Image early = draw(chain);
    const gfx::Node* floorLayer = nullptr;
    // Walks the tree depth first with an explicit stack. The raw pointers hold because the chain
    // is not ticked during the walk.
    std::vector<const gfx::Node*> stack{&chain.graphics()};
    while (!stack.empty()) {
        const gfx::Node* node = stack.back();
        stack.pop_back();
        if (node->label == "TransitionSurfaceRenderer floor@111mivd") {
            floorLayer = node;
        }
        for (const auto& child : node->children()) {
            stack.push_back(child.get());
        }
    }
    ASSERT_NE(floorLayer, nullptr) << "the floor is drawn as a warped mesh mid-turn";
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/turn-early.png", early), "");
    advanceCameraTransition(game->gameState(), 300);
    chain.tick(16);
    const gfx::Image late = draw(chain);
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/turn-late.png", late), "");
    // The room turns in view: mid-turn it is not pushed to one side and then the other.
    EXPECT_NEAR(drawnMiddleX(early), drawnMiddleX(still), 8);
    EXPECT_NEAR(drawnMiddleX(late), drawnMiddleX(still), 8);
    // At the end of the turn the normal drawing is back, as in a room entered at that angle.
    advanceCameraTransition(game->gameState(), 600);
    chain.tick(16);
    const gfx::Image turned = draw(chain);
    // Guards against a turn that ends where it began, which would make the comparison with a fresh
    // chain say little.
    EXPECT_NE(turned, still);
    // A chain that never saw the turn must match the same golden image, so anything left over from
    // the warped drawing in the old chain would show up.
    RoomRenderChain fresh(settings(), room());
    fresh.tick(16);
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/turn-end.png", turned), "");
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/turn-end.png", draw(fresh)), "");
}

// Searches depth first, a parent before its children, and returns the first node whose whole label
// matches, or null. The tree keeps ownership, and a later tick may replace the node, so look it up
// again after ticking.
const gfx::Node* findNode(const gfx::Node& root, const std::string& label) {
    if (root.label == label) {
        return &root;
    }
    for (const auto& child : root.children()) {
        if (const gfx::Node* found = findNode(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(RoomChainTest, AnItemDrawnTooLateForACycleHasTheOthersCutOutOfIt) {
    // Three boxes whose pairwise orders go round in a circle; their place in the room keeps other items away.
    const Box boxes[] = {{12, 36, 0, 16, 16, 16}, {4, 16, 0, 40, 16, 4}, {36, 32, 4, 40, 24, 4}};
    const ItemInPlay* block = nullptr;
    for (const auto& item : room().items) {
        if (item->type == ItemType::block) {
            block = item.get();
        }
    }
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Copying a block of the room gives each box a valid type and config. The ids must differ,
        // because the room's items are looked up by id.
        auto copy = std::make_unique<ItemInPlay>(*block);
        copy->id = "cycle" + std::to_string(i);
        copy->state.box = boxes[i];
        // All three boxes shift by the same amount, so their relations hold. Each pair is parted
        // along a different axis: cycle0 ends at x 68 and cycle2 starts at 76, cycle1 ends at y 52
        // and cycle0 starts at 56, and cycle2 stands at z 4, where cycle1 ends.
        copy->state.box.x += 40;
        copy->state.box.y += 20;
        room().items.put(std::move(copy));
    }
    RoomRenderChain chain(settings(), room());
    chain.tick(16);
    DrawOrder& order = chain.roomRenderer().drawOrder();
    int broken = 0;
    for (const OrderedItem* item : order.order()) {
        broken += static_cast<int>(order.brokenTargets(*item).size());
    }
    // No order can satisfy all three pairs, so at least one must be reported as broken. Without
    // this check, a change to the boxes that undid the cycle would be harder to tell from a
    // masking failure.
    ASSERT_GT(broken, 0) << "the boxes form a cycle";
    const gfx::Node* late = findNode(chain.graphics(), "ItemPositionRenderer cycle1");
    ASSERT_NE(late, nullptr);
    const gfx::Node* masks = findNode(*late, "cycle masks");
    ASSERT_NE(masks, nullptr);
    ASSERT_FALSE(masks->children().empty());
    // Searching from position 0 makes this a prefix test: the mask must come from one of the cycle
    // boxes, whichever it is.
    EXPECT_EQ(masks->children().front()->label.rfind("red mask: cycle", 0), 0u);
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/cycle-cut.png", draw(chain)), "");
}

TEST_F(RoomChainTest, UncolourisedFloorEdgesTakeTheEdgeColoursExceptOverBlack) {
    RoomRenderChain colourised(settings(), room());
    colourised.tick(16);
    // In a colourised room neither clash node is made at all, rather than being made and hidden.
    EXPECT_EQ(findNode(colourised.graphics(), "colourClashLayer"), nullptr);
    EXPECT_EQ(findNode(colourised.graphics(), "floorColourClash"), nullptr);

    RoomRenderSettings twoTone = settings();
    twoTone.spriteOption.uncolourised = true;
    RoomRenderChain chain(twoTone, room());
    chain.tick(16);
    gfx::Node* layer = nullptr;
    for (const auto& child : chain.roomRenderer().graphics().children()) {
        if (child->label == "colourClashLayer") {
            layer = child.get();
        }
    }
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(static_cast<gfx::RenderLayer*>(layer)->attached().empty());
    const gfx::Image clashed = draw(chain);
    // Hiding the layer and drawing again without a tick leaves the clash as the only difference
    // between the two images.
    layer->visible = false;
    const gfx::Image plain = draw(chain);
    // The shift binds before the or, so an RGB colour gains full alpha in its low byte, as rgba()
    // packs it: 0x123456 becomes 0x123456ff.
    const std::uint32_t towards = floorEdgeMachineColour(room().color, FloorEdge::towards) << 8 | 0xff;
    const std::uint32_t right = floorEdgeMachineColour(room().color, FloorEdge::right) << 8 | 0xff;
    int towardsPixels = 0;
    int rightPixels = 0;
    for (int y = 0; y < clashed.height; ++y) {
        for (int x = 0; x < clashed.width; ++x) {
            const std::uint32_t now = clashed.rgba(x, y);
            if (now == plain.rgba(x, y)) {
                continue;
            }
            // Only what was not black changes, and only to an edge colour.
            ASSERT_NE(plain.rgba(x, y), 0x000000ffu) << x << "," << y;
            ASSERT_TRUE(now == towards || now == right) << x << "," << y;
            towardsPixels += now == towards;
            rightPixels += now == right;
        }
    }
    // The loop skips unchanged pixels, so a layer that drew nothing would pass it. These counts
    // require both edges to be visibly recoloured.
    EXPECT_GT(towardsPixels, 100);
    EXPECT_GT(rightPixels, 100);
}

// The items that leave are destroyed before the renderer next looks; one may come back under the same id as a new
// object.
TEST_F(RoomChainTest, FloatingTextIsDrawnByTheFrontLayerUntilItLeaves) {
    // Each call makes a new item under the same id, starting at the present room time, so a second
    // call replaces the first object.
    const auto putText = [&](const std::string& line) {
        auto text = std::make_unique<ItemInPlay>();
        text->id = "floatingText/test";
        text->type = ItemType::floatingText;
        text->config = ItemConfig{FloatingTextConfig{{line}, false, room().roomTime}};
        text->state.box = {40, 40, 24, 1, 1, 1};
        room().items.put(std::move(text));
    };
    putText("HELLO");
    RoomRenderChain chain(settings(), room());
    chain.tick(16);
    const gfx::RenderLayer* front = nullptr;
    for (const auto& child : chain.roomRenderer().graphics().children()) {
        if (child->label == "frontLayer") {
            front = static_cast<const gfx::RenderLayer*>(child.get());
        }
    }
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->attached().size(), 1u);
    EXPECT_EQ(front->attached().front()->label, "floatingText");
    // One glyph per letter of the line shown.
    const auto letters = [&] { return front->attached().front()->children().front()->children().size(); };
    EXPECT_EQ(letters(), 5u);
    putText("SHOWN AGAIN");
    chain.tick(16);
    ASSERT_EQ(front->attached().size(), 1u);
    // The space has a glyph too: 5 + 1 + 5 = 11. A renderer that went by id alone would still show
    // the five letters of HELLO.
    EXPECT_EQ(letters(), 11u);
    room().items.take("floatingText/test");
    // The item is already gone here, so the tick has to detach its drawing without reading the
    // item.
    chain.tick(16);
    EXPECT_TRUE(front->attached().empty());
}

// The item's drawing (the child under its shadows), when it is one baked sprite.
const gfx::BakedSprite* bakedDrawingOf(const gfx::Node& root, const std::string& itemId) {
    const gfx::Node* graphics = findNode(root, "itemGraphics " + itemId);
    if (!graphics) {
        return nullptr;
    }
    for (const auto& child : graphics->children()) {
        // The first child below zero decides: if it is not a baked sprite the result is null, and
        // later children are not tried. An unknown item gives null as well.
        if (child->zIndex < 0) {
            return dynamic_cast<const gfx::BakedSprite*>(child.get());
        }
    }
    return nullptr;
}

TEST_F(RoomChainTest, FloorsWallsAndRepeatedBlocksDrawAsOneSpriteEachAndTheFloorKeepsItsTexture) {
    for (const auto& item : room().items) {
        if (item->type == ItemType::block) {
            auto wide = std::make_unique<ItemInPlay>(*item);
            wide->id = "wideBlock";
            // Three by two repeats need a box of 48 by 32, as set on the next line, so that the
            // drawing and the occupied space agree.
            configAs<BlockConfig>(*wide)->times = {3, 2, 1};
            wide->state.box = {16, 16, 48, 48, 32, 12};
            // Index the block before it is moved from, since the pointer is null afterwards.
            // Moving the pointer leaves the item at the same address.
            room().spatialIndex.addItem(*wide);
            room().items.put(std::move(wide));
            // Leave the loop at once: put() has just changed the collection being iterated.
            break;
        }
    }
    RoomRenderChain chain(settings(), room());
    chain.tick(16);
    int repeated = 0;
    for (const auto& item : room().items) {
        const Times t = itemTimes(*item);
        if (item->type == ItemType::block && t.x * t.y > 1) {
            ++repeated;
            EXPECT_NE(bakedDrawingOf(chain.graphics(), item->id), nullptr) << item->id;
        }
    }
    EXPECT_GT(repeated, 0);
    const gfx::BakedSprite* floor = bakedDrawingOf(chain.graphics(), "floor@111mivd");
    ASSERT_NE(floor, nullptr);
    // Kept only to compare addresses after the turn.
    const gfx::RenderTexture* floorTexture = floor->target().get();
    const gfx::Node* wall = findNode(chain.graphics(), "wallAppearance");
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(dynamic_cast<const gfx::BakedSprite*>(wall), nullptr);

    // A repeated block moving off the floor and back shows the shadow it baked before, not a new bake.
    const auto bakedShadowsOnTheFloor = [&] {
        // Collects the shadows by node address, so equal sets mean the very same sprites and not
        // merely equal ones. A missing floor or shadows node gives an empty set.
        std::set<const gfx::Node*> sprites;
        const gfx::Node* graphics = findNode(chain.graphics(), "itemGraphics floor@111mivd");
        const gfx::Node* shadows = graphics ? findNode(*graphics, "shadows") : nullptr;
        if (shadows) {
            for (const auto& child : shadows->children()) {
                if (dynamic_cast<const gfx::BakedSprite*>(child.get())) {
                    sprites.insert(child.get());
                }
            }
        }
        return sprites;
    };
    const std::set<const gfx::Node*> shadows = bakedShadowsOnTheFloor();
    // Weak pointers let the test see whether a texture was freed without keeping it alive itself.
    std::vector<std::weak_ptr<gfx::RenderTexture>> textures;
    for (const gfx::Node* shadow : shadows) {
        textures.push_back(static_cast<const gfx::BakedSprite*>(shadow)->target());
    }
    ItemInPlay& wide = *room().items.find("wideBlock");
    const Box home = wide.state.box;
    // At x 1000 the block is off the floor, which must show exactly one baked shadow fewer; back
    // at its old x the full number returns. The textures must survive both steps.
    for (const double x : {1000.0, home.x}) {
        wide.state.box.x = x;
        // The box was edited directly, so the spatial index has to be updated by hand before the
        // tick.
        room().spatialIndex.updateItemSpatialIndex(wide);
        ++room().progression;
        chain.tick(16);
        EXPECT_EQ(bakedShadowsOnTheFloor().size(), x == home.x ? shadows.size() : shadows.size() - 1);
        for (const auto& texture : textures) {
            EXPECT_FALSE(texture.expired());
        }
    }
    EXPECT_EQ(bakedShadowsOnTheFloor(), shadows);

    // A quarter turn redraws the floor into the texture it already has.
    rotateCamera(game->gameState(), TurnDirection::clockwise);
    // Sixty steps of 16 ms make 960 ms, enough to finish the turn, as the assertion after the loop
    // confirms.
    for (int frame = 0; frame < 60; ++frame) {
        advanceCameraTransition(game->gameState(), 16);
        chain.tick(16);
    }
    ASSERT_FALSE(game->gameState().cameraTransition);
    floor = bakedDrawingOf(chain.graphics(), "floor@111mivd");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->target().get(), floorTexture);
}

// Compares sheets by address: a repeated rebuild with equal inputs must hand back the same object,
// and a changed input must give another.
TEST(RoomSpritesheetsTest, TheSheetIsKeptForTheSameColourAndRebuiltForAnother) {
    auto& renderer = testing::OffscreenGl::instance(256, 192).renderer();
    RoomSpritesheets sheets;
    sheets.loadImage(renderer, "Cubewright");
    const SpriteOption plain{"Cubewright", false};
    sheets.rebuild(renderer, Planet::jail, {"yellow", RoomShade::basic}, plain);
    const SpriteSheet* built = &sheets.spritesheetForCurrentRoom();
    sheets.rebuild(renderer, Planet::jail, {"yellow", RoomShade::basic}, plain);
    EXPECT_EQ(&sheets.spritesheetForCurrentRoom(), built);
    struct Other {
        Planet planet;
        RoomColor colour;
        SpriteOption option;
    };
    // Each row differs from the one before in a single input, in turn the planet, the hue, the
    // shade and the uncolourised option, so a failure points to the input that was overlooked.
    for (const Other& other : {Other{Planet::grimhold, {"yellow", RoomShade::basic}, plain},
                               Other{Planet::grimhold, {"cyan", RoomShade::basic}, plain},
                               Other{Planet::grimhold, {"cyan", RoomShade::dimmed}, plain},
                               Other{Planet::grimhold, {"cyan", RoomShade::dimmed}, {"Cubewright", true}}}) {
        sheets.rebuild(renderer, other.planet, other.colour, other.option);
        EXPECT_NE(&sheets.spritesheetForCurrentRoom(), built) << other.colour.hue;
        built = &sheets.spritesheetForCurrentRoom();
    }
}

} // namespace
} // namespace tw::render
