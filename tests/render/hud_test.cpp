// The HUD's layout and joystick maths, and the HUD itself over the starting room of a new game: what its texts
// say for finite, infinite and freed characters, its colours in the two-tone look, when the menu, map and turn
// buttons show, where the carried item is drawn and what the carry and jump buttons show.
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "offscreen_gl.h"
#include "render/hud/hud_layout.h"
#include "render/hud/hud_renderer.h"
#include "render/hud/on_screen_controls.h"
#include "render/room/room_render_chain.h"
#include "support/asset_table.h"
#include "world_state/create_item_in_room.h"
#include "world_state/item_state.h"
#include "world_state/room_entry.h"
#include "world_state/type_predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace tw::render {
namespace {

// Without controls the two pictures stand 56 either side of the middle of a 256 wide screen, at 72
// and 184. With controls they move to the sides, and the shield and skill counts go to the bottom
// edge, at y 141 here.
TEST(HudLayout, CharactersSitAtTheBottomWithoutControlsAndUpTheSidesWithThem) {
    const HudPlaces plain = hudPlaces({256, 192}, false);
    EXPECT_EQ(plain.tibbit.picture, (gfx::Vec2{72, 168}));
    EXPECT_EQ(plain.wendle.picture, (gfx::Vec2{184, 168}));
    EXPECT_EQ(plain.tibbit.lives, (gfx::Vec2{104, 192}));
    EXPECT_EQ(plain.wendle.skill, (gfx::Vec2{208, 168}));
    EXPECT_EQ(plain.doughnuts, (gfx::Vec2{16, 160}));
    EXPECT_EQ(plain.bag, (gfx::Vec2{240, 184}));
    EXPECT_EQ(plain.map, (gfx::Vec2{232, 24}));
    EXPECT_EQ(plain.fps, (gfx::Vec2{116, 8}));

    // An odd height: 0.4 H rounds (141 gives 56).
    const HudPlaces touch = hudPlaces({256, 141}, true);
    EXPECT_EQ(touch.tibbit.picture, (gfx::Vec2{24, 34}));
    EXPECT_EQ(touch.wendle.lives, (gfx::Vec2{232, 72}));
    EXPECT_EQ(touch.tibbit.shield, (gfx::Vec2{104, 141}));
    EXPECT_EQ(touch.wendle.skill, (gfx::Vec2{176, 141}));
    const ControlPlaces controls = controlPlaces({256, 141});
    EXPECT_EQ(controls.nest, (gfx::Vec2{212, 121}));
    EXPECT_EQ(controls.joystick, (gfx::Vec2{42, 105}));
}

TEST(HudLayout, TheJoystickTurnsScreenDirectionsIntoWorldDirections) {
    struct Case {
        gfx::Vec2 offset;
        Xyz direction;
    };
    // An offset of 14 both ways is 14 times this long, about 19.8. The expected length is twice
    // that over the joystick's size of 28, so about 1.41, all of it on one world axis.
    const double r = std::numbers::sqrt2;
    const Case cases[] = {
        // The four arrows of the joystick: up-right is away (+y), down-right right (-x), and so on.
        {{14, -14}, {0, 2 * r * 14 / 28, 0}},
        {{14, 14}, {-2 * r * 14 / 28, 0, 0}},
        {{-14, 14}, {0, -2 * r * 14 / 28, 0}},
        {{-14, -14}, {2 * r * 14 / 28, 0, 0}},
        // Within 30 degrees of an axis it snaps onto it, keeping its length.
        {{14, -10}, {0, 2 * std::hypot(14.0, 10.0) / 28, 0}},
        // Straight right on screen is between right and away: left as it is.
        {{28, 0}, {-std::sqrt(2.0), std::sqrt(2.0), 0}},
    };
    for (const Case& c : cases) {
        // The offset is measured from the joystick's middle, and the result is its length over
        // half the size, 14. For (14, -10) that is 17.2 / 14 = 1.23, and being 9.5 degrees off the
        // up-right diagonal it snaps to +y. For (28, 0) the length is 2, split evenly because it
        // lies 45 degrees from both axes.
        const Xyz d = joystickDirection(c.offset, {28, 28});
        EXPECT_NEAR(d.x, c.direction.x, 1e-9) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(d.y, c.direction.y, 1e-9) << c.offset.x << "," << c.offset.y;
    }
}

// Starts a new game for each test and keeps what the chains and HUDs point to. Tests change the
// game state directly and then tick the HUD, without advancing the game itself, so what is shown
// follows from the state they set.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        // The campaign has to be loaded first, since the game is started from it.
        campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
        game = gameMain(campaign, &tracker, events, GameStartOptions{});
        font = BitmapFont::load();
    }

    std::unique_ptr<RoomRenderChain> chainFor(SpriteOption option = {}) {
        RoomRenderSettings s;
        // The settings hold plain pointers into the fixture, so a chain must not outlive it. As a
        // local of the test body it is gone before the fixture is.
        s.gameState = &game->gameState();
        s.campaign = campaign.get();
        s.renderer = &testing::OffscreenGl::instance(256, 192).renderer();
        s.spritesheets = &sheets;
        s.clock = &clock;
        s.spriteOption = option;
        auto chain = std::make_unique<RoomRenderChain>(s, *game->currentRoom());
        // One tick without time passing, so that tests get a chain that has already run once.
        chain->tick(0);
        return chain;
    }

    // The step is 16 ms whatever the time given, so a test can jump from 116 to 2000 ms and only
    // the absolute time tells the HUD how much has passed. The room is asked for again on each
    // call.
    HudTick at(double ms, Xyz direction = {}) {
        return {.screenSize = {256, 192},
                .deltaMS = 16,
                .atMs = ms,
                .room = game->currentRoom(),
                .directionInput = direction};
    }

    /// The texts under the HUD labelled `label`, in drawing order.
    static std::vector<const TextContainer*> texts(const gfx::Node& root, const std::string& label) {
        std::vector<const TextContainer*> found;
        // A std::function, because the lambda has to call itself by name. It visits a node before
        // its children, and in the lives tests that order puts tibbit's text at index 0 and
        // wendle's at 1.
        std::function<void(const gfx::Node&)> walk = [&](const gfx::Node& node) {
            // Both the type and the label must match, so another kind of node with the same label
            // isn't counted.
            if (const auto* text = dynamic_cast<const TextContainer*>(&node); text && node.label == label) {
                found.push_back(text);
            }
            for (const auto& child : node.children()) {
                walk(*child);
            }
        };
        walk(root);
        return found;
    }

    // Looks at direct children only and returns the first with the label, or null, so deeper nodes
    // are reached by chaining calls.
    static const gfx::Node* child(const gfx::Node& root, const std::string& label) {
        for (const auto& node : root.children()) {
            if (node->label == label) {
                return node.get();
            }
        }
        return nullptr;
    }

    /// The carried item's drawings as play makes them, from the room renderer of `chain`.
    static DetachedLeafRenderers drawingsOf(RoomRenderChain& chain) {
        // Captures the chain by reference, so it must live longer than the HUD given this
        // function. The tests declare the chain before the HUD, which destroys them in the right
        // order.
        return [&chain](ItemInPlay& item, gfx::Node& parent) {
            return chain.roomRenderer().detachedLeafRenderer(item, parent);
        };
    }

    /// Takes the room's first portable item out of it into wendle's bag.
    void wendleCarriesSomething() {
        RoomState& room = *game->currentRoom();
        for (const auto& item : room.items) {
            if (isPortable(*item)) {
                WendleFields& wendle = *wendleState(*playableItem(game->gameState(), CharacterName::wendle));
                wendle.hasBag = true;
                // The item moves out of the room into the carrying slot, which owns it from then
                // on.
                wendle.carrying = CarriedItem(std::move(*takeItemFromRoom(room, *item)));
                // Has to leave the loop at once, because taking the item out changes the list
                // being walked.
                return;
            }
        }
        // FAIL returns from the function it stands in, which must therefore return void. It ends
        // this helper, not the test that called it.
        FAIL() << "no such item in " << room.id;
    }

    // Members are destroyed in reverse order, so the game, which was given the tracker and the
    // events, goes before both.
    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<GameApi> game;
    RoomSpritesheets sheets;
    gfx::FrameClock clock;
    std::unique_ptr<BitmapFont> font;
    // Shared by the HUDs a test makes. They write button presses into it and the test reads them
    // back.
    HudInputState input;
};

TEST_F(HudTest, LivesShowTheirCountNothingWhenInfiniteAndFreeOnceFreed) {
    auto chain = chainFor();
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font, {}, input);
    hud.tick(at(0));
    ASSERT_EQ(texts(hud.output(), "lives").size(), 2u);
    EXPECT_EQ(texts(hud.output(), "lives")[0]->text(), "8");

    // The state is changed under a HUD that has already ticked, which shows that the texts are
    // read anew on each tick and not just when it is built.
    ItemInPlay& tibbit = *playableItem(game->gameState(), CharacterName::tibbit);
    tibbitState(tibbit)->lives = infiniteCount;
    tibbitState(tibbit)->doughnuts = infiniteCount;
    game->gameState().freeCharacters[static_cast<std::size_t>(CharacterName::wendle)] = true;
    hud.tick(at(16));
    EXPECT_EQ(texts(hud.output(), "lives")[0]->text(), "");
    EXPECT_EQ(texts(hud.output(), "lives")[1]->text(), "FREE");
    const gfx::Node* doughnuts = child(hud.output(), "doughnuts");
    ASSERT_NE(doughnuts, nullptr);
    // The search starts at the doughnuts node, so a text labelled "count" elsewhere in the HUD
    // can't be picked up. Infinite doughnuts show a sign, while infinite lives show an empty text.
    EXPECT_EQ(texts(*doughnuts, "count")[0]->text(), "∞");
}

TEST_F(HudTest, TheTwoToneLookTintsTheControlledCharacterBrightAndTheOtherDim) {
    // Only the chain is told of the two-tone look. The HUD gets default options, so it has to
    // learn of it through the sheet it is handed.
    auto chain = chainFor({"Cubewright", true});
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font, {}, input);
    hud.tick(at(0));
    const HudColours colours = hudColours(game->currentRoom()->color, {"Cubewright", true});
    std::vector<const gfx::Node*> pictures;
    for (const auto& node : hud.output().children()) {
        if (node->label == "picture") {
            pictures.push_back(node.get());
        }
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(game->gameState().currentCharacterName, CharacterName::tibbit);
    EXPECT_EQ(pictures[0]->tint, colours.bright);
    EXPECT_EQ(pictures[1]->tint, colours.dim);
    // If both colours were the same, the two tint checks above would pass even with the characters
    // swapped.
    EXPECT_NE(colours.bright, colours.dim);
}

TEST_F(HudTest, ButtonsShowWhileTheMouseMovesAndHideAfterTwoSecondsOrOnDirectionInput) {
    auto chain = chainFor();
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font, {}, input);
    hud.tick(at(0));
    EXPECT_FALSE(hud.buttonsShown()) << "idle until the mouse moves";
    hud.pointer({.type = HudPointerEvent::Type::move, .position = {100, 100}, .atMs = 100});
    hud.tick(at(116));
    EXPECT_TRUE(hud.buttonsShown());
    // 1900 ms after the move at 100, so still inside the two seconds; the tick at 2116 is 2016 ms
    // after it.
    hud.tick(at(2000));
    EXPECT_TRUE(hud.buttonsShown());
    hud.tick(at(2116));
    EXPECT_FALSE(hud.buttonsShown()) << "2 s after the mouse last moved";

    hud.pointer({.type = HudPointerEvent::Type::move, .position = {24, 16}, .atMs = 3000});
    // The mouse moved only 16 ms before, so the two seconds can't be what hides the buttons here,
    // only the direction input.
    hud.tick(at(3016, {1, 0, 0}));
    EXPECT_FALSE(hud.buttonsShown()) << "walking with the keys hides them at once";

    // Pressing the menu button holds its action until released; with on-screen controls they always show.
    hud.pointer({.type = HudPointerEvent::Type::move, .position = {24, 16}, .atMs = 4000});
    // This tick, without direction input, brings the buttons back before the press arrives.
    hud.tick(at(4016));
    hud.pointer({.type = HudPointerEvent::Type::down, .position = {24, 16}, .atMs = 4020});
    // The press is checked with no tick in between: pointer events change the input state
    // directly, both on the way down and up.
    EXPECT_TRUE(input.isPressed(InputAction::menu_openOrExit));
    hud.pointer({.type = HudPointerEvent::Type::up, .position = {24, 16}, .atMs = 4100});
    EXPECT_FALSE(input.isPressed(InputAction::menu_openOrExit));
    HudRenderer touch(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font,
                      {.onScreenControls = true}, input);
    touch.tick(at(0));
    EXPECT_TRUE(touch.buttonsShown());
    // No pointer event ever reached this HUD, five seconds have passed and a direction is held.
    // Each of these would keep the buttons hidden without on-screen controls.
    touch.tick(at(5000, {1, 0, 0}));
    EXPECT_TRUE(touch.buttonsShown());
}

TEST_F(HudTest, TheCarriedItemIsDrawnBesideTheBagAndOnTheCarryButton) {
    auto chain = chainFor();
    wendleCarriesSomething();
    WendleFields& wendle = *wendleState(*playableItem(game->gameState(), CharacterName::wendle));
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font, {}, input,
                    drawingsOf(*chain));
    hud.tick(at(0));
    const gfx::Node* carried = child(hud.output(), "carried");
    ASSERT_NE(carried, nullptr);
    // This is (240, 168), which is 16 above the bag's place at (240, 184) in the layout test.
    EXPECT_EQ(carried->position, (gfx::Vec2{128 + 112, 192 - 24}));
    ASSERT_EQ(carried->children().size(), 1u);
    EXPECT_TRUE(gfx::drawingBounds(*carried)) << "the carried item draws something";

    // Put down, it goes from the HUD; without a way to draw items, nothing is drawn and nothing fails.
    ItemInPlay put = wendle.carrying.release();
    // The HUD keeps the holding node and only empties it, so the pointer found before this tick
    // can still be used after it.
    hud.tick(at(16));
    EXPECT_TRUE(carried->children().empty());
    wendle.carrying = CarriedItem(std::move(put));
    // Made without the drawing function, which is optional, while wendle carries the item again.
    // The holding node is still there but stays empty.
    HudRenderer plain(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font, {}, input);
    plain.tick(at(0));
    EXPECT_TRUE(child(plain.output(), "carried")->children().empty());
}

TEST_F(HudTest, TheCarryButtonShowsTheCarriedItemOrTheBagGreyedWhenThereIsNothingToPickUp) {
    auto chain = chainFor();
    wendleCarriesSomething();
    // The carry button follows the character being controlled, so wendle, who has the bag, must be
    // the current one.
    game->gameState().currentCharacterName = CharacterName::wendle;
    WendleFields& wendle = *wendleState(*playableItem(game->gameState(), CharacterName::wendle));
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font,
                    {.onScreenControls = true}, input, drawingsOf(*chain));
    hud.tick(at(0));
    const gfx::Node* controls = child(hud.output(), "OnScreenControls");
    ASSERT_NE(controls, nullptr);
    const gfx::Node* button = child(*controls, "arcadeButton (carry)");
    ASSERT_NE(button, nullptr);
    const gfx::Node* surface = child(*button, "surface");
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->mask(), nullptr) << "the surface is cut to the button's cap";
    EXPECT_EQ(surface->mask()->label, "surfaceMask");
    EXPECT_FALSE(surface->maskIsInverse());
    // Fetches the first child on each call rather than keeping a pointer across ticks. The bag
    // icon is hidden, not removed, while an item is carried, so it stays first and the carried
    // item comes second.
    const auto icon = [&]() -> const gfx::Node& { return *surface->children().front(); };
    ASSERT_EQ(surface->children().size(), 2u) << "the bag icon and the carried item";
    EXPECT_FALSE(icon().visible);

    // Drops the item altogether instead of putting it back in the room, so there is nothing
    // carried and nothing new to pick up.
    wendle.carrying.reset();
    hud.tick(at(16));
    ASSERT_EQ(surface->children().size(), 1u);
    EXPECT_TRUE(icon().visible);
    EXPECT_EQ(icon().label, "bag.deactivated") << "nothing carried and nothing to pick up";

    for (const auto& item : game->currentRoom()->items) {
        if (item->state.free) {
            // Sets the mark by hand, as the game isn't advanced in this test. One marked item is
            // enough, hence the break.
            item->state.free->wouldPickUpNext = true;
            break;
        }
    }
    // Fails here if the room had no free item to mark, before the icon check could blame the
    // button for it.
    ASSERT_TRUE(somethingToPickUp(*game->currentRoom()));
    hud.tick(at(32));
    EXPECT_EQ(icon().label, "bag");
}

TEST_F(HudTest, TheJumpButtonFlashesATeleporterWhileTheCharacterStandsOnAnActivatedOne) {
    auto chain = chainFor();
    RoomState& room = *game->currentRoom();
    const ItemInPlay& pad = createItemInRoom({.gameState = &game->gameState(),
                                              .room = &room,
                                              .type = ItemType::teleporter,
                                              .config = {{"toRoom", room.id}},
                                              .position = {200, 200, 0},
                                              .extraIdPart = "pad"});
    ItemInPlay& tibbit = *playableItem(game->gameState(), CharacterName::tibbit);
    HudRenderer hud(game->gameState(), chain->roomRenderer().sprites().sheet(), &clock, *font,
                    {.onScreenControls = true}, input);
    // Looks the button up from the HUD's output each time, so no pointer into the tree is held
    // from one tick to the next.
    const auto jump = [&] { return child(*child(hud.output(), "OnScreenControls"), "arcadeButton (jump)"); };
    hud.tick(at(0));
    EXPECT_TRUE(texts(*jump(), "label")[0]->visible);
    EXPECT_TRUE(child(*jump(), "surface")->children().empty());

    // Places tibbit on the pad by reference alone, without moving him there, since the button goes
    // by what he stands on and not by positions.
    tibbit.state.free->standingOn = ItemRef::to(pad);
    hud.tick(at(16));
    EXPECT_FALSE(texts(*jump(), "label")[0]->visible);
    ASSERT_EQ(child(*jump(), "surface")->children().size(), 1u);
    // The kind is checked as well as the count, since a still picture would also be one child but
    // wouldn't flash.
    EXPECT_EQ(child(*jump(), "surface")->children().front()->kind(), gfx::NodeKind::animatedSprite);

    // Stepping off must undo both changes: the label returns and the animation is removed from the
    // surface.
    tibbit.state.free->standingOn.reset();
    hud.tick(at(32));
    EXPECT_TRUE(texts(*jump(), "label")[0]->visible);
    EXPECT_TRUE(child(*jump(), "surface")->children().empty());
}

} // namespace
} // namespace tw::render
