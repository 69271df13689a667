// The HUD in the real frame loop, driven by synthetic SDL touch and mouse events: the on-screen joystick walks
// the character on a phone, its jump button jumps, the look surface is dragged with a mouse, and on a desktop the
// menu button shows once the mouse moves and opens the menu when clicked.
#include "app/play_session.h"
#include "app/room_render_view.h"
#include "app/store/actions.h"
#include "app/store/store_listeners.h"
#include "offscreen_play.h"
#include "render/hud/hud_layout.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tw::app {
namespace {

// Each test starts a PlaySession on an offscreen window, pushes SDL events aimed at game pixels,
// and runs frames so the session takes them in before the result is read from the character, the
// input state or the store. start has to come first, because the other helpers read the session it
// creates. The fixed step makes a frame count a known stretch of time: 30 frames are 480 ms.
constexpr double hudFrameMs = 16;

class HudPointerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::startOffscreenVideo();
        campaign = testing::builtInCampaign();
    }

    // Builds a fresh store and session for the given device and window size, with a game already
    // marked as running, and steps a few frames so that the game and the placement are ready for
    // use.
    PlaySession& start(store::DeviceType device, int width = 800, int height = 600) {
        PlaySessionOptions options;
        options.window.width = width;
        options.window.height = height;
        options.game.runSettings = Json{{"soundSettings", {{"mute", true}}}};
        options.soundDevice = false;
        options.roomViews = roomRenderViews("Cubewright");
        options.game.campaigns = [](const CampaignLocator&) { return campaign; };
        options.game.saveGame = [](store::Store&, const GameState&) {};
        // The old session refers to the old store, so it must go before the store is replaced
        // below.
        session.reset();
        store::StoreEnvironment environment;
        environment.deviceType = device;
        store = store::createStore(environment);
        store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
        session = std::make_unique<PlaySession>(*store, std::move(options));
        // Drops events queued while the window was being created, so the frames that follow handle
        // only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        frames(3);
        return *session;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(session->frame(hudFrameMs));
        }
    }

    /// A game pixel's place in the window, as SDL reports pointer positions (logical pixels).
    Xy windowPoint(const gfx::Vec2& game) const {
        // Follows the drawing path: game pixel to stage, then scale and offset to device pixels,
        // then division by the pixel ratio. A stage point (100, 50) with scale 2, offset (10, 0)
        // and ratio 2 lands at (105, 50). Any turning of the picture is already in gameToStage.
        const ScreenPlacement& p = session->placement();
        const gfx::Vec2 stage = p.gameToStage.apply(game);
        const double ratio = session->window().devicePixelRatio();
        return {(stage.x * p.displayScale + p.offset.x) / ratio, (stage.y * p.displayScale + p.offset.y) / ratio};
    }

    void finger(Uint32 type, const gfx::Vec2& game, SDL_FingerID id = 3) {
        const Xy at = windowPoint(game);
        const Xy size = session->window().size();
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        // SDL gives touch positions as fractions of the window, unlike the mouse: 225 in a window
        // 450 wide becomes 0.5.
        event.tfinger.x = static_cast<float>(at.x / size.x);
        event.tfinger.y = static_cast<float>(at.y / size.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void mouse(Uint32 type, const gfx::Vec2& game) {
        const Xy at = windowPoint(game);
        SDL_Event event{};
        event.type = type;
        // Motion and button data are separate members of the SDL_Event union, so the type decides
        // which one to fill. Positions are cut to whole pixels, which can lose just under one
        // pixel.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<int>(at.x);
            event.motion.y = static_cast<int>(at.y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // The size in game pixels, the same units that windowPoint takes, so control places worked out
    // from it can be passed straight to finger and mouse.
    Xy screen() const { return session->placement().upscale.gameEngineScreenSize; }
    // Needs a running game in which tibbit is playable, since the pointer is dereferenced
    // unchecked.
    const ItemInPlay& tibbit() { return *playableItem(session->game()->gameState(), CharacterName::tibbit); }

    static std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<store::Store> store;
    std::unique_ptr<PlaySession> session;
};

std::shared_ptr<const Campaign> HudPointerTest::campaign;

TEST_F(HudPointerTest, AnUprightPhoneTurnsThePictureAndTheJoystickWithIt) {
    start(store::DeviceType::mobile, 450, 800);
    // The tall window is what causes the turn; without this check the test could pass on an
    // unturned picture.
    ASSERT_TRUE(session->placement().upscale.rotate90);
    const render::ControlPlaces places = render::controlPlaces(screen());
    // A copy, because the frames below move the item itself.
    const Box before = tibbit().state.box;
    // The joystick's "away" arrow, wherever the turned picture puts it in the window.
    finger(SDL_FINGERDOWN, {places.joystick.x + 14, places.joystick.y - 14});
    frames(30);
    // The same world direction as in the unturned test below, with x almost unchanged, although
    // the finger lands elsewhere in the window.
    EXPECT_GT(tibbit().state.box.y, before.y + 10);
    EXPECT_NEAR(tibbit().state.box.x, before.x, 1);
}

TEST_F(HudPointerTest, TheJoystickWalksAndTheJumpButtonJumpsOnAPhone) {
    start(store::DeviceType::mobile);
    const render::ControlPlaces places = render::controlPlaces(screen());
    const Box before = tibbit().state.box;
    // Up and to the right on the joystick is "away" in the world: +y.
    finger(SDL_FINGERDOWN, {places.joystick.x + 14, places.joystick.y - 14});
    frames(30);
    EXPECT_GT(tibbit().state.box.y, before.y + 10);
    EXPECT_NEAR(tibbit().state.box.x, before.x, 1);
    finger(SDL_FINGERUP, {places.joystick.x + 14, places.joystick.y - 14});
    // Five frames let the walk come to rest before the position is taken; ten more must then leave
    // y exactly equal.
    frames(5);
    const Box stopped = tibbit().state.box;
    frames(10);
    EXPECT_EQ(tibbit().state.box.y, stopped.y) << "letting go stops the walk";

    // A second finger on the jump button while the first holds the joystick.
    const gfx::Vec2 jump{places.nest.x + places.jump.x, places.nest.y + places.jump.y - 6};
    // The jump place is an offset from the nest, hence the sum above. Id 4 tells this finger from
    // the default 3 and must be given again on release.
    finger(SDL_FINGERDOWN, jump, 4);
    frames(12);
    // Read 12 frames, or 192 ms, after the press and before the release, so the character must be
    // caught in the air.
    EXPECT_GT(tibbit().state.box.z, stopped.z + 4) << "jumping";
    finger(SDL_FINGERUP, jump, 4);
    frames(2);
    EXPECT_FALSE(session->failed());
}

TEST_F(HudPointerTest, AMouseDragsTheLookSurface) {
    start(store::DeviceType::tablet);
    const Xy s = screen();
    mouse(SDL_MOUSEBUTTONDOWN, {s.x / 2, s.y / 3});
    // One frame per event, so the press is taken as the start of the drag before the motion
    // arrives.
    frames(1);
    mouse(SDL_MOUSEMOTION, {s.x / 2 - 20, s.y / 3 + 10});
    frames(1);
    const Xyz look = session->inputStateTracker().hudInputState().lookVector;
    // The look vector runs against the drag: moving by (-20, 10) gives about (20, -10). The
    // tolerance leaves room for the whole-pixel mouse positions.
    EXPECT_NEAR(look.x, 20, 1.5);
    EXPECT_NEAR(look.y, -10, 1.5);
    mouse(SDL_MOUSEBUTTONUP, {s.x / 2 - 20, s.y / 3 + 10});
    frames(1);
}

TEST_F(HudPointerTest, OnADesktopTheMenuButtonShowsWhenTheMouseMovesAndOpensTheMenu) {
    start(store::DeviceType::desktop);
    mouse(SDL_MOUSEMOTION, {24, 16});
    // The button has to be showing before it can be pressed, so the motion gets a frame of its
    // own.
    frames(1);
    mouse(SDL_MOUSEBUTTONDOWN, {24, 16});
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, {24, 16});
    frames(2);
    // The store is checked and not the picture, since an open menu is recorded there.
    EXPECT_FALSE(store->getState().gameMenus.openMenus.empty()) << "the menu opened";
}

} // namespace
} // namespace tw::app
