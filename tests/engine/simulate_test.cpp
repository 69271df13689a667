// The headless `simulate` and `room enter` commands, run as the built binary on small fixture campaigns.
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

// Plays short scripted games through the built binary and checks the game state it prints as JSON
// and, where a trace is asked for, the file with one JSON line per frame. A test joins its options
// into one line of text, which runBinaryLine splits at whitespace, so a fixture path must not
// contain a space. Tests of runs that should succeed assert the exit code before they parse
// stdout, so a failed run shows its stderr instead of a parse error. The tests share no state, and
// the two that write a trace use different file names.
std::string fixture(const std::string& name) {
    return testing::sourcePath("tests/engine/fixtures/" + name);
}

// The result refers into `gameState`, so the parsed state has to stay alive in a variable of the
// caller. It also has to hold a room for tibbit.
const Json& tibbitBox(const Json& gameState) {
    return gameState["characterRooms"]["tibbit"]["items"]["tibbit"]["state"]["box"];
}

TEST(Simulate, ScriptedWalkAndJumpWithATrace) {
    const std::string trace = ::testing::TempDir() + "engine_walk_trace.jsonl";
    const testing::RunResult run = testing::runBinaryLine(
        "simulate --campaign " + fixture("two_rooms.json") + " --ms 3000 --game-speed 1 --input " +
        fixture("walk_away_then_jump.json") + " --trace " + trace + " --trace-items floor");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json state = parseJsonText(run.out);
    EXPECT_EQ(state["currentCharacterName"], "tibbit");
    EXPECT_DOUBLE_EQ(state["gameTime"].get<double>(), 3000);
    // 500 ms walking away from y 17: 0.03 px/ms once up to speed, after 200 ms of acceleration.
    const double y = tibbitBox(state)["y"].get<double>();
    // The bounds come to 28 and 33. The lower one counts only the 300 ms left after acceleration
    // at full speed (9 px) plus 2 px for the acceleration itself; the upper one counts all 500 ms
    // at full speed (15 px) plus 1 px of slack.
    EXPECT_GT(y, 17 + 0.03 * 300 + 2);
    EXPECT_LT(y, 17 + 0.03 * 500 + 1);
    // Back at floor height: the jump seen in the trace below has ended well before the 3000 ms are
    // up.
    EXPECT_EQ(tibbitBox(state)["z"], 0);

    const std::vector<Json> frames = testing::readJsonLines(trace);
    // 187 frames of 16 ms and a last one of 8.
    ASSERT_EQ(frames.size(), 188u);
    // The whole event is compared, so an extra member would fail as well as a wrong payload.
    EXPECT_EQ(frames[0]["events"][0], (Json{{"type", "gameInPlay/roomExplored"}, {"payload", "start"}}));
    EXPECT_EQ(frames[0]["items"]["floor"]["action"], nullptr);
    // Ten frames of 16 ms come before this one, so it starts at 160 ms, inside the 500 ms walk.
    // tibbit is in the trace although `--trace-items` names only the floor.
    EXPECT_EQ(frames[10]["items"]["tibbit"]["action"], "moving");
    double peak = 0;
    // The highest z over the whole run is taken, so the check does not depend on the exact frame
    // in which the jump peaks.
    for (const Json& frame : frames) {
        peak = std::max(peak, frame["items"]["tibbit"]["box"]["z"].get<double>());
    }
    EXPECT_GT(peak, 30);
    EXPECT_EQ(frames.back()["items"]["tibbit"]["standingOnItemId"], "floor");
}

TEST(Simulate, TheSameScriptGivesTheSameGameState) {
    const std::string arguments =
        "simulate --campaign " + fixture("two_rooms.json") + " --ms 800 --input " + fixture("walk_away_then_jump.json");
    const testing::RunResult first = testing::runBinaryLine(arguments);
    const testing::RunResult second = testing::runBinaryLine(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The raw text is compared, not the parsed values, so member order and the printing of numbers
    // have to match too. The second exit code needs no check of its own: a run that printed
    // something else fails here.
    EXPECT_EQ(first.out, second.out);
}

TEST(Simulate, MonstersAndPlatformsMoveTheSameWayOnEveryRun) {
    const std::string arguments =
        "simulate --campaign " + fixture("monsters.json") + " --ms 6000 --input " + fixture("walk_away_then_jump.json");
    const testing::RunResult first = testing::runBinaryLine(arguments);
    const testing::RunResult second = testing::runBinaryLine(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    const Json state = parseJsonText(first.out);
    const Json& items = state["characterRooms"]["tibbit"]["items"];
    // The pacer walks the 8-block room from wall to wall along x, so it has turned at least once.
    EXPECT_EQ(items["pacer"]["state"]["durationOfTouch"].is_number(), true);
    // One differing member is enough for the boxes to be unequal, so this asks only that the
    // patroller is not at exactly this place after 6000 ms.
    EXPECT_NE(items["patroller"]["state"]["box"],
              (Json{{"x", 82}, {"y", 50}, {"z", 0}, {"xd", 12}, {"yd", 12}, {"zd", 12}}));
    EXPECT_EQ(items["platform"]["state"]["durationOfTouch"].is_number(), true);
}

// With no input script the character just stands where the level select put it. `--room` moves
// only the character chosen with `--as`: wendle ends in "other" while tibbit is still in "start".
TEST(Simulate, LevelSelectAndPlayingAsWendle) {
    const testing::RunResult run = testing::runBinaryLine("simulate --campaign " + fixture("two_rooms.json") +
                                                          " --as wendle --room other --ms 2000");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json state = parseJsonText(run.out);
    EXPECT_EQ(state["currentCharacterName"], "wendle");
    const Json& wendle = state["characterRooms"]["wendle"];
    EXPECT_EQ(wendle["id"], "other");
    EXPECT_EQ(wendle["items"]["wendle"]["state"]["box"]["z"], 0);
    EXPECT_EQ(state["characterRooms"]["tibbit"]["id"], "start");
}

TEST(Simulate, LevelSelectOfTheStartRoomInTheBuiltInCampaignIsNoRoomChange) {
    // Without `--campaign` the binary plays its built-in campaign, so this run needs no fixture.
    const testing::RunResult run = testing::runBinaryLine("simulate --room grimhold1tibbit --ms 200");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(parseJsonText(run.out)["characterRooms"]["tibbit"]["id"], "grimhold1tibbit");
}

TEST(Simulate, ADoorwayChangesRoomAndTheTraceShowsTheSave) {
    const std::string trace = ::testing::TempDir() + "engine_door_trace.jsonl";
    const testing::RunResult run =
        testing::runBinaryLine("simulate --campaign " + fixture("door_rooms.json") + " --ms 3000 --input " +
                               fixture("walk_away.json") + " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json state = parseJsonText(run.out);
    EXPECT_EQ(state["characterRooms"]["tibbit"]["id"], "b");
    EXPECT_EQ(tibbitBox(state)["x"], 57);

    std::vector<Json> changeFrames;
    // The frames are a temporary that lives only as long as this loop, so a matching frame is
    // copied out.
    for (const Json& frame : testing::readJsonLines(trace)) {
        for (const Json& event : frame["events"]) {
            if (event["type"] == "gameInPlay/characterRoomChange") {
                // A frame is added once for every matching event, so the size check below also
                // fails if one frame holds two room changes.
                changeFrames.push_back(frame);
            }
        }
    }
    ASSERT_EQ(changeFrames.size(), 1u);
    const Json& frame = changeFrames[0];
    // The frame in which the change happens already names the new room.
    EXPECT_EQ(frame["room"], "b");
    // The full list is compared, which fixes the order as well: the room is explored, then the
    // character changes room, then the game is saved, with nothing in between.
    EXPECT_EQ(frame["events"], (Json{{{"type", "gameInPlay/roomExplored"}, {"payload", "b"}},
                                     {{"type", "gameInPlay/characterRoomChange"},
                                      {"payload", {{"characterName", "tibbit"}, {"roomId", "b"}}}},
                                     {{"type", "save"}}}));
}

TEST(Simulate, BadInputFailsWithAClearError) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--room nowhere --ms 10", "unknown room \"nowhere\""},
        {"--input " + fixture("two_rooms.json") + " --ms 10", "could not read input script"},
        {"--input /no/such/script.json --ms 10", "could not read input script"},
    };
    for (const Case& c : cases) {
        const testing::RunResult run =
            testing::runBinaryLine("simulate --campaign " + fixture("two_rooms.json") + " " + c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        // A non-zero exit code would also come from a crash, which runBinaryLine reports as 128
        // plus the signal. The message on stderr shows that the command refused the input itself.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(RoomEnter, PrintsTheItemsInRoomOrder) {
    const testing::RunResult run =
        testing::runBinaryLine("room enter --campaign " + fixture("two_rooms.json") + " --room start --new-game");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json room = parseJsonText(run.out);
    EXPECT_EQ(room["id"], "start");
    std::vector<std::string> ids;
    for (const Json& item : room["items"]) {
        ids.push_back(item["id"].get<std::string>());
    }
    // The ids are gathered in the order printed and compared as a list, so a reordered, missing or
    // additional item fails. The checks below rely on this order when they take index 1 for
    // tibbit.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"floor", "tibbit", "wallAway", "wendle", "roomEntrySound", "outOfBounds"}));
    EXPECT_EQ(room["items"][1]["box"], (Json{{"x", 17}, {"y", 17}, {"z", 0}, {"xd", 12}, {"yd", 12}, {"zd", 12}}));
    EXPECT_EQ(room["items"][1]["jsonItemId"], "tibbit");
}

} // namespace
} // namespace tw
