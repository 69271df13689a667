// The real frame loop under SDL's offscreen video and dummy audio drivers, driven by pushed SDL events: keys
// move the character, quitting ends the loop, F11 and Alt+Enter switch full screen, resizing and room changes
// rebuild the view, the drawn frame is upscaled and centred, and the room-entry tune plays.
#include "app/play_session.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"
#include "offscreen_play.h"
#include "test_room_view.h"
#include "virtual_controller.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tw::app {
namespace {

using testing::markerCorner;
using testing::markerFill;
// Colours are packed as 0xRRGGBBAA, so this is opaque black, not a transparent pixel.
constexpr std::uint32_t black = 0x000000ff;
// Each frame is told that this much time has passed, whatever the clock says, so 30 frames are 480
// ms of play on a fast or a slow machine.
constexpr double frameMs = 16;

// Hosts a real `PlaySession` inside the test process. `start` builds a store and a session on it;
// a test then pushes SDL events or dispatches store actions, runs `frames` so that the session
// takes them in, and reads the game state, the store, the view log or a screenshot. Nothing pushed
// or dispatched is expected to show in the session before a frame has run. The campaign is shared
// by the whole suite, while store, session, log and save counter belong to one test.
class PlaySessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::startOffscreenVideo();
        campaign = testing::builtInCampaign();
    }

    /// A muted session on a silent device unless the options say otherwise, playing the built-in campaign with
    /// no dialog open (unless `startGame` is false: then the main menu shows).
    PlaySession& start(PlaySessionOptions options = quietOptions(),
                       store::DeviceType device = store::DeviceType::desktop, bool startGame = true) {
        // Only a test that brings no view factory gets the marker views, which report to `log`.
        // The failing-frame test relies on its own factory being left in place.
        if (!options.roomViews) {
            options.roomViews = testing::markerRoomViews(log);
        }
        // Stands in for loading campaigns: the built-in one comes from memory, and a locator with
        // another user id throws, which is how the error dialog test gets its failure.
        options.game.campaigns = [](const CampaignLocator& locator) {
            if (locator.userId != CampaignLocator::builtIn().userId) {
                throw std::runtime_error("not here");
            }
            return campaign;
        };
        // Saving only counts here, so a test can check that a save was asked for without writing
        // one.
        options.game.saveGame = [this](store::Store&, const GameState&) { ++saves; };
        // One window and GL context at a time: the old session goes before the new one opens.
        session.reset();
        // The old session was given a reference to the old store, so the store may be replaced
        // only now that the session is gone.
        store::StoreEnvironment environment;
        environment.deviceType = device;
        store = store::createStore(environment);
        if (startGame) {
            // With `true` the game opens with no dialog. TheGameFollowsTheStoresRunningFlag
            // dispatches the action without it and finds the crowns dialog open.
            store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
        }
        session = std::make_unique<PlaySession>(*store, std::move(options));
        // Drops what opening the window, or an earlier test, left in SDL's process-wide queue, so
        // that the first frame sees only the events this test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return *session;
    }

    // `runSettings` holds the settings given for this run alone, which win over the stored ones.
    // Tests add their own keys to it; assigning a whole new object, as
    // GameplaySoundsAreDecodedBehindTheFirstFrame does, also removes the mute.
    static PlaySessionOptions quietOptions() {
        PlaySessionOptions options;
        options.game.runSettings = Json{{"soundSettings", {{"mute", true}}}};
        options.soundDevice = false;
        return options;
    }

    // Lists the top menu first, so a map opened over the pause gives {"map", "hold"}.
    std::vector<std::string> menuIds() const {
        std::vector<std::string> ids;
        for (const auto& menu : store->getState().gameMenus.openMenus) {
            ids.push_back(menu.menuId);
        }
        return ids;
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error, so only 1 will do.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Only the key code and the modifiers are filled in; the scancode stays 0.
    static void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        push(event);
    }

    /// Press and release, each seen in a frame of its own.
    void tapKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        pushKey(SDL_KEYDOWN, key, mod);
        frames(1);
        pushKey(SDL_KEYUP, key, mod);
        frames(1);
    }

    // The assertion leaves this helper, not the test that called it: after a frame that returned
    // false the remaining frames are skipped and the test goes on. Use it only while the loop
    // should keep running, and call `frame` directly to check that it ended.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(session->frame(frameMs));
        }
    }

    // Needs a running game: `game()` is null while only the main menu shows and after a game over.
    GameState& gameState() { return session->game()->gameState(); }

    static std::shared_ptr<const Campaign> campaign;
    // The order of these members matters, because they are destroyed from the last to the first.
    // The session goes before the store it refers to, and before the counter and the log that its
    // callbacks write to.
    testing::RoomViewLog log;
    int saves = 0;
    std::unique_ptr<store::Store> store;
    std::unique_ptr<PlaySession> session;
};

std::shared_ptr<const Campaign> PlaySessionTest::campaign;

TEST_F(PlaySessionTest, HeldArrowKeyWalksTheCharacter) {
    start();
    frames(5);
    const ItemInPlay* tibbit = playableItem(gameState(), CharacterName::tibbit);
    ASSERT_NE(tibbit, nullptr);
    // A copy, since the item's own box moves during the frames below.
    const Box before = tibbit->state.box;
    // No release follows, so the key counts as held for all 30 frames, 480 ms.
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    frames(30);
    tibbit = playableItem(gameState(), CharacterName::tibbit);
    EXPECT_GT(tibbit->state.box.x, before.x + 10) << "\"left\" is +x";
    EXPECT_EQ(tibbit->state.box.y, before.y);
    EXPECT_FALSE(session->failed());
}

TEST_F(PlaySessionTest, ControllerPluggedInDuringPlayWalksTheCharacter) {
    // SDL drops controller input while none of its windows has the focus, and an offscreen window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    start();
    frames(5);
    const int deviceIndex = tw::testing::attachVirtualController();
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    // SDL announces the new device with an event; this frame lets the session read it and open the
    // controller.
    frames(1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
    // SDL looks only among controllers already opened, so a non-null result shows that the session
    // did open it. The test never opens one itself.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick));
    ASSERT_NE(controller, nullptr) << "the session opened the controller it was told about";
    const double before = playableItem(gameState(), CharacterName::tibbit)->state.box.x;
    // The virtual joystick takes a raw button number, so the mapping is asked which one stands for
    // left on the d-pad.
    SDL_JoystickSetVirtualButton(
        joystick, SDL_GameControllerGetBindForButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT).value.button, 1);
    frames(30);
    EXPECT_GT(playableItem(gameState(), CharacterName::tibbit)->state.box.x, before + 10);
    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
    // Gives the session frames in which to hear of the removal and to play on without the
    // controller.
    frames(2);
    EXPECT_FALSE(session->failed()) << "unplugging mid-game is fine";
}

TEST_F(PlaySessionTest, CameraTurnsOnTheRotateKeys) {
    start();
    frames(1);
    tapKey(SDLK_PERIOD);
    EXPECT_EQ(gameState().targetCameraAngle, (Xy{0, -1})) << "clockwise";
    frames(40);
    tapKey(SDLK_COMMA);
    tapKey(SDLK_COMMA);
    // The first anticlockwise turn undoes the clockwise one and the second goes a quarter further,
    // which ends opposite {0, -1}. The target is compared, so the view need not have finished
    // turning.
    EXPECT_EQ(gameState().targetCameraAngle, (Xy{0, 1})) << "two anticlockwise";
}

TEST_F(PlaySessionTest, QuitOrWindowCloseEndsTheLoop) {
    for (const bool byWindow : {false, true}) {
        SCOPED_TRACE(byWindow ? "window closed" : "quit");
        log = {};
        start();
        frames(2);
        SDL_Event event{};
        if (byWindow) {
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            // A close event names its window, so the session's own id is filled in.
            event.window.windowID = SDL_GetWindowID(session->window().sdlWindow());
        } else {
            event.type = SDL_QUIT;
        }
        push(event);
        // `run` is given room for 1000 frames. If the event went unheeded the view would tick on
        // and the count would differ from this one.
        const int ticksBefore = log.ticks;
        session->run(1000, frameMs);
        EXPECT_EQ(log.ticks, ticksBefore) << "the loop ends before the frame's work";
        EXPECT_FALSE(session->frame(frameMs));
        EXPECT_FALSE(session->failed());
    }
}

TEST_F(PlaySessionTest, F11AndAltEnterSwitchFullScreenUnseenByTheGame) {
    PlaySession& game = start();
    frames(1);
    EXPECT_FALSE(game.window().fullScreen());
    tapKey(SDLK_F11);
    EXPECT_TRUE(game.window().fullScreen());
    tapKey(SDLK_F11);
    EXPECT_FALSE(game.window().fullScreen());

    // Read before the key is pressed, to tell a swop from a mere change of full screen. Alt+Enter
    // must leave the character alone, and Enter alone must change it while leaving the window full
    // screen.
    const CharacterName controlled = gameState().currentCharacterName;
    tapKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(game.window().fullScreen());
    EXPECT_EQ(gameState().currentCharacterName, controlled) << "Alt+Enter is not the swop key";
    tapKey(SDLK_RETURN);
    EXPECT_TRUE(game.window().fullScreen());
    EXPECT_NE(gameState().currentCharacterName, controlled) << "Enter alone swops";
}

TEST_F(PlaySessionTest, ResizingRecomputesTheUpscaleAndRebuildsTheView) {
    PlaySession& game = start();
    frames(1);
    ASSERT_EQ(log.built.size(), 1u);
    EXPECT_EQ(log.built[0].upscale.gameEngineUpscale, 3);

    // At 1000 x 500 the factor falls from 3 to 2, and the game's screen becomes 1000 / 2 by 500 /
    // 2, that is 500 x 250.
    SDL_SetWindowSize(game.window().sdlWindow(), 1000, 500);
    frames(1);
    EXPECT_EQ(game.placement().upscale.gameEngineUpscale, 2);
    EXPECT_EQ(game.placement().upscale.gameEngineScreenSize, (Xy{500, 250}));
    ASSERT_EQ(log.built.size(), 2u);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.built[1].upscale, game.placement().upscale);

    frames(3);
    EXPECT_EQ(log.built.size(), 2u) << "nothing changed: the view stays";
}

TEST_F(PlaySessionTest, RoomChangeBuildsAViewOfTheNewRoom) {
    PlaySession& game = start();
    frames(1);
    const std::string startRoom = currentRoom(gameState())->id;
    // Any room but the first will do, so the test does not depend on a room id of the campaign.
    const auto other = std::find_if(campaign->rooms.begin(), campaign->rooms.end(),
                                    [&](const RoomDefinition& room) { return room.id != startRoom; });
    ASSERT_NE(other, campaign->rooms.end());
    // Changes the game's room only. The view of it is built in the next frame, after which the log
    // holds two views built and one destroyed.
    game.game()->changeRoom(other->id);
    frames(1);
    ASSERT_EQ(log.built.size(), 2u);
    EXPECT_EQ(log.built[0].roomId, startRoom);
    EXPECT_EQ(log.built[1].roomId, other->id);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_DOUBLE_EQ(log.lastDelta, frameMs * defaultGameSpeed) << "the view ticks with the game time";
}

TEST_F(PlaySessionTest, FailingFrameStopsTheGameButNotTheWindow) {
    PlaySessionOptions options = quietOptions();
    options.roomViews = [](const RoomViewInputs&) -> std::unique_ptr<RoomView> {
        throw std::runtime_error("no sprites here");
    };
    // Succeeds although the factory throws, because the view is first built in a frame and not by
    // the constructor. That is why the error output is captured only from here on.
    start(std::move(options));
    ::testing::internal::CaptureStderr();
    // `frame` must return true even though its work failed, since the window has to stay open to
    // be closed by the player.
    frames(1);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(session->failed());
    EXPECT_NE(report.find("Error caught in main loop tick"), std::string::npos) << report;
    EXPECT_NE(report.find("could not build the view of room"), std::string::npos) << report;
    EXPECT_NE(report.find("no sprites here"), std::string::npos) << report;

    const double gameTime = gameState().gameTime;
    frames(3);
    EXPECT_EQ(gameState().gameTime, gameTime) << "the game waits";
    push(SDL_Event{.type = SDL_QUIT});
    EXPECT_FALSE(session->frame(frameMs)) << "the window still closes";
}

// One pixel of the window, counted from its top left corner, with the colour expected there as
// 0xRRGGBBAA.
struct Probe {
    int x;
    int y;
    std::uint32_t rgba;
};

struct FrameCase {
    const char* name;
    int width;
    int height;
    store::DeviceType device;
    std::vector<Probe> probes;
};

// GoogleTest finds this by its name and parameter type and prints the case's name in messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the session fixture to the parameter interface, so that `TEST_P` can use `start` and
// `frames` as well as `GetParam`.
class DrawnFrameTest : public PlaySessionTest, public ::testing::WithParamInterface<FrameCase> {};

// Compares channel by channel, alpha included, and allows a difference of 2 for rounding in the GL
// driver: 0x10 and 0x12 match, 0x10 and 0x13 do not. Subtracting the packed numbers would let a
// step of 1 in red outweigh everything below it.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2) {
            return false;
        }
    }
    return true;
}

TEST_P(DrawnFrameTest, StageIsUpscaledNearestNeighbourAndCentred) {
    const FrameCase& c = GetParam();
    PlaySessionOptions options = quietOptions();
    options.window.width = c.width;
    options.window.height = c.height;
    // Added to the muted settings already there; it does not replace them.
    options.game.runSettings["displaySettings"]["emulatedResolution"] = "zxSpectrum";
    PlaySession& game = start(std::move(options), c.device);
    frames(1);
    const gfx::Image frame = game.screenshot();
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    // The probes sit on both sides of each edge. In the 800 x 600 window the marker covers 256 x 3
    // = 768 columns from x = 1 and 192 x 3 = 576 rows from y = 0, so (768, 575) is its last pixel
    // and (769, 0) is black. Upright, the 768 run down from y = 1 and the 576 run left from x =
    // 599, ending at (24, 768).
    for (const Probe& probe : c.probes) {
        EXPECT_PRED2(near, frame.rgba(probe.x, probe.y), probe.rgba) << "at " << probe.x << ", " << probe.y;
    }
}

// The marker is 256 x 192 game pixels with its top-left pixel in the corner colour.
INSTANTIATE_TEST_SUITE_P(
    Windows, DrawnFrameTest,
    ::testing::Values(
        // 3 x (266 x 200) in 800 x 600: one spare column each side.
        FrameCase{"startWindow",
                  800,
                  600,
                  store::DeviceType::desktop,
                  {{0, 0, black},
                   {1, 0, markerCorner},
                   {3, 2, markerCorner},
                   {4, 0, markerFill},
                   {1, 3, markerFill},
                   {768, 575, markerFill},
                   {769, 0, black},
                   {1, 576, black},
                   {799, 599, black}}},
        FrameCase{"wide",
                  1000,
                  500,
                  store::DeviceType::desktop,
                  {{0, 0, markerCorner},
                   {1, 1, markerCorner},
                   {2, 0, markerFill},
                   {511, 383, markerFill},
                   {512, 0, black},
                   {0, 384, black}}},
        // Turned a quarter clockwise: the marker's top-left pixel is at the top-right, its x runs downwards.
        FrameCase{"uprightPhone",
                  600,
                  800,
                  store::DeviceType::mobile,
                  {{599, 1, markerCorner},
                   {597, 3, markerCorner},
                   {596, 1, markerFill},
                   {599, 4, markerFill},
                   {24, 768, markerFill},
                   {23, 400, black},
                   {300, 0, black},
                   {300, 769, black}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Every other row of what it is given turned black: run over the stage, the rows are canvas pixels, not the
// three-pixel-high game pixels of the scene.
std::shared_ptr<const gfx::Filter> blackOddRows() {
    // The coordinate of a pixel's centre times the height gives its row plus a half: row 1 gives
    // 1.5, floor 1, remainder 1, hence black, while row 2 gives remainder 0 and is kept. With 600
    // rows, counting from the bottom would swap odd and even, so the probes also check that row 0
    // is at the top.
    gfx::ShaderFilter filter;
    filter.fragmentSource = R"(
void main() {
    vec4 colour = texture(uInput, vTexCoord);
    fragColour = mod(floor(vTexCoord.y * uInputSize.y), 2.0) < 1.0 ? colour : vec4(0.0, 0.0, 0.0, 1.0);
}
)";
    return std::make_shared<const gfx::Filter>(std::move(filter));
}

TEST_F(PlaySessionTest, FrameFiltersRunOverTheUpscaledStage) {
    PlaySessionOptions options = quietOptions();
    options.game.runSettings["displaySettings"]["emulatedResolution"] = "zxSpectrum";
    PlaySession& game = start(std::move(options));
    game.stage().setFrameFilters({blackOddRows()});
    frames(1);
    const gfx::Image frame = game.screenshot();
    // Rows 0, 1 and 2 at x = 1 belong to one game pixel, yet only row 1 turns black. A filter run
    // before the upscale would have treated all three alike.
    for (const Probe& probe : std::vector<Probe>{{1, 0, markerCorner},
                                                 {1, 1, black},
                                                 {1, 2, markerCorner},
                                                 {4, 4, markerFill},
                                                 {4, 5, black},
                                                 {768, 574, markerFill},
                                                 {768, 575, black},
                                                 {0, 4, black}}) {
        EXPECT_PRED2(near, frame.rgba(probe.x, probe.y), probe.rgba) << "at " << probe.x << ", " << probe.y;
    }
    // An empty list takes the filters off again, and the next frame shows it.
    game.stage().setFrameFilters({});
    frames(1);
    EXPECT_PRED2(near, game.screenshot().rgba(1, 1), markerCorner) << "without filters the rows are whole again";
}

// Null when the room has no entry tune, as in a muted game.
const ItemInPlay* roomEntrySound(const RoomState& room) {
    return room.items.find("roomEntrySound");
}

// False as well for an item that carries no sound state.
bool played(const ItemInPlay& item) {
    const auto* state = statePart<SoundEffectState>(item);
    return state && state->played;
}

TEST_F(PlaySessionTest, RoomEntryTunesPlayOnTheSoundDeviceAndFadeWithTheirRoom) {
    PlaySessionOptions options;
    // Replaces the quiet options: the device is left on, using SDL's dummy driver, and the tune is
    // asked for in every room.
    options.game.runSettings = Json{{"soundSettings", {{"roomEntryTunes", "always"}}}};
    PlaySession& game = start(std::move(options));
    const ItemInPlay* fanfare = roomEntrySound(*currentRoom(gameState()));
    ASSERT_NE(fanfare, nullptr);
    EXPECT_EQ(configAs<SoundEffectConfig>(*fanfare)->soundId, "fanfare") << "a new game's first room";

    // Frames alone pass no real time, and the sound is made ready in the background, so each turn
    // also sleeps 2 ms. The limit of 500 turns, about a second of sleep, makes a tune that never
    // starts fail the test instead of hanging it.
    const auto waitUntilPlayed = [&](const ItemInPlay& item) {
        for (int i = 0; i < 500 && !played(item); ++i) {
            frames(1);
            SDL_Delay(2);
        }
        EXPECT_TRUE(played(item));
    };
    waitUntilPlayed(*fanfare);
    // Returns shared ownership, so the fanfare's source can still be asked about after it has left
    // the list of playing sources.
    const auto playing = [&](const std::string& id) -> std::shared_ptr<audio::BufferSourceNode> {
        for (const auto& source : game.sound().context().playingSources()) {
            if (source->label() == id) {
                return source;
            }
        }
        return nullptr;
    };
    const auto fanfareSource = playing("fanfare");
    ASSERT_NE(fanfareSource, nullptr);
    EXPECT_FALSE(fanfareSource->stopping());

    const std::string startPlanet = currentRoom(gameState())->planet;
    // The tune of a room is labelled with its planet, so the search needs a planet other than the
    // first one that is also the name of a sound.
    const auto elsewhere =
        std::find_if(campaign->rooms.begin(), campaign->rooms.end(), [&](const RoomDefinition& room) {
            return room.planet != startPlanet && audio::isSoundId(room.planet);
        });
    ASSERT_NE(elsewhere, campaign->rooms.end());
    game.game()->changeRoom(elsewhere->id);
    const ItemInPlay* tune = roomEntrySound(*currentRoom(gameState()));
    ASSERT_NE(tune, nullptr);
    waitUntilPlayed(*tune);
    EXPECT_NE(playing(elsewhere->planet), nullptr);
    // Either answer is right: depending on how much real time has passed, the fade is still
    // running or already over.
    EXPECT_TRUE(fanfareSource->stopping() || fanfareSource->ended()) << "the first room's tune fades out";
}

TEST_F(PlaySessionTest, GameplaySoundsAreDecodedBehindTheFirstFrame) {
    PlaySessionOptions options = quietOptions();
    // Takes the mute out of the quiet options but leaves the device off, so the samples are wanted
    // although nothing can be heard.
    options.game.runSettings = Json::object();
    PlaySession& game = start(std::move(options));
    const auto decoded = [&] { return game.sound().engine().samples().buffer("tibbitJumping") != nullptr; };
    EXPECT_FALSE(decoded()) << "nothing is loaded before the first frame";
    EXPECT_FALSE(game.firstGameplayMark());
    frames(1);
    EXPECT_TRUE(game.firstGameplayMark());
    // Decoding goes on beside the frames, so this waits in real time, at most 500 times 2 ms, and
    // stops once the buffer is there.
    for (int i = 0; i < 500 && !decoded(); ++i) {
        frames(1);
        SDL_Delay(2);
    }
    EXPECT_TRUE(decoded());
}

TEST_F(PlaySessionTest, MutedGameHasNoRoomEntryTune) {
    PlaySessionOptions options;
    options.game.runSettings = Json{{"soundSettings", {{"mute", true}, {"roomEntryTunes", "always"}}}};
    PlaySession& game = start(std::move(options));
    // The mute wins over "always": the room does not even hold the item that would play the tune.
    EXPECT_EQ(roomEntrySound(*currentRoom(gameState())), nullptr);
    frames(5);
    EXPECT_TRUE(game.sound().context().playingSources().empty());
}

TEST_F(PlaySessionTest, ThePauseAndMenuKeysGoThroughTheStoreAndStopGameTime) {
    start();
    frames(2);
    tapKey(SDLK_p);
    EXPECT_EQ(menuIds(), std::vector<std::string>{"hold"});
    // Taken after both frames of the tap, when the hold is already in force, so not even one more
    // frame may add to it.
    const double gameTime = gameState().gameTime;
    frames(5);
    EXPECT_EQ(gameState().gameTime, gameTime) << "held";
    tapKey(SDLK_m);
    EXPECT_EQ(menuIds(), (std::vector<std::string>{"map", "hold"}));
    // Closed in reverse order, the map first and the pause beneath it second.
    tapKey(SDLK_m);
    tapKey(SDLK_p);
    EXPECT_TRUE(menuIds().empty());
    tapKey(SDLK_ESCAPE);
    EXPECT_EQ(menuIds(), std::vector<std::string>{"mainMenu"});
    EXPECT_EQ(store->getState().gameMenus.openMenus[0].menuParam["isClosable"], true);
    tapKey(SDLK_ESCAPE);
    frames(2);
    EXPECT_GT(gameState().gameTime, gameTime) << "playing again";
}

TEST_F(PlaySessionTest, DisplayKeysWriteTheStoreAndAnAssignmentInProgressDisablesThem) {
    start();
    frames(1);
    const auto setting = [this](const char* path) { return store::selectUserSetting(store->getState(), path); };
    tapKey(SDLK_F8);
    EXPECT_EQ(setting("displaySettings.crtFilter"), true);
    tapKey(SDLK_0);
    EXPECT_EQ(setting("displaySettings.emulatedResolution"), "handheld");
    EXPECT_EQ(session->settings().emulatedResolution, "handheld") << "the session reads the setting back";
    tapKey(SDLK_F10);
    EXPECT_EQ(setting("displaySettings.sprites"), (Json{{"name", "Cubewright"}, {"uncolourised", true}}));
    tapKey(SDLK_F9);
    EXPECT_EQ(setting("showFps"), true);

    tapKey(SDLK_p);
    // With the pause menu open this press must not reach the setting, which keeps the value the
    // first F9 gave it.
    tapKey(SDLK_F9);
    EXPECT_EQ(setting("showFps"), true) << "no frame-rate key while a menu is open";
    tapKey(SDLK_BACKSPACE);
    EXPECT_TRUE(menuIds().empty()) << "the exit key closes the top menu";
    tapKey(SDLK_BACKSPACE);
    EXPECT_TRUE(menuIds().empty());

    // While a key is being chosen for jump, any key may be the answer, so pause, map and menu keys
    // must open nothing.
    store->dispatch(store::actions::assignInputStart("jump"));
    tapKey(SDLK_p);
    tapKey(SDLK_m);
    tapKey(SDLK_ESCAPE);
    EXPECT_TRUE(menuIds().empty());
}

TEST_F(PlaySessionTest, HidingTheWindowHoldsAndSaves) {
    start();
    frames(1);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // No window id is set here, and the session is still expected to respond.
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(event);
    frames(1);
    EXPECT_EQ(menuIds(), std::vector<std::string>{"hold"});
    EXPECT_EQ(saves, 1);
}

TEST_F(PlaySessionTest, TheGameFollowsTheStoresRunningFlag) {
    start(quietOptions(), store::DeviceType::desktop, false);
    frames(1);
    EXPECT_EQ(session->game(), nullptr) << "the main menu, no game";
    store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn()));
    // The dispatch only changes the store; the session makes the game when its next frame sees the
    // flag.
    frames(1);
    ASSERT_NE(session->game(), nullptr);
    EXPECT_EQ(menuIds(), std::vector<std::string>{"crowns"});
    EXPECT_TRUE(store->getState().gameInPlay.gameInPlay.roomsExplored.contains(currentRoom(gameState())->id));
    // Read now because `game()` is null once the game is over, when the number is needed for the
    // comparison.
    const std::size_t rooms = session->game()->campaign().rooms.size();
    store->dispatch(store::actions::gameOver(false));
    frames(2);
    EXPECT_EQ(session->game(), nullptr);
    EXPECT_EQ(menuIds(), (std::vector<std::string>{"score", "mainMenu"}));
    // The score, drawn once the game has stopped, still counts the rooms of the campaign played.
    std::string words;
    // The phrase may be spread over several spans, so the text is joined before it is searched;
    // blocks of other kinds are passed over.
    for (const ui::Block& block : session->menus().content().value().blocks) {
        if (const auto* text = std::get_if<ui::TextBlock>(&block)) {
            for (const ui::Span& span : text->spans) {
                words += span.text;
            }
        }
    }
    EXPECT_NE(words.find(" / " + std::to_string(rooms) + " rooms"), std::string::npos) << words;
}

TEST_F(PlaySessionTest, ACampaignThatCannotLoadShowsTheErrorDialog) {
    start(quietOptions(), store::DeviceType::desktop, false);
    // Not the built-in locator, so the loader set up in `start` throws.
    store->dispatch(store::actions::gameStarted({"someone", "missing", -1}));
    ::testing::internal::CaptureStderr();
    frames(1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(session->game(), nullptr);
    EXPECT_TRUE(session->failed());
    const Json& errors = store->getState().gameMenus.openMenus.at(0).menuParam;
    // The general message comes first, and at least one more entry must follow it.
    ASSERT_GE(errors.size(), 2U);
    EXPECT_EQ(errors[0]["message"], "error in loading game assets or state");
}

TEST_F(PlaySessionTest, StoredSettingsApplyUnderThisRunsOwn) {
    start();
    store->dispatch(store::actions::setGameSpeed(2.0));
    // The store now says unmuted while the options of this run say muted, so the two disagree on
    // purpose.
    store->dispatch(store::actions::toggleUserSetting("soundSettings.mute", false));
    frames(1);
    EXPECT_EQ(session->settings().gameSpeed, 2.0);
    EXPECT_TRUE(session->settings().soundMuted) << "--mute for this run wins over the stored setting";
    const double before = gameState().gameTime;
    frames(1);
    // One frame at double speed: 16 x 2 = 32 ms of game time.
    EXPECT_DOUBLE_EQ(gameState().gameTime - before, frameMs * 2.0);
    EXPECT_EQ(store->getState().userSettings.userSettings["soundSettings"]["mute"], false) << "not written";
}

} // namespace
} // namespace tw::app
