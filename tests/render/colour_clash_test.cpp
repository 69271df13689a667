// The teleport circle: its subject and progress from the game state, and the drawn effect on a real room.
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "golden_image.h"
#include "offscreen_gl.h"
#include "render/room/room_render_chain.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// Puts a game built from a campaign asset into a hand-set teleport state and checks what the
// renderer makes of it. The fixture builds campaign and game, room() and tibbit() return
// references into the live state, and draw() renders that state off screen and reads the pixels
// back. One test checks the subject and its progress as numbers, the other compares frames drawn
// before and during a teleport. Events are dropped by the empty handlers here.
class NoEvents final : public GameEvents {
public:
    void dispatch(const StoreAction&) override {}
    void saveGame() override {}
};

class ColourClashTest : public ::testing::Test {
protected:
    ColourClashTest() {
        campaign = buildCampaign(expandCampaignText(loadAsset("campaign/original.col1.json")));
        game = gameMain(campaign, &tracker, events, GameStartOptions{});
    }

    RoomState& room() { return *game->currentRoom(); }
    PlayableFields& tibbit() { return *playableFields(*currentPlayable(game->gameState())); }

    // Builds a new chain from the current state on each call, so a change made through room() or
    // tibbit() shows in the next image.
    gfx::Image draw() {
        auto& gl = testing::OffscreenGl::instance(256, 192);
        RoomRenderSettings settings;
        settings.gameState = &game->gameState();
        settings.campaign = campaign.get();
        settings.renderer = &gl.renderer();
        settings.spritesheets = &sheets;
        settings.clock = &clock;
        RoomRenderChain chain(settings, room());
        chain.tick(0);
        gl.renderer().render(chain.graphics());
        return gl.renderer().readPixels();
    }

    // Members are destroyed in reverse order, so the tracker and events passed to gameMain outlive
    // the game.
    InputStateTracker tracker;
    NoEvents events;
    std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<GameApi> game;
    RoomSpritesheets sheets;
    gfx::FrameClock clock;
};

TEST_F(ColourClashTest, SubjectIsTheTeleportingCharacterWithProgressBothWays) {
    EXPECT_FALSE(colourClashSubject(game->gameState(), room(), false, false));
    room().roomTime = 1000;
    // Started at 820 and read at 1000, the teleport has run 180, a quarter of the 720 used in the
    // next test.
    tibbit().teleporting = Teleporting{TeleportPhase::out, "grimhold2", 820};
    auto subject = colourClashSubject(game->gameState(), room(), false, false);
    ASSERT_TRUE(subject);
    EXPECT_DOUBLE_EQ(subject->progress, 0.25);
    EXPECT_DOUBLE_EQ(subject->parameters.innerSpeed, 1.7);
    // The same elapsed time now counts down: 1 - 0.25 = 0.75.
    tibbit().teleporting->phase = TeleportPhase::in;
    EXPECT_DOUBLE_EQ(colourClashSubject(game->gameState(), room(), false, false)->progress, 0.75);
    EXPECT_DOUBLE_EQ(colourClashSubject(game->gameState(), room(), false, true)->parameters.timeStep, 0.05);
    // With the death menu open only a dying character is a subject.
    EXPECT_FALSE(colourClashSubject(game->gameState(), room(), true, false));
}

TEST_F(ColourClashTest, RoomOutsideTheCircleFallsIntoAttributeColours) {
    const gfx::Image before = draw();
    room().roomTime = 1000;
    // Places the start 432 before the room time, so the golden image shows progress 0.6.
    tibbit().teleporting = Teleporting{TeleportPhase::out, "grimhold2", 1000 - 0.6 * 720};
    const gfx::Image during = draw();
    EXPECT_EQ(testing::matchGoldenImage(TW_RENDER_GOLDEN_DIR "/teleport-circle.png", during), "");
    // Outside the circle every pixel is black or a machine colour (channels 0, 0.6 or 1 of full).
    int changed = 0;
    for (int y = 0; y < 192; y += 3) {
        for (int x = 0; x < 40; x += 3) {
            const std::uint8_t* p = during.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // 0.6 of 255 is 153, with one step either way allowed for rounding.
                EXPECT_TRUE(p[c] == 0 || p[c] == 153 || p[c] == 255 || std::abs(p[c] - 153) <= 1)
                    << x << "," << y << " channel " << c << " is " << int(p[c]);
            }
            changed += before.rgba(x, y) != during.rgba(x, y);
        }
    }
    // An all-black strip would pass the channel check too, so at least one sampled pixel must
    // differ from the earlier frame.
    EXPECT_GT(changed, 0);
}

} // namespace
} // namespace tw::render
