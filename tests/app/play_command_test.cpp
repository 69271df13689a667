// The binary with no subcommand opens the game window: a scripted run of N frames, SIGINT, the detailed frame
// timings, and bad options.
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Runs the built program as a child process and judges it from outside, by exit code, error output
// and the screenshot it writes. The suite's setup puts display, sound and rendering choices into
// the environment, which the children inherit. Most cases use runBinary and wait for the end,
// while the interrupt case spawns the process itself because it must send a signal during the run.
extern char** environ;

namespace tw::testing {
namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runGameBinariesHeadless(); }
};

TEST_F(PlayCommandTest, RunsTheGivenFramesAndWritesTheLastOne) {
    const std::string shot = temporaryPath(".png");
    // A new game opens on the crowns screen: the menu key closes it.
    const std::string script = temporaryPath(".json");
    writeFile(script, R"([{"atMs": 16, "tap": ["menu_openOrExit"]}])");
    const RunResult run = runBinary({"--frames", "5", "--frame-ms", "16", "--screenshot", shot, "--input", script,
                                     "--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A clean run tells the player's terminal nothing.
    EXPECT_EQ(run.err.find("tearing down"), std::string::npos) << run.err;
    const gfx::Image image = gfx::readPng(shot);
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
    // The starting room is drawn: most of the middle of the screen is floor and walls, not the black around them.
    int lit = 0;
    for (int y = 200; y < 400; y += 10) {
        for (int x = 250; x < 550; x += 10) {
            const std::uint8_t* p = image.at(x, y);
            lit += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500) << "of 600 sampled pixels";
}

TEST_F(PlayCommandTest, PlaysSilentlyWithoutASoundDevice) {
    // The variable is set by SetUpTestSuite, so getenv does not give null here. The value is
    // copied because the next setenv may invalidate the pointer.
    const std::string previous = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "noSuchDriver", 1);
    const RunResult run = runBinary({"--frames", "3", "--frame-ms", "16"});
    // Restored before the checks, so later tests get the dummy driver again whatever the outcome.
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("playing without sound"), std::string::npos) << run.err;
}

TEST_F(PlayCommandTest, InterruptEndsTheGameCleanly) {
    const char* binary = std::getenv("TW_BINARY");
    ASSERT_NE(binary, nullptr);
    // Started in the background by a shell, a program would inherit SIGINT ignored; this one must hear it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &interrupt);
    // The set of default signals takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // argv takes pointers to mutable characters, so the arguments need strings of their own that
    // outlive the spawn call.
    std::string program = binary;
    std::string mute = "--mute";
    char* argv[] = {program.data(), mute.data(), nullptr};
    pid_t pid = 0;
    // The environment is passed explicitly so that the driver settings reach the child.
    ASSERT_EQ(posix_spawn(&pid, binary, nullptr, &attributes, argv, environ), 0);
    posix_spawnattr_destroy(&attributes);

    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    // With WNOHANG, 0 means the child is still running. An early exit would return its pid and
    // fail here.
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game runs until told to stop";
    kill(pid, SIGINT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t ended = 0;
    // Polls instead of blocking, so a game that ignores the signal cannot hang the test. The
    // steady clock keeps the 20 seconds independent of changes to the system time.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
        // SIGKILL cannot be caught or ignored, so the blocking wait that follows returns and reaps
        // the child before the test fails.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end on SIGINT";
    }
    // The exit status has meaning only after a normal exit. Death by SIGINT itself would fail
    // here, so the game has to handle the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of exiting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PlayCommandTest, DetailedFpsReportsEveryPhaseSubPhaseAndSheetRebuild) {
    const std::string script = temporaryPath(".json");
    writeFile(script, R"([{"atMs": 16, "tap": ["menu_openOrExit"]}])");
    // Frames keep the display's pace without --frame-ms: 220 of them outlast the first 2-second report.
    const RunResult run = runBinary({"--frames", "220", "--mute", "--detailed-fps", "--input", script, "--param",
                                     "campaignName=original", "--param", "campaignAuthorUserId=@@original"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* phase : {"physics", "hudUpdate", "updateSceneGraph", "render", "reconcileRenderBoxes",
                              "updateBroadPhase", "updateZEdges", "toposort", "tickItems", "spritesheetRebuild"}) {
        // A row of the table: the name padded to its column.
        EXPECT_NE(run.err.find(phase + std::string("  ")), std::string::npos) << phase << " in\n" << run.err;
    }
}

TEST_F(PlayCommandTest, BadOptionsAreUsageErrors) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--frames", "0"},
                                               {"--resolution", "vga"},
                                               {"--device", "toaster"},
                                               {"--game-speed", "3"},
                                               {"--sprites", "Quince", "--uncolourised"}}) {
        const RunResult run = runBinary(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1] << ": " << run.err;
    }
}

TEST_F(PlayCommandTest, UnknownStartRoomIsReported) {
    const RunResult run = runBinary({"--frames", "1", "--mute", "--room", "noSuchRoom"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("unknown room \"noSuchRoom\""), std::string::npos) << run.err;
}

} // namespace
} // namespace tw::testing
