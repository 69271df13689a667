// Saved games through the real binary: a run that walks into another room and swops, ended by its last frame,
// by SIGINT or SIGTERM, or killed outright once its event saves are on disk; the next run resumes that game
// paused under "hold", in the same state.
#include "app/saved_games/persisted_slices.h"
#include "app/storage/storage.h"
#include "run_binary.h"
#include "storage_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

extern char** environ;

namespace tw::testing {
namespace {

const std::vector<std::string> builtInCampaign{
    "--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original", "--mute", "--frame-ms", "16"};

Json readJson(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str());
}

class SavedPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        runBinariesWithoutLeakDetection();
    }

    std::vector<std::string> args(std::vector<std::string> more) const {
        std::vector<std::string> all{"--data-dir", dir.path().string()};
        all.insert(all.end(), builtInCampaign.begin(), builtInCampaign.end());
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    /// The one save in the stored `savedGames` slice, as another process reads it now; null when none.
    Json storedSave() const {
        std::ostringstream warnings;
        const auto storage = app::openStorage(dir.path(), warnings);
        const auto stored = storage->get(app::savedGamesKey);
        if (!stored) {
            return nullptr;
        }
        const Json members = app::decodeStoredSlice(app::PersistedSlice::savedGames, *stored);
        return members.contains("saves") && !members["saves"].empty() ? members["saves"].begin().value() : nullptr;
    }

    /// A second run of two frames: the store it ends with and the game state it restored.
    std::pair<Json, Json> resume() const {
        const std::string store = temporaryPath(".json");
        const std::string game = temporaryPath(".json");
        const RunResult run = runBinary(args({"--frames", "2", "--dump-store", store, "--dump-game", game}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return {readJson(store), readJson(game)};
    }

    void expectResumedPausedUnderHold(const Json& savedGameState) const {
        const auto [store, game] = resume();
        EXPECT_EQ(store["gameMenus"]["openMenus"],
                  Json::parse(R"([{"menuId":"hold","scrollableSelection":false,"menuParam":{}}])"));
        EXPECT_EQ(store["gameInPlay"]["gameRunning"], true);
        EXPECT_EQ(game, savedGameState) << "the game restored is the game saved";
    }

    ScratchDirectory dir;
    const std::string script = sourcePath("tests/app/fixtures/walk_left_then_swop.json");
};

TEST_F(SavedPlayTest, TheEndOfTheFramesSavesAndTheNextRunResumesUnderHold) {
    const std::string game = temporaryPath(".json");
    const RunResult run = runBinary(args({"--frames", "300", "--input", script, "--dump-game", game}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json played = readJson(game);
    EXPECT_EQ(played["characterRooms"]["tibbit"]["id"], "jail1wendle") << "walked into wendle's room";
    EXPECT_EQ(played["currentCharacterName"], "wendle");
    const Json save = storedSave();
    ASSERT_FALSE(save.is_null());
    EXPECT_EQ(save["gameState"], played) << "saved as the last frame left it";
    EXPECT_EQ(save["gameInPlay"]["roomsExplored"]["jail1wendle"], true);
    expectResumedPausedUnderHold(played);
}

/// Starts the binary with SIGINT and SIGTERM at their default actions (a shell's background job would ignore
/// SIGINT).
pid_t spawnPlaying(const std::vector<std::string>& arguments) {
    const char* binary = std::getenv("TW_BINARY");
    std::vector<std::string> argvStore{binary};
    argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : argvStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        throw std::runtime_error("cannot run the game");
    }
    return pid;
}

bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

/// The exit status, or 128 + the signal that ended it.
int waitForExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SavedPlayTest, EventSavesReachTheDiskWithoutTheClosePath) {
    const pid_t game = spawnPlaying(args({"--frames", "100000", "--input", script}));
    // The room change saves, then the swop saves; the second is on disk while the game still runs.
    const bool swopSaved = waitUntil([&] {
        const Json save = storedSave();
        return !save.is_null() && save["gameState"]["currentCharacterName"] == "wendle";
    });
    kill(game, SIGKILL);
    EXPECT_EQ(waitForExit(game), 128 + SIGKILL);
    ASSERT_TRUE(swopSaved);
    const Json save = storedSave();
    EXPECT_EQ(save["gameState"]["characterRooms"]["tibbit"]["id"], "jail1wendle");
    expectResumedPausedUnderHold(save["gameState"]);
}

TEST_F(SavedPlayTest, InterruptAndTerminateSaveTheRunningGameBeforeExiting) {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::filesystem::remove_all(dir.path());
        const pid_t game = spawnPlaying(args({"--frames", "100000"}));
        // Standing in the first room saves nothing by itself: only closing does.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(storedSave().is_null()) << signal;
        kill(game, signal);
        EXPECT_EQ(waitForExit(game), 0) << signal;
        const Json save = storedSave();
        ASSERT_FALSE(save.is_null()) << signal;
        EXPECT_EQ(save["gameState"]["characterRooms"]["tibbit"]["id"], "grimhold1tibbit") << signal;
        expectResumedPausedUnderHold(save["gameState"]);
    }
}

TEST_F(SavedPlayTest, ADataDirectoryThatCannotBeWrittenPlaysOnAndSaysSoOnce) {
    writeFile((dir.path() / "file").string(), "not a directory");
    std::vector<std::string> arguments{
        "--data-dir", (dir.path() / "file" / "data").string(), "--frames", "30", "--input", script};
    arguments.insert(arguments.end(), builtInCampaign.begin(), builtInCampaign.end());
    const RunResult run = runBinary(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::size_t said = 0;
    for (std::size_t at = run.err.find("nothing will be saved"); at != std::string::npos;
         at = run.err.find("nothing will be saved", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << run.err;
}

} // namespace
} // namespace tw::testing
