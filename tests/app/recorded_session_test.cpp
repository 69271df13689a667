// `--record`: a session played in the window (offscreen) from a script, recorded, then replayed by `simulate` and
// by play itself, each of which must end in the game the session ended in.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

struct RecordedCase {
    const char* name;
    std::vector<std::string> start;
    const char* script;
};

void PrintTo(const RecordedCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordedSessionTest : public ::testing::TestWithParam<RecordedCase> {
protected:
    static void SetUpTestSuite() { runGameBinariesHeadless(); }

    /// 300 frames of 16 ms in `dataDir` (a fresh one when empty); the game dump read back.
    static Json play(const std::vector<std::string>& extra, const std::string& dataDir = "") {
        const std::string game = temporaryPath(".json");
        std::vector<std::string> args{"--frames",
                                      "300",
                                      "--frame-ms",
                                      "16",
                                      "--mute",
                                      "--data-dir",
                                      dataDir.empty() ? temporaryPath(".data") : dataDir,
                                      "--dump-game",
                                      game};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult run = runBinary(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return parseJsonText(readFile(game));
    }
};

TEST_P(RecordedSessionTest, ReplaysFrameForFrameInSimulateAndInPlay) {
    const RecordedCase& c = GetParam();
    const std::string recording = temporaryPath(".json");
    std::vector<std::string> session = c.start;
    session.insert(session.end(), {"--input", sourcePath(c.script), "--record", recording});
    const Json played = play(session);
    ASSERT_TRUE(played.contains("characterRooms"));

    const RunResult replay = runBinary({"simulate", "--input", recording});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // The sound marks the sound effects it started as played; `simulate` has no sound.
    EXPECT_EQ(withoutMembersNamed(parseJsonText(replay.out), "played"), withoutMembersNamed(played, "played"));

    // Play reads the recording's steps as a script; the same frames give the same game, sound marks included.
    std::vector<std::string> again = c.start;
    again.insert(again.end(), {"--input", recording});
    EXPECT_EQ(play(again), played);
}

TEST_F(RecordedSessionTest, ASessionThatResumedASaveCarriesItAndReplaysFromIt) {
    const std::string dataDir = temporaryPath(".data");
    play({"--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original", "--input",
          sourcePath("tests/app/fixtures/walk_left_then_swop.json")},
         dataDir);
    // The next start resumes the save under "hold": the script lets go of it and walks.
    const std::string script = temporaryPath(".json");
    writeFile(script, R"([{"atMs": 100, "tap": ["hold"]}, {"atMs": 300, "down": ["right"]},
                          {"atMs": 2000, "up": ["right"]}])");
    const std::string recording = temporaryPath(".json");
    const Json played = play({"--input", script, "--record", recording}, dataDir);
    EXPECT_TRUE(parseJsonText(readFile(recording))["start"].contains("savedGame"));

    const RunResult replay = runBinary({"simulate", "--input", recording});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(withoutMembersNamed(parseJsonText(replay.out), "played"), withoutMembersNamed(played, "played"));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordedSessionTest,
    ::testing::Values(
        // A new game of the built-in campaign: its opening dialog closed, a walk interrupted by the menu, a jump
        // and a swop; the presses the dialogs took are recorded as handled.
        RecordedCase{"builtInThroughTheMenu",
                     {"--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original"},
                     "tests/app/fixtures/walk_through_the_menu.json"},
        // A campaign file and another speed: both go into the recording.
        RecordedCase{"campaignFileAtSpeedOne",
                     {"--campaign", sourcePath("tests/engine/fixtures/two_rooms.json"), "--param",
                      "campaignName=twoRooms", "--param", "campaignAuthorUserId=someone", "--game-speed", "1"},
                     "tests/engine/fixtures/walk_away_then_jump.json"}),
    [](const ::testing::TestParamInfo<RecordedCase>& info) { return std::string(info.param.name); });

/// A recording of the built-in campaign's start with one run of `frames`.
std::string recordingWithFrames(const std::string& frames) {
    return R"({"campaign": {"userId": "@@original", "campaignName": "original"},
        "start": {"as": "tibbit", "progress": {"scrollsRead": [], "planetsLiberated": []},
                  "settings": {"infiniteLives": false, "infiniteDoughnuts": false, "soundMuted": false,
                               "roomEntryTunes": "sparse"}},
        "frames": [)" +
           frames + R"(], "steps": [{"atMs": 16, "down": ["left"]}]})";
}

TEST(RecordedSession, SimulateTakesNoStartOptionsBesideARecordingAndRefusesABrokenOne) {
    const std::string recording = temporaryPath(".json");
    const std::string tenFrames = R"({"ms": 16, "count": 10, "game": true, "gameSpeed": 1.2, "anyMenuOpen": false,
        "deathMenuOnTop": false, "directionMode": "8-way", "directionsRelativeTo": "mixed"})";
    writeFile(recording, recordingWithFrames(tenFrames));
    const RunResult alone = runBinary({"simulate", "--input", recording});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_NEAR(parseJsonText(alone.out)["gameTime"].get<double>(), 10 * 16 * 1.2, 1e-9);

    const RunResult withMs = runBinary({"simulate", "--input", recording, "--ms", "100"});
    EXPECT_EQ(withMs.exitCode, 2);
    EXPECT_NE(withMs.err.find("is a recorded session"), std::string::npos) << withMs.err;

    const struct {
        std::string frames;
        const char* error;
    } refused[] = {
        {R"({"ms": -1, "count": 1})", "failed to read the recording"},
        {R"({"ms": 1, "count": 4000000, "game": true, "gameSpeed": 1.2, "anyMenuOpen": false,
            "deathMenuOnTop": false, "directionMode": "8-way", "directionsRelativeTo": "mixed"})",
         "more than the hour a replay runs at most"},
    };
    for (const auto& c : refused) {
        writeFile(recording, recordingWithFrames(c.frames));
        const RunResult run = runBinary({"simulate", "--input", recording});
        EXPECT_EQ(run.exitCode, 1) << c.frames;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }

    // A campaign of the community database is not at hand without the network.
    std::string community = recordingWithFrames(tenFrames);
    community.replace(community.find("@@original"), 10, "someone");
    writeFile(recording, community);
    const RunResult offline = runBinary({"simulate", "--input", recording});
    EXPECT_EQ(offline.exitCode, 1);
    EXPECT_NE(offline.err.find("the recording's campaign \"original\" by \"someone\" is not available offline"),
              std::string::npos)
        << offline.err;
}

} // namespace
} // namespace tw::testing
