// The starter campaign played from its first room to a crown and on to the way out, as a player would, through
// `tibbitwendle simulate` with the scripted route in fixtures/starter_route.json.
//
// The route: grimhold1tibbit (straight away) -> grimhold2 (round the conveyor) -> grimhold3 (away, then left)
// -> sandmere1 (between the sliding book and the spiky ball) -> sandmere2 (into the crown, then along the walls
// to the far corner, which puts tibbit at a known place whether the crown was taken or pushed) -> sandmere3
// (a jump up to the raised doorway) -> moonbase2 (through the final door, which frees tibbit and hands play to
// wendle).
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

struct Extents {
    double x, y, z, xd, yd, zd;
};

Extents extentsOf(const Json& box) {
    return {box["x"].get<double>(),  box["y"].get<double>(),  box["z"].get<double>(),
            box["xd"].get<double>(), box["yd"].get<double>(), box["zd"].get<double>()};
}

/// How far apart two boxes are: the largest gap on any axis, zero or less when they touch or overlap.
double gapBetween(const Extents& a, const Extents& b) {
    const double gapX = std::max(a.x - (b.x + b.xd), b.x - (a.x + a.xd));
    const double gapY = std::max(a.y - (b.y + b.yd), b.y - (a.y + a.yd));
    const double gapZ = std::max(a.z - (b.z + b.zd), b.z - (a.z + a.zd));
    return std::max({gapX, gapY, gapZ});
}

class StarterRoute : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string trace = temporaryPath(".jsonl");
        run = runBinary({"simulate", "--ms", "47500", "--game-speed", "1", "--input",
                         sourcePath("tests/engine/fixtures/starter_route.json"), "--trace", trace, "--trace-items",
                         "crown,toFreedom/portal"});
        frames = readJsonLines(trace);
    }

    /// The closest tibbit comes to the traced item `id` while in `room`, measured against the item's box when
    /// it was first seen (a crown that is collected, or pushed, no longer stands there afterwards).
    static double closestApproach(const std::string& room, const std::string& id) {
        std::optional<Extents> target;
        double closest = 1e9;
        for (const Json& frame : frames) {
            if (frame["room"] != room || !frame["items"].contains("tibbit")) {
                continue;
            }
            if (!target && frame["items"].contains(id)) {
                target = extentsOf(frame["items"][id]["box"]);
            }
            if (target) {
                closest = std::min(closest, gapBetween(extentsOf(frame["items"]["tibbit"]["box"]), *target));
            }
        }
        EXPECT_TRUE(target) << id << " was never seen in " << room;
        return closest;
    }

    static inline RunResult run;
    static inline std::vector<Json> frames;
};

/// The frame in which an event of `type` was dispatched, if any.
std::optional<int> frameOfEvent(const std::vector<Json>& frames, const std::string& type, Json* payload = nullptr) {
    for (const Json& frame : frames) {
        for (const Json& event : frame["events"]) {
            if (event["type"] == type) {
                if (payload) {
                    *payload = event.value("payload", Json());
                }
                return frame["frame"].get<int>();
            }
        }
    }
    return std::nullopt;
}

TEST_F(StarterRoute, WalksAndJumpsThroughEveryRoomOfTheRouteInOrder) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<int> escape = frameOfEvent(frames, "gameInPlay/characterReachesFreedom");
    ASSERT_TRUE(escape);
    std::vector<std::string> rooms;
    std::vector<std::string> roomChanges;
    for (const Json& frame : frames) {
        EXPECT_EQ(frame["currentCharacter"], frame["frame"].get<int>() < *escape ? "tibbit" : "wendle")
            << "frame " << frame["frame"];
        if (rooms.empty() || rooms.back() != frame["room"]) {
            rooms.push_back(frame["room"].get<std::string>());
        }
        for (const Json& event : frame["events"]) {
            if (event["type"] == "gameInPlay/characterRoomChange") {
                EXPECT_EQ(event["payload"]["characterName"], "tibbit");
                roomChanges.push_back(event["payload"]["roomId"].get<std::string>());
            }
        }
    }
    const std::vector<std::string> route{"grimhold2", "grimhold3", "sandmere1", "sandmere2", "sandmere3", "moonbase2"};
    EXPECT_EQ(roomChanges, route);
    std::vector<std::string> visited{"grimhold1tibbit"};
    visited.insert(visited.end(), route.begin(), route.end());
    // Once tibbit is free, play passes to wendle, still in its starting room.
    visited.push_back("jail1wendle");
    EXPECT_EQ(rooms, visited);
}

TEST_F(StarterRoute, CollectsTheSandmereCrownAndEscapesThroughTheFinalDoor) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json crownPlanet;
    const std::optional<int> crown = frameOfEvent(frames, "gameInPlay/crownCollected", &crownPlanet);
    ASSERT_TRUE(crown);
    EXPECT_EQ(crownPlanet, "sandmere");
    EXPECT_EQ(frames.at(*crown)["room"], "sandmere2");
    for (std::size_t i = *crown + 1; i < frames.size(); ++i) {
        ASSERT_FALSE(frames[i]["items"].contains("crown")) << "the collected crown is still there in frame " << i;
    }
    Json freed;
    ASSERT_TRUE(frameOfEvent(frames, "gameInPlay/characterReachesFreedom", &freed));
    EXPECT_EQ(freed, "tibbit");
    EXPECT_FALSE(frameOfEvent(frames, "gameInPlay/gameOver"));

    const Json finalState = parseJsonText(run.out);
    EXPECT_EQ(finalState["pickupsCollected"]["sandmere2"]["crown"], true);
    EXPECT_FALSE(finalState["characterRooms"].contains("tibbit"));
    EXPECT_EQ(finalState["currentCharacterName"], "wendle");
}

TEST_F(StarterRoute, ReachesTheCrownAndTheFinalDoor) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(closestApproach("sandmere2", "crown"), 0.5);
    EXPECT_LE(closestApproach("moonbase2", "toFreedom/portal"), 0.5);
}

TEST_F(StarterRoute, TheJumpInSandmere3LeavesTheFloor) {
    ASSERT_EQ(run.exitCode, 0) << run.err;
    double highest = 0;
    for (const Json& frame : frames) {
        if (frame["room"] == "sandmere3") {
            highest = std::max(highest, frame["items"]["tibbit"]["box"]["z"].get<double>());
        }
    }
    // The doorway out stands one block up.
    EXPECT_GT(highest, 12);
}

} // namespace
} // namespace tw::testing
