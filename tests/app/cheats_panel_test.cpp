// The cheats panel in the real frame loop: its button opens and closes it only while cheats are on, its buttons
// move and summon characters, make items, change lives and the game speed, gate the debugging aids, and lose and
// restore the drawing.
#include "app/bounding_box_picking.h"
#include "app/play_session.h"
#include "app/room_render_view.h"
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"
#include "offscreen_play.h"
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"
#include "render/ui/dialog_drawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>

namespace tw::app {
namespace {

// Drives a whole play session with synthetic SDL events and store actions, then reads the outcome
// from the store, the game state, the session's settings or a screenshot. Each test calls start
// for a fresh store and session, usually opens the panel by an action, and selects items by id
// through the same callbacks the dialog holds. Nothing takes effect until a frame runs, so the
// helpers end by running one or more. The campaign is loaded once and shared by all the tests.
constexpr double panelFrameMs = 16;

class CheatsPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::startOffscreenVideo();
        campaign = testing::builtInCampaign();
    }

    /// The built-in game, its crowns screen closed, with the launch parameter `cheats` when asked.
    void start(bool cheats = true) {
        PlaySessionOptions options;
        // Muted and without a sound device, so the tests need no audio hardware.
        options.game.runSettings = Json{{"soundSettings", {{"mute", true}}}};
        options.soundDevice = false;
        options.roomViews = roomRenderViews("Cubewright");
        // Each start is handed the campaign loaded for the suite instead of loading it again.
        options.game.campaigns = [](const CampaignLocator&) { return campaign; };
        // Saving does nothing, so no test leaves a saved game for the next one.
        options.game.saveGame = [](store::Store&, const GameState&) {};
        // The session was built on the current store, so it has to go before that store is
        // replaced below. This matters in tests that call start more than once.
        session.reset();
        store::StoreEnvironment environment;
        environment.deviceType = store::DeviceType::desktop;
        if (cheats) {
            environment.launchParameters.set("cheats", "1");
        }
        store = store::createStore(environment);
        store->dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
        session = std::make_unique<PlaySession>(*store, std::move(options));
        // Drops events still queued from before, which the first frame would otherwise take as
        // input to the new session.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        frames(3);
        store->dispatch(store::actions::closeAllMenus());
        frames(1);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT returns from this helper alone; the calling test records the failure
            // but carries on.
            ASSERT_TRUE(session->frame(panelFrameMs));
        }
    }

    /// A click at a point of the dialogs' screen (game pixels from the window's top-left).
    void click(const Xy& at) {
        // Takes game pixels to the window coordinates SDL events use. With an upscale of 2, a
        // display scale of 1.5 and a device pixel ratio of 2 the factor is 1.5, so a point at 100
        // becomes 150.
        const double scale = session->placement().upscale.gameEngineUpscale * session->placement().displayScale /
                             session->window().devicePixelRatio();
        // The move, the press and the release each get a frame of their own, so the session sees
        // them as separate steps.
        for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = static_cast<int>(at.x * scale);
                event.motion.y = static_cast<int>(at.y * scale);
                event.motion.xrel = 1;
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = static_cast<int>(at.x * scale);
                event.button.y = static_cast<int>(at.y * scale);
            }
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            frames(1);
        }
    }

    /// Moves the mouse to, then clicks, the middle of an item's box as the room is drawn.
    void clickItem(const ItemInPlay& item, bool release = true) {
        const Box& box = item.state.box;
        // The point goes from the box's middle to the screen projection, then through the room's
        // scroll, the stage transform, and the display scale and offset. Dividing by the device
        // pixel ratio gives window coordinates. Unlike click, this follows the scrolled room and
        // not the dialogs' screen.
        const Xy inRoom = render::projectToScreen({box.x + box.xd / 2, box.y + box.yd / 2, box.z + box.zd / 2},
                                                  render::currentCameraAngle(gameState()));
        const gfx::Vec2 scroll = session->roomPosition().value();
        const ScreenPlacement& p = session->placement();
        const gfx::Vec2 stage = p.gameToStage.apply({inRoom.x + scroll.x, inRoom.y + scroll.y});
        const double ratio = session->window().devicePixelRatio();
        const int x = static_cast<int>((stage.x * p.displayScale + p.offset.x) / ratio);
        const int y = static_cast<int>((stage.y * p.displayScale + p.offset.y) / ratio);
        for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            // Without the release the button stays held, which lets a test look at what is under
            // the pointer before the tap is complete.
            if (type == SDL_MOUSEBUTTONUP && !release) {
                return;
            }
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = x;
                event.motion.y = y;
                event.motion.xrel = 1;
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = x;
                event.button.y = y;
            }
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            frames(1);
        }
    }

    void clickCheatsButton() {
        // The place is asked for on each call, and the click is sent even when no button is shown
        // there; the test without cheats depends on that.
        const gfx::Rect button = CheatsButton::placeOn(session->menuScreen());
        click({button.x + button.width / 2, button.y + button.height / 2});
    }

    void openPanel() {
        // Opens the panel by an action, so tests of its contents do not depend on the button.
        store->dispatch(store::actions::goToSubmenu("cheats"));
        frames(1);
    }

    /// Selects one of the panel's items as the dialog does, then lets a frame pass.
    void select(const std::string& id) {
        ASSERT_TRUE(session->menus().content()) << "no dialog shows";
        const ui::MenuItem* item = ui::findMenuItem(*session->menus().content(), id);
        ASSERT_NE(item, nullptr) << id;
        // An item without a callback fails here with its id, since calling an empty std::function
        // would throw.
        ASSERT_TRUE(item->onSelect) << id;
        item->onSelect();
        frames(1);
    }

    /// Keys as SDL delivers typing: each key's press, its text, its release; then a frame.
    void type(const std::string& text) {
        for (const char c : text) {
            // SDL names letter keys by their lower-case character, so "J" is sent as the key j
            // while the text event keeps the capital. The cast matters because tolower is
            // undefined for negative values.
            const auto key = static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(c)));
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = key;
            down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            // One byte per character, with the rest of the buffer zero from the initialisation, so
            // this helper suits ASCII text.
            typed.text.text[0] = c;
            SDL_Event up = down;
            up.type = SDL_KEYUP;
            for (SDL_Event* event : {&down, &typed, &up}) {
                ASSERT_EQ(SDL_PushEvent(event), 1);
            }
        }
        // All the text is queued before this one frame, so a whole word arrives at once.
        frames(1);
    }

    void press(SDL_Keycode key) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        down.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        // The press gets a frame before the release is queued. No text event is sent, which is why
        // this serves for editing and menu keys and not for typing.
        ASSERT_EQ(SDL_PushEvent(&down), 1);
        frames(1);
        ASSERT_EQ(SDL_PushEvent(&up), 1);
        frames(1);
    }

    /// The panel's items whose ids start with the prefix, in order.
    std::vector<std::string> itemIds(std::string_view prefix) const {
        std::vector<std::string> ids;
        // Reads the dialog as it is now, so a search narrows the result. A dialog must be open, as
        // the content is used without a check.
        for (const ui::Block& block : session->menus().content()->blocks) {
            if (const auto* list = std::get_if<ui::MenuList>(&block)) {
                for (const ui::MenuItem& item : list->items) {
                    if (item.id.starts_with(prefix)) {
                        ids.push_back(item.id);
                    }
                }
            }
        }
        return ids;
    }

    const ui::TextEntryState& entry(const std::string& id) const {
        // The id has to name a text entry of the open dialog. The state compares as its text and
        // the caret position.
        return ui::findMenuItem(*session->menus().content(), id)->entry->state;
    }

    std::vector<std::string> menuIds() const {
        std::vector<std::string> ids;
        // Taken from the store and not from the drawn dialog; an empty result means that no menu
        // is open.
        for (const auto& menu : store->getState().gameMenus.openMenus) {
            ids.push_back(menu.menuId);
        }
        return ids;
    }

    GameState& gameState() { return session->game()->gameState(); }
    std::string roomOf(CharacterName name) {
        const auto& room = gameState().roomOf(name);
        // A character who is not in any room gives an empty string, which the summon test uses to
        // show that the single characters are gone.
        return room ? room->id : "";
    }
    double lives(CharacterName name) {
        const ItemInPlay* item = playableItem(gameState(), name);
        // Any name but wendle is read as tibbit, so this is for those two, and the character must
        // be in play.
        return name == CharacterName::wendle ? wendleState(*item)->lives : tibbitState(*item)->lives;
    }

    static std::shared_ptr<const Campaign> campaign;
    std::unique_ptr<store::Store> store;
    // Declared after the store so that it is destroyed first, while the store it refers to still
    // exists.
    std::unique_ptr<PlaySession> session;
};

std::shared_ptr<const Campaign> CheatsPanelTest::campaign;

TEST_F(CheatsPanelTest, TheButtonOpensAndClosesThePanelOnlyWhileCheatsAreOn) {
    start();
    clickCheatsButton();
    EXPECT_EQ(menuIds(), std::vector<std::string>{"cheats"});
    EXPECT_TRUE(store::selectGamePaused(store->getState()));
    // The second click lands on the same spot with the panel open, so the button must stay usable
    // above the dialog.
    clickCheatsButton();
    EXPECT_TRUE(menuIds().empty());

    start(false);
    clickCheatsButton();
    EXPECT_TRUE(menuIds().empty()) << "without cheats there is no button";
}

TEST_F(CheatsPanelTest, RoomSelectAndSummonsMoveTheCharacters) {
    start();
    openPanel();
    ASSERT_EQ(roomOf(CharacterName::tibbit), "grimhold1tibbit");
    select("room:jail2");
    EXPECT_EQ(roomOf(CharacterName::tibbit), "jail2");
    EXPECT_EQ(store::selectSelectedRoomId(store->getState()), "jail2") << "the map's selected room too";
    EXPECT_EQ(gameState().currentCharacterName, CharacterName::tibbit);
    select("jump:grimhold1tibbit");
    EXPECT_EQ(roomOf(CharacterName::tibbit), "grimhold1tibbit") << "the starting-room button";

    ASSERT_EQ(roomOf(CharacterName::wendle), "jail1wendle");
    // Tibbit is the current character, so wendle comes to tibbit's room.
    select("summon:wendle");
    EXPECT_EQ(roomOf(CharacterName::wendle), "grimhold1tibbit");
    select("summon:tibbit");
    EXPECT_EQ(roomOf(CharacterName::tibbit), "grimhold1tibbit") << "already here: nothing happens";

    select("summon:tibbitWendle");
    EXPECT_EQ(gameState().currentCharacterName, CharacterName::tibbitWendle);
    EXPECT_EQ(roomOf(CharacterName::tibbitWendle), "grimhold1tibbit");
    // Merging replaces the two characters, so neither has a room of its own any more.
    EXPECT_EQ(roomOf(CharacterName::tibbit), "");
    EXPECT_EQ(roomOf(CharacterName::wendle), "");
    EXPECT_FALSE(session->failed());
}

TEST_F(CheatsPanelTest, TheSearchesFilterRoomsAndTypesAndTheirTypingStaysOutOfTheGame) {
    start();
    openPanel();
    const std::size_t allRooms = itemIds("room:").size();
    // Fixes the unfiltered count, so that the smaller count after typing can be put down to the
    // search.
    ASSERT_EQ(allRooms, campaign->rooms.size());
    store->dispatch(store::actions::setFocussedMenuItemId("roomSearch", true));
    frames(1);
    type("JAIL1");
    const std::vector<std::string> found = itemIds("room:");
    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), allRooms);
    for (const std::string& id : found) {
        EXPECT_TRUE(id.starts_with("room:jail1")) << id << ": case is ignored";
    }
    EXPECT_EQ(found.front(), "room:jail1wendle") << "still in natural order";

    // The map key and the menu's Back key type and edit instead of acting.
    type("m");
    // The entry now reads "JAIL1m". Had the m opened the map instead, the list of jail1 rooms
    // would still be there.
    EXPECT_TRUE(itemIds("room:").empty()) << "no room matches";
    press(SDLK_BACKSPACE);
    EXPECT_EQ(menuIds(), std::vector<std::string>{"cheats"});
    // Backspace removed the m and left the caret after the fifth character, with the panel still
    // open.
    EXPECT_EQ(entry("roomSearch"), (ui::TextEntryState{"JAIL1", 5}));
    press(SDLK_LEFT);
    press(SDLK_LEFT);
    press(SDLK_BACKSPACE);
    EXPECT_EQ(entry("roomSearch"), (ui::TextEntryState{"JAL1", 2}));
    // Home puts the caret at 0, and Delete takes the J after it without moving it.
    press(SDLK_HOME);
    press(SDLK_DELETE);
    EXPECT_EQ(entry("roomSearch"), (ui::TextEntryState{"AL1", 0}));

    store->dispatch(store::actions::setFocussedMenuItemId("bbFilter", true));
    frames(1);
    type("Spr");
    const std::vector<std::string> types = itemIds("bb:");
    EXPECT_EQ(types, std::vector<std::string>{"bb:spring"});
    EXPECT_EQ(entry("roomSearch").text, "AL1") << "each entry keeps its own text";

    // Away from the entries the same keys act again: Backspace goes back.
    store->dispatch(store::actions::setFocussedMenuItemId("lives++", true));
    frames(1);
    // The focus is on a button now, so the key that edited text before closes the panel.
    press(SDLK_BACKSPACE);
    EXPECT_TRUE(menuIds().empty());
    openPanel();
    EXPECT_EQ(itemIds("room:").size(), allRooms) << "the searches start empty when the panel opens again";
    EXPECT_FALSE(session->failed());
}

TEST_F(CheatsPanelTest, SummonedItemsAppearAboveTheCharacterWithIdsOfTheirOwn) {
    start();
    openPanel();
    // A copy taken before anything is summoned, so the heights below are measured from where the
    // character stood.
    const Box character = currentPlayable(gameState())->state.box;
    for (const char* name : {"ball", "dalek", "skiHead", "crown.safari", "extra-life"}) {
        for (int i = 0; i < 2; ++i) {
            // Each item is summoned twice to show that a repeat gets its own id and does not
            // replace the first.
            select(std::string("summonItem:") + name);
        }
    }
    const RoomState& room = *currentRoom(gameState());
    std::map<ItemType, int> made;
    for (const auto& item : room.items) {
        // The marker in the id separates the summoned items from those the room already had, which
        // may share their types.
        if (item->id.find("/cheat") != std::string::npos) {
            ++made[item->type];
            EXPECT_GE(item->state.box.z, character.z + character.zd + 24) << item->id;
        }
    }
    EXPECT_EQ(made[ItemType::ball], 2);
    // Two daleks and two skiHeads make four monsters; two crowns and two extra lives make the four
    // pickups.
    EXPECT_EQ(made[ItemType::monster], 4);
    EXPECT_EQ(made[ItemType::pickup], 4);
    EXPECT_FALSE(session->failed());
}

TEST_F(CheatsPanelTest, LivesPokesAddAndTakeLivesOfTheCurrentCharacterOnly) {
    start();
    openPanel();
    const double tibbitLives = lives(CharacterName::tibbit);
    const double wendleLives = lives(CharacterName::wendle);
    // Two up and one down leave a net gain of one, so the result would differ if either button did
    // nothing.
    select("lives++");
    select("lives++");
    select("lives--");
    EXPECT_EQ(lives(CharacterName::tibbit), tibbitLives + 1);
    EXPECT_EQ(lives(CharacterName::wendle), wendleLives);
}

TEST_F(CheatsPanelTest, GameSpeedZeroFreezesWithoutADialogAndTheOptionsCycleItToOne) {
    start();
    openPanel();
    select("speed:0");
    EXPECT_EQ(session->settings().gameSpeed, 0);
    // An open menu pauses the game too, so the panel is closed first and the standstill must come
    // from the speed.
    store->dispatch(store::actions::backToParentMenu());
    frames(1);
    const double before = gameState().gameTime;
    frames(10);
    EXPECT_EQ(gameState().gameTime, before);
    EXPECT_TRUE(menuIds().empty());
    // With no argument the action steps through the options' speeds instead of setting one.
    store->dispatch(store::actions::setGameSpeed());
    frames(1);
    EXPECT_EQ(session->settings().gameSpeed, 1) << "0 is not among the options' speeds";
    frames(5);
    EXPECT_GT(gameState().gameTime, before);

    openPanel();
    select("speed:.5");
    EXPECT_EQ(session->settings().gameSpeed, 0.5) << "labelled without the leading zero";
    // These two are checked just for running on without failure, with the panel closed so that the
    // game is not paused.
    for (const char* extreme : {"speed:-1", "speed:250"}) {
        select(extreme);
        store->dispatch(store::actions::backToParentMenu());
        frames(10);
        EXPECT_FALSE(session->failed()) << extreme << " plays on";
        openPanel();
    }
}

TEST_F(CheatsPanelTest, TheDebuggingAidsReachTheRoomViewOnlyWithCheats) {
    start();
    // Nothing moves between the two pictures but the aid.
    store->dispatch(store::actions::setGameSpeed(0));
    frames(1);
    const gfx::Image plain = session->screenshot();
    openPanel();
    select("scrollBounds");
    // Closed before the second picture, so the dialog itself does not count among the differing
    // pixels.
    store->dispatch(store::actions::backToParentMenu());
    frames(1);
    const gfx::Image withBounds = session->screenshot();
    int differing = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            differing += plain.rgba(x, y) != withBounds.rgba(x, y);
        }
    }
    EXPECT_GT(differing, 2000) << "the room is drawn again with its scroll bounds";
    openPanel();
    // The same item switches the aid off again, before the others are tried.
    select("scrollBounds");
    select("bb:wall");
    select("subRooms");
    select("shadowMasks");
    EXPECT_EQ(session->settings().debug.boundingBoxTypes, std::vector<std::string>{"wall"});
    EXPECT_TRUE(session->settings().debug.subRooms);
    EXPECT_TRUE(session->settings().debug.shadowMasks);
    // With wall alone shown, the first press fills in every type; the next one, with all shown,
    // clears them.
    select("bbItems");
    EXPECT_EQ(session->settings().debug.boundingBoxTypes.size(), static_cast<std::size_t>(itemTypeCount));
    select("bbItems");
    EXPECT_TRUE(session->settings().debug.boundingBoxTypes.empty()) << "all, then none";

    start(false);
    // Set by actions because the panel cannot be relied on without cheats; the settings are in the
    // store, yet must not reach the session.
    store->dispatch(store::actions::setShowBoundingBoxType(std::nullopt, true));
    store->dispatch(store::actions::setShowShadowMasks(true));
    frames(1);
    EXPECT_FALSE(session->settings().debug.any()) << "stored settings draw nothing without cheats";
}

TEST_F(CheatsPanelTest, AShownBoxIsNamedUnderThePointerAndTappingAWayOutFollowsIt) {
    struct Case {
        const char* room;
        ItemType type;
        // Null means that the expected room is read from the door's own config.
        const char* leadsTo;
    };
    const Case cases[] = {
        {"grimhold1tibbit", ItemType::doorFrame, nullptr},
        {"grimhold6", ItemType::teleporter, "market1"},
        // A lift goes to the room above its sub-room.
        {"jail10", ItemType::lift, "jail11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        start();
        // The first case already starts in its room, so no change is made there.
        if (roomOf(CharacterName::tibbit) != c.room) {
            session->game()->changeRoom(c.room);
        }
        // Nothing moves under the pointer while it aims.
        store->dispatch(store::actions::setGameSpeed(0));
        const ItemInPlay* target = nullptr;
        for (const auto& item : currentRoom(gameState())->items) {
            const auto* frame = configAs<DoorFrameConfig>(*item);
            // Door frames to "$$final" are left out because they lead to no room that could be
            // compared. Other types have no such config and match by type alone; the last match is
            // used.
            if (item->type == c.type && (!frame || frame->door.toRoom != "$$final")) {
                target = item.get();
            }
        }
        ASSERT_NE(target, nullptr);
        // Copied into a string before the click, since following the way out changes the current
        // room.
        const std::string to = c.leadsTo ? c.leadsTo : configAs<DoorFrameConfig>(*target)->door.toRoom;
        const std::string type(itemTypeName(c.type));
        store->dispatch(store::actions::setShowBoundingBoxType(type, true));
        frames(2);
        clickItem(*target, false);
        const ItemInPlay* hovered = session->boxUnderPointer();
        ASSERT_NE(hovered, nullptr);
        // Compares the type and not the identity, so another box of the same type in front is
        // accepted, and the lines below describe the one actually hit.
        EXPECT_EQ(hovered->type, c.type);
        const Box& box = hovered->state.box;
        char at[64];
        // The %g format drops trailing zeros, so 16.0 is expected as "16".
        std::snprintf(at, sizeof at, "at (%g, %g, %g)", box.x, box.y, box.z);
        char size[64];
        std::snprintf(size, sizeof size, "size (%g, %g, %g)", box.xd, box.yd, box.zd);
        EXPECT_EQ(boundingBoxHoverLines(*hovered), (std::vector<std::string>{hovered->id + " " + type, at, size}));
        // A full tap this time, with the release that the first click held back.
        clickItem(*hovered);
        EXPECT_EQ(roomOf(gameState().currentCharacterName), to);
        EXPECT_TRUE(menuIds().empty());

        store->dispatch(store::actions::setShowBoundingBoxType(type, false));
        frames(2);
        EXPECT_EQ(session->boxUnderPointer(), nullptr) << "no type shown, nothing to pick";
    }
}

TEST_F(CheatsPanelTest, StateIsWrittenToTheLogAndCopiedAsIndentedJson) {
    start();
    openPanel();
    ::testing::internal::CaptureStderr();
    select("log:Room JSON");
    select("log:playable");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Room JSON: {"), std::string::npos) << log;
    // The log has compact JSON with no space after the colon, unlike the indented clipboard text
    // below.
    EXPECT_NE(log.find("\"id\":\"tibbit\""), std::string::npos) << log;

    select("cpy:Room state");
    // SDL hands over memory the caller must release with SDL_free, so the text is copied into a
    // string first.
    char* copied = SDL_GetClipboardText();
    const std::string text = copied ? copied : "";
    SDL_free(copied);
    ASSERT_TRUE(text.starts_with("{\n  \"")) << text.substr(0, 80);
    EXPECT_EQ(Json::parse(text).at("id"), "grimhold1tibbit");
}

TEST_F(CheatsPanelTest, LosingTheContextShowsBlackAndThenTheRoomAgain) {
    start();
    const auto litPixels = [this] {
        const gfx::Image image = session->screenshot();
        int lit = 0;
        for (int y = 0; y < image.height; y += 4) {
            for (int x = 0; x < image.width; x += 4) {
                // The mask leaves out the lowest byte, so a black pixel does not count as lit
                // because of its alpha. Every fourth pixel each way is sampled, one in sixteen,
                // and the limits below apply to that sample.
                lit += (image.rgba(x, y) & 0xffffff00) != 0;
            }
        }
        return lit;
    };
    // Shows that the room is lit to begin with, without which the dark check would prove nothing.
    ASSERT_GT(litPixels(), 100);
    openPanel();
    select("loseContext");
    // The panel's own pixels would count as lit, so it is closed before the picture is taken.
    store->dispatch(store::actions::backToParentMenu());
    frames(1);
    EXPECT_LT(litPixels(), 20) << "only the cheats button shows";
    // No input is sent here: the drawing has to come back by itself within these frames.
    frames(5);
    EXPECT_GT(litPixels(), 100);
    EXPECT_FALSE(session->failed());
}

} // namespace
} // namespace tw::app
