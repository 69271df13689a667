// The dialog layer against a real store and drawn with the real font: two-step items, disabled items skipped by
// keys, the pointer and the walking sounds, key assignment ended by the menu key, scrolling, and the editor page.
#include "app/menus/dialog_resources.h"
#include "app/menus/menu_layer.h"
#include "app/store/actions.h"
#include "engine/input/scripted_input_source.h"
#include "offscreen_gl.h"

#include <gtest/gtest.h>

#include <map>

namespace tw::menus {
namespace {

// Runs a MenuLayer against a real store and checks what it does to the state, the drawn item
// boxes, the scene and the sounds. Tests dispatch store actions to choose a dialog and a focus,
// script timed key presses, and play frames on one clock that moves on through the whole test.
// Each played frame samples the tracker first and then hands it to the layer in a MenuFrame. The
// layer's services are replaced by recorders, so exits, saves and sounds end up in lists that the
// tests compare. The drawing resources are shared by the whole suite, while everything else is new
// for each test.
std::string labelOf(const ui::DialogContent& content, std::string_view id) {
    const ui::MenuItem* item = ui::findMenuItem(content, id);
    std::string text;
    // The conditional yields a copy of the label in one branch and an empty list in the other; the
    // loop keeps that temporary alive. An id that is not in the dialog therefore gives an empty
    // string rather than a failure.
    for (const ui::Span& span : item ? item->label : std::vector<ui::Span>{}) {
        text += span.text;
    }
    return text;
}

class MenuLayerTest : public ::testing::Test {
protected:
    // Built once for the suite and deleted after its last test, so a test must not leave changes
    // in it that another would notice.
    static void SetUpTestSuite() { resources = new DialogResources(testing::OffscreenGl::instance().renderer()); }
    static void TearDownTestSuite() {
        delete resources;
        resources = nullptr;
    }

    // The recorders are put in place before the layer is built from the services. They capture
    // this fixture, whose lists they fill.
    MenuLayerTest() {
        services.exitProcess = [this](int code) { exitCodes.push_back(code); };
        services.saveAndFlush = [this] { ++flushes; };
        services.playSound = [this](const std::string& soundId, double gain) {
            // std::to_string writes six decimals, so a gain of 0.3 becomes "0.300000" and is cut
            // to "0.3". The cut does not round: 0.25 would be recorded as "0.2".
            sounds.push_back(soundId + "@" + std::to_string(gain).substr(0, 3));
        };
        services.loopSound = [this](const std::string& soundId, double gain, bool playing) {
            // A stopped sound keeps its entry with gain 0, so a test can tell "started and
            // stopped" from "never started", which has no entry.
            loops[soundId] = playing ? gain : 0;
        };
        layer = std::make_unique<MenuLayer>(store, services);
    }

    /// Where the item is drawn now, from the top of the screen: it moves up as the content scrolls down.
    double itemY(std::string_view id) const {
        for (const ui::ItemBox& box : layer->drawn().items) {
            if (box.id == id) {
                return box.rect.y;
            }
        }
        // This marks the test as failed but does not end it; the 0 only lets the caller carry on.
        ADD_FAILURE() << "no item " << id;
        return 0;
    }

    /// The input of the frames to come.
    void script(const std::string& steps) {
        // The tracker gets a plain pointer, so the source has to stay in the fixture for as long
        // as the tracker is sampled.
        source = std::make_unique<ScriptedInputSource>(parseInputScript(steps));
        tracker.setSource(source.get());
    }

    /// Runs frames of 16 ms until `untilMs`.
    void playUntil(double untilMs) {
        // The frame at `untilMs` itself is included, and timeMs is left at the next frame not yet
        // played. After playUntil(0) it is 16, and playUntil(100) then plays 16 to 96 and leaves
        // 112. Time is not reset between calls, so a later call with a smaller value plays
        // nothing.
        for (; timeMs <= untilMs; timeMs += 16) {
            tracker.sample(timeMs);
            frame();
        }
    }

    // Draws one frame without moving the clock or sampling the tracker, so a test that wants time
    // to pass adds to timeMs itself. The surface is 256 by 192, the size that pointer positions
    // refer to.
    void frame(std::optional<Xy> pointer = std::nullopt, bool moved = false, bool clicked = false) {
        MenuFrame f;
        f.tracker = &tracker;
        f.timeMs = timeMs;
        f.surface = resources->surface({}, {256, 192}, false, timeMs);
        f.pointer = pointer;
        f.pointerMoved = moved;
        f.clicked = clicked;
        layer->frame(f);
    }

    // The open menu the player sees is at the front of the list. At least one menu must be open,
    // as front() of an empty list is undefined.
    const store::OpenMenu& top() const { return store.getState().gameMenus.openMenus.front(); }

    static DialogResources* resources;
    store::Store store{store::StoreEnvironment{}};
    MenuServices services;
    std::vector<int> exitCodes;
    int flushes = 0;
    std::vector<std::string> sounds;
    /// The gain of each looping sound, 0 once stopped.
    std::map<std::string, double> loops;
    // Declared after the store, the services and the recorded lists, so it is destroyed before
    // them.
    std::unique_ptr<MenuLayer> layer;
    std::unique_ptr<ScriptedInputSource> source;
    InputStateTracker tracker;
    double timeMs = 0;
};

DialogResources* MenuLayerTest::resources = nullptr;

TEST_F(MenuLayerTest, ExitArmsThenEndsAndAnyFocusChangeDisarmsIt) {
    playUntil(0);
    EXPECT_EQ(top().focussedItemId, "playGame");
    store.dispatch(store::actions::setFocussedMenuItemId("exit", true));
    // Three different actions select the item: the jump at 48 arms it, then after the pointer has
    // disarmed it the menu_select at 200 arms it again and the swop at 300 ends the program.
    script(R"([{"atMs": 48, "tap": ["jump"]}, {"atMs": 200, "tap": ["menu_select"]},
                      {"atMs": 300, "tap": ["swop"]}])");
    playUntil(100);
    EXPECT_EQ(labelOf(*layer->content(), "exit"), "Again to exit");
    // The pointer moving over the armed item itself sends a focus change, which disarms it.
    for (const ui::ItemBox& box : layer->drawn().items) {
        if (box.id == "exit") {
            frame(Xy{box.rect.x + 2, box.rect.y + 2}, true);
        }
    }
    frame();
    EXPECT_EQ(labelOf(*layer->content(), "exit"), "Exit");
    EXPECT_TRUE(exitCodes.empty());
    playUntil(400);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(flushes, 1);
}

TEST_F(MenuLayerTest, DeleteEverythingNeedsTwoSelectionsAgainAfterTheFocusLeftIt) {
    store.dispatch(store::actions::goToSubmenu("modernisationOptions"));
    // The setting serves as a marker: the test sets it here and later expects it to be gone, which
    // shows that the clearing reached the user's settings.
    store.dispatch(store::actions::toggleUserSetting("showFps", true));
    playUntil(0);
    store.dispatch(store::actions::setFocussedMenuItemId("clearAllData", true));
    // The jump at 48 arms the item, away and towards take the focus off it and back, and the jump
    // at 192 only arms it once more. The one at 304 is the second in a row and clears.
    script(R"([{"atMs": 48, "tap": ["jump"]}, {"atMs": 96, "tap": ["away"]}, {"atMs": 144, "tap": ["towards"]},
                      {"atMs": 192, "tap": ["jump"]}, {"atMs": 304, "tap": ["jump"]}])");
    playUntil(500);
    EXPECT_EQ(top().menuId, "mainMenu") << "the second selection in a row cleared everything";
    // value() answers with the null default when the key is absent, so a removed setting passes
    // without at() throwing.
    EXPECT_TRUE(store.getState().userSettings.userSettings.value("showFps", Json()).is_null());
}

TEST_F(MenuLayerTest, PokesAreDisabledAndSkippedWhileAGameRuns) {
    store.dispatch(store::actions::gameStarted(CampaignLocator::builtIn(), true));
    store.dispatch(store::actions::goToSubmenu("modernisationOptions"));
    playUntil(0);
    store.dispatch(store::actions::setFocussedMenuItemId("gameSpeed", true));
    // A single press has to carry the focus from gameSpeed past the disabled items to
    // clearAllData.
    script(R"([{"atMs": 48, "tap": ["towards"]}])");
    playUntil(100);
    EXPECT_EQ(top().focussedItemId, "clearAllData");
}

TEST_F(MenuLayerTest, AnAssignmentTakesTheKeysPressedAndEndsOnTheMenuKeyWithoutIt) {
    store.dispatch(store::actions::goToSubmenu("controlOptions"));
    store.dispatch(store::actions::assignInputStart("fire"));
    // Raw keys are pressed here instead of taps of actions, because the assignment records keys.
    script(R"([{"atMs": 48, "keyDown": ["k"]}, {"atMs": 96, "keyUp": ["k"]},
                      {"atMs": 144, "keyDown": ["Escape"]}, {"atMs": 200, "keyUp": ["Escape"]}])");
    playUntil(300);
    EXPECT_FALSE(store.getState().userSettings.assigningInput);
    const Json& fire = store.getState().userSettings.userSettings.at("inputAssignment").at("presses").at("fire");
    // The key is kept in upper case although the script presses "k". Comparing the whole array
    // also shows that Escape was not recorded.
    EXPECT_EQ(fire.at("keys"), Json::array({"K"}));
    EXPECT_EQ(top().menuId, "controlOptions") << "the key that ended the assignment closed nothing";
}

TEST_F(MenuLayerTest, ASwitchChangedWhileShownPlaysItsSoundOnce) {
    // The dotted name is a path into nested settings, which is why the value is read back below
    // through "soundSettings" and then "mute". Muting comes before the dialog is opened, so that
    // the jump switches it off.
    store.dispatch(store::actions::toggleUserSetting("soundSettings.mute", true));
    store.dispatch(store::actions::goToSubmenu("sound"));
    script(R"([{"atMs": 48, "tap": ["jump"]}])");
    playUntil(200);
    EXPECT_FALSE(store.getState().userSettings.userSettings.at("soundSettings").at("mute").get<bool>());
    // Mute goes off, and footsteps, shown off while muted, come on: none for the values they were shown with.
    EXPECT_EQ(sounds, (std::vector<std::string>{"setting0@0.3", "setting1@0.3"}));
}

// Searches depth first, a node before its children, and returns the first label that begins with
// the prefix, or null. The pointer leads into the scene, so it is good only while that scene
// exists.
const gfx::Node* findNode(const gfx::Node& node, std::string_view prefix) {
    if (node.label.starts_with(prefix)) {
        return &node;
    }
    for (const auto& child : node.children()) {
        if (const gfx::Node* found = findNode(*child, prefix)) {
            return found;
        }
    }
    return nullptr;
}

// The match is by prefix, so "tibbit.walking" accepts whatever facing or step follows in the
// label.
bool drawsSprite(const gfx::Node& node, const std::string& label) {
    return findNode(node, label) != nullptr;
}

TEST_F(MenuLayerTest, TheMainMenusCharactersTurnToThePointerAndWalkUnderIt) {
    playUntil(0);
    ASSERT_TRUE(drawsSprite(*layer->scene(), "tibbit.standing.d4"));
    MenuFrame f;
    f.surface = resources->surface({}, {256, 192}, false, 0);
    // The frame() helper leaves this flag at its default, so the test builds its own frame to have
    // the characters follow the pointer.
    f.pointerActive = true;
    f.pointer = Xy{0, 100};
    layer->frame(f);
    EXPECT_TRUE(drawsSprite(*layer->scene(), "tibbit.standing.d6")) << "the pointer down to the left";
    EXPECT_TRUE(drawsSprite(*layer->scene(), "wendle.standing.d6"));
    // Just above tibbit's feet: it walks.
    const gfx::Node* tibbit = findNode(*layer->scene(), "tibbit.standing");
    ASSERT_NE(tibbit, nullptr);
    // The point four units above the sprite's origin is turned into screen coordinates, so the
    // pointer hits the character wherever the layout puts it. It is worked out before the next
    // frame, after which the node may no longer exist.
    const gfx::Vec2 feet = tibbit->worldTransform().apply({0, -4});
    f.pointer = Xy{feet.x, feet.y};
    layer->frame(f);
    EXPECT_TRUE(drawsSprite(*layer->scene(), "tibbit.walking"));
    EXPECT_EQ(loops, (std::map<std::string, double>{{"tibbitWalk", 0.8}})) << "its walking sound loops";
    f.pointerActive = false;
    layer->frame(f);
    EXPECT_TRUE(drawsSprite(*layer->scene(), "tibbit.standing.d4")) << "an idle pointer leaves the default facing";
    EXPECT_EQ(loops, (std::map<std::string, double>{{"tibbitWalk", 0}}));
}

TEST_F(MenuLayerTest, TakeMeToTheEditorShowsThePageSayingThereIsNoneAndAKeyOrClickLeavesIt) {
    store.dispatch(store::actions::goToSubmenu("sureWantEditor"));
    // The jump at 48 opens the page, the menu key at 200 leaves it, and the jump at 300 opens it
    // again for the click to close.
    script(R"([{"atMs": 48, "tap": ["jump"]}, {"atMs": 200, "tap": ["menu_openOrExit"]},
               {"atMs": 300, "tap": ["jump"]}])");
    playUntil(100);
    ASSERT_TRUE(layer->showingPage());
    // The page comes from the layer's content and not from the store, whose front menu is still
    // sureWantEditor.
    EXPECT_EQ(layer->content()->id, "editorPage");
    playUntil(250);
    EXPECT_FALSE(layer->showingPage());
    EXPECT_EQ(top().menuId, "sureWantEditor") << "the key that left the page closed nothing";
    playUntil(350);
    ASSERT_TRUE(layer->showingPage()) << "and it can be had again";
    frame(Xy{100, 100}, false, true);
    EXPECT_FALSE(layer->showingPage());
}

TEST_F(MenuLayerTest, TheFocusScrollsIntoTheMiddleAtOnceOnOpeningAndSmoothlyAfterwards) {
    store.dispatch(store::actions::goToSubmenu("controlOptions"));
    playUntil(0);
    const double unscrolled = itemY("analogueControl");
    // On opening with the focus far down: there at once.
    store.dispatch(store::actions::closeAllMenus());
    // A frame with the menus closed makes the next goToSubmenu a fresh opening instead of a change
    // of focus in a dialog already shown.
    frame();
    store.dispatch(store::actions::goToSubmenu("controlOptions"));
    store.dispatch(store::actions::setFocussedMenuItemId("toggleCrt", true));
    frame();
    const double scrolled = itemY("analogueControl");
    ASSERT_LT(scrolled, unscrolled - 100) << "a long page scrolled down at once";
    // Back to the top: part of the way after a frame, all of it within half a second.
    store.dispatch(store::actions::setFocussedMenuItemId("analogueControl", true));
    timeMs += 16;
    frame();
    EXPECT_GT(itemY("analogueControl"), scrolled);
    EXPECT_LT(itemY("analogueControl"), unscrolled);
    for (int i = 0; i < 30; ++i) {
        timeMs += 16;
        frame();
    }
    // Exact equality: the movement has to finish on the target, not merely come ever closer to it.
    EXPECT_EQ(itemY("analogueControl"), unscrolled);
    // Keys to the far item, the pointer's focus elsewhere (which scrolls nothing), the wheel up to the top, and the
    // keys to the far item again: it is scrolled to again.
    const auto settle = [&](double wheel = 0) {
        for (int i = 0; i < 30; ++i) {
            timeMs += 16;
            MenuFrame f;
            f.surface = resources->surface({}, {256, 192}, false, timeMs);
            f.timeMs = timeMs;
            // The wheel turns in the first frame only; the other 29 give the scrolling time to
            // come to rest.
            f.wheel = i == 0 ? wheel : 0;
            layer->frame(f);
        }
    };
    store.dispatch(store::actions::setFocussedMenuItemId("toggleCrt", true));
    settle();
    EXPECT_EQ(itemY("analogueControl"), scrolled);
    // False makes this a focus that is not scrolled to. It also takes the focus off toggleCrt, so
    // that giving it back below is a real change.
    store.dispatch(store::actions::setFocussedMenuItemId("onScreenControls", false));
    settle(-100);
    EXPECT_EQ(itemY("analogueControl"), unscrolled) << "the wheel scrolled to the top";
    store.dispatch(store::actions::setFocussedMenuItemId("toggleCrt", true));
    settle();
    EXPECT_EQ(itemY("analogueControl"), scrolled);
}

TEST_F(MenuLayerTest, AScrollsTextScrollsFromTheMovementAndPagingKeys) {
    std::string text;
    // The blank line after each makes it a Markdown paragraph of its own, so the text is much
    // taller than the 192 pixel screen.
    for (int i = 0; i < 40; ++i) {
        text += "Line " + std::to_string(i) + "\n\n";
    }
    store.dispatch(store::actions::scrollContentMenuShown({std::nullopt, {text}}));
    playUntil(0);
    // The hidden Back item stands at the end of the text and moves with it.
    const double end = itemY("back");
    script(R"([{"atMs": 48, "tap": ["towards"]}, {"atMs": 600, "tap": ["end"]}, {"atMs": 1200, "tap": ["home"]},
               {"atMs": 1800, "tap": ["away"]}])");
    playUntil(500);
    EXPECT_EQ(end - itemY("back"), 32) << "four lines of 8 pixels";
    playUntil(1100);
    const double bottom = itemY("back");
    // Scrolling down lowers an item's y, so the bottom of the text gives a smaller value than
    // `end`, which was measured before any scrolling.
    EXPECT_LT(bottom, end - 200);
    playUntil(1700);
    EXPECT_EQ(itemY("back"), end);
    playUntil(2300);
    EXPECT_EQ(itemY("back"), end) << "nothing above the top";
    EXPECT_EQ(top().menuId, "markdown/inline");
}

TEST_F(MenuLayerTest, ClickingOutsideADialogWhoseBorderGoesBackClosesIt) {
    store.dispatch(store::actions::needRefreshMenuShown());
    playUntil(0);
    // The corner of the screen lies outside the dialog, and closing the dialog uncovers the main
    // menu.
    frame(Xy{1, 1}, true, true);
    EXPECT_EQ(top().menuId, "mainMenu");
}

} // namespace
} // namespace tw::menus
