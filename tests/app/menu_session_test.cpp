// A person's first session through the real program, from a script of input actions and keys: the main menu,
// the built-in game, pause and the map over it, jump assigned to another key and used, and "Exit" twice; a death
// and its dialog; and the menus and the game from a controller's buttons alone.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tw::testing {
namespace {

// Runs the built game as its own process and judges it by what it leaves behind: the exit code and
// the JSON dumps of its store and game state. `play` writes the steps to a file, runs the binary
// for a set number of 16 ms frames and reads both dumps back. The frame count picks the moment a
// test looks at, so one script serves several tests: 70 frames end at 1120 ms, 366 at 5856 ms.
class MenuSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument, 0, keeps a value already in the environment, so other drivers can be
        // chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        runBinariesWithoutLeakDetection();
    }

    // A missing fixture reads as empty text, on which `Json::parse` throws, so the test fails here
    // instead of playing no input.
    static Json script() {
        std::ifstream file(sourcePath("tests/app/fixtures/menu_session.json"));
        std::stringstream text;
        text << file.rdbuf();
        return Json::parse(text.str());
    }

    struct Played {
        RunResult run;
        Json store;
        Json game;
    };

    /// Plays the script for at most `frames` frames of 16 ms, in a data directory of its own.
    static Played play(const Json& steps, int frames, const std::vector<std::string>& options = {}) {
        const std::string input = temporaryPath(".json");
        writeFile(input, steps.dump());
        const std::string store = temporaryPath(".json");
        const std::string game = temporaryPath(".json");
        Played played;
        std::vector<std::string> args{
            "--mute",     "--data-dir", temporaryPath(""), "--input", input,         "--frames", std::to_string(frames),
            "--frame-ms", "16",         "--dump-store",    store,     "--dump-game", game};
        args.insert(args.end(), options.begin(), options.end());
        played.run = runBinary(args);
        std::ifstream storeFile(store);
        std::stringstream storeText;
        storeText << storeFile.rdbuf();
        // With exceptions turned off, a missing or broken dump becomes a discarded value. A run
        // that crashed thus still returns to the test, whose first check prints the error output.
        played.store = Json::parse(storeText.str(), nullptr, false);
        std::ifstream gameFile(game);
        std::stringstream gameText;
        gameText << gameFile.rdbuf();
        played.game = Json::parse(gameText.str(), nullptr, false);
        return played;
    }

    // `at` throws when a part of the path is absent, so a changed dump layout cannot pass for a
    // height of 0.
    static double tibbitHeight(const Json& game) {
        return game.at("characterRooms")
            .at("tibbit")
            .at("items")
            .at("tibbit")
            .at("state")
            .at("box")
            .at("z")
            .get<double>();
    }
};

TEST_F(MenuSessionTest, ChoosingTheGamePausingAndTheMapOverHold) {
    const Played played = play(script(), 70);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    EXPECT_TRUE(played.store.at("gameInPlay").at("gameRunning").get<bool>());
    const Json& menus = played.store.at("gameMenus").at("openMenus");
    // Index 0 is the menu on top: the map was opened over the pause, so it comes first.
    ASSERT_EQ(menus.size(), 2u) << menus.dump();
    EXPECT_EQ(menus[0].at("menuId"), "map");
    EXPECT_EQ(menus[1].at("menuId"), "hold");
}

TEST_F(MenuSessionTest, JumpAssignedToAnotherKeyJumpsWithIt) {
    Json steps = script();
    // Stop mid-jump: the new key went down 150 ms before.
    const Played assigned = play(steps, 366);
    ASSERT_EQ(assigned.run.exitCode, 0) << assigned.run.err;
    const Json& jump =
        assigned.store.at("userSettings").at("userSettings").at("inputAssignment").at("presses").at("jump");
    EXPECT_EQ(jump.at("keys"), Json::array({"Q"}));
    EXPECT_TRUE(assigned.store.at("gameMenus").at("openMenus").empty());
    EXPECT_GT(tibbitHeight(assigned.game), 10);

    // The same script with `x` pressed at 5700 ms in place of the new key. Both runs end at 366 x
    // 16 = 5856 ms, before the release at 6000 ms. If no step matched 5700, tibbit would jump
    // again and the height check below would fail.
    for (Json& step : steps) {
        if (step.at("atMs") == 5700) {
            step["keyDown"] = Json::array({"x"});
        } else if (step.at("atMs") == 6000) {
            step["keyUp"] = Json::array({"x"});
        }
    }
    const Played otherKey = play(steps, 366);
    ASSERT_EQ(otherKey.run.exitCode, 0) << otherKey.run.err;
    EXPECT_EQ(tibbitHeight(otherKey.game), 0) << "a key jump is no longer bound to";
}

TEST_F(MenuSessionTest, ExitTwiceEndsTheProgramWithStatusZero) {
    const Played played = play(script(), 600);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    // The script's last step, which would close the main menu, never ran.
    const Json& menus = played.store.at("gameMenus").at("openMenus");
    ASSERT_EQ(menus.size(), 1u) << menus.dump();
    EXPECT_EQ(menus[0].at("menuId"), "mainMenu");
    EXPECT_EQ(menus[0].at("focussedItemId"), "exit");
}

TEST_F(MenuSessionTest, WalkingIntoTheToasterShowsTheDeathDialogWhichAJumpDismissesWithoutAJump) {
    // Wendle in the jail's first room, three blocks from a toaster on each axis.
    const Json steps = Json::parse(R"([{"atMs": 500, "tap": ["jump"]},
        {"atMs": 800, "down": ["left", "away"]}, {"atMs": 3000, "up": ["left", "away"]},
        {"atMs": 3300, "tap": ["jump"]}])");
    const std::vector<std::string> start{
        "--room",  "jail1wendle",           "--as",    "wendle",
        "--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original"};
    // Stops at 150 x 16 = 2400 ms, with both directions still held and the tap at 3300 ms yet to
    // come, so the dialog is seen open.
    const Played dying = play(steps, 150, start);
    ASSERT_EQ(dying.run.exitCode, 0) << dying.run.err;
    const Json& menus = dying.store.at("gameMenus").at("openMenus");
    ASSERT_EQ(menus.size(), 1u) << menus.dump();
    EXPECT_EQ(menus[0].at("menuId"), "death");

    // Plays on to 260 x 16 = 4160 ms, past the release at 3000 ms and the tap at 3300 ms.
    const Played dismissed = play(steps, 260, start);
    ASSERT_EQ(dismissed.run.exitCode, 0) << dismissed.run.err;
    EXPECT_TRUE(dismissed.store.at("gameMenus").at("openMenus").empty());
    const Json& wendle = dismissed.game.at("characterRooms").at("wendle").at("items").at("wendle").at("state");
    EXPECT_EQ(wendle.at("lives"), 7);
    EXPECT_EQ(wendle.at("box").at("z"), 0) << "the jump that dismissed the dialog was not a jump";
}

TEST_F(MenuSessionTest, AControllerAloneChoosesTheGamePausesOpensTheMapAndExits) {
    // Each button pressed for 100 ms, one every 200 ms.
    Json steps = Json::array();
    double atMs = 200;
    // Button i, counted from 0, goes down at 200 + 200i ms: dPadUp at 1800 ms, the final select at
    // 2400 ms. The run may last 9600 ms, so a main menu still open means the program ended before
    // that select.
    for (const char* button : {"a", "a", "a", "start", "lb", "b", "start", "select", "dPadUp", "a", "a", "select"}) {
        steps.push_back({{"atMs", atMs}, {"buttonDown", {button}}});
        steps.push_back({{"atMs", atMs + 100}, {"buttonUp", {button}}});
        atMs += 200;
    }
    const Played played = play(steps, 600);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    EXPECT_TRUE(played.store.at("gameInPlay").at("gameRunning").get<bool>()) << "the game was chosen";
    const Json& menus = played.store.at("gameMenus").at("openMenus");
    ASSERT_EQ(menus.size(), 1u) << menus.dump();
    EXPECT_EQ(menus[0].at("menuId"), "mainMenu") << "Select opened the menu, and the last Select never came";
    EXPECT_EQ(menus[0].at("focussedItemId"), "exit");
}

} // namespace
} // namespace tw::testing
