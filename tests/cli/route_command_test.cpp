// `tibbitwendle simulate --route`: a route script played to its end, each expectation it misses on its own line,
// and scripts that cannot be read refused with the reason.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

// Plays route scripts through the binary's simulate command and checks the verdict it prints. A
// script is built as JSON, written to a temporary file and passed with --route. A completed run
// prints one line of JSON summary, then one line for each expectation it missed, and exits with 0
// only if there were none. A script that cannot be used prints its reason on standard error and
// exits with 1. Scripts can also be chained through start.after, which names an earlier script by
// a relative path, so the files of a chain are kept in one directory.
std::string routeFile(const Json& route) {
    const std::string file = temporaryPath(".json");
    writeFile(file, route.dump());
    return file;
}

/// wendle walks from its start through the away door of jail1wendle into jail2, without the bag.
Json walkIntoJail2(Json expect) {
    // The away key goes down at 0 and is never released, so it is still held when the run ends at
    // 3500 ms. Callers that need it released add a step of their own.
    return {{"start", {{"as", "wendle"}}},
            {"ms", 3500},
            {"steps", Json::parse(R"([{"atMs": 0, "down": ["away"]}])")},
            {"expect", std::move(expect)}};
}

// Only text ended by a newline counts as a line: "a\nb\n" gives two lines, while "a\nb" gives just
// "a". A check on the number of lines therefore also checks that the last one was finished.
std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(out.substr(start, end - start));
    }
    return lines;
}

TEST(RouteCommand, AMetRouteSaysWhereItEnded) {
    const RunResult run =
        runBinary({"simulate", "--route",
                   routeFile(walkIntoJail2(
                       {{"room", "jail2"}, {"entered", {"jail2"}}, {"lives", 8}, {"crowns", Json::array()}}))});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto lines = outputLines(run.out);
    // Exactly one line means the summary alone, so no expectation was missed. The assertion is
    // fatal because the next statement reads that line.
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const Json summary = parseJsonText(lines[0]);
    // For a route that starts afresh the game clock equals the length of the run. A route that
    // follows another differs here.
    EXPECT_EQ(summary["gameTime"], 3500);
    EXPECT_EQ(summary["room"], "jail2");
}

TEST(RouteCommand, EachMissedExpectationIsALine) {
    // All six expectations are wrong for this walk, so the run must go on comparing after the
    // first miss. Lists are compared whole: jail2 was entered, but inkdeep1 was not, and the line
    // shows both lists in full.
    const RunResult run = runBinary({"simulate", "--route",
                                     routeFile(walkIntoJail2({{"room", "jail1wendle"},
                                                              {"entered", {"jail2", "inkdeep1"}},
                                                              {"collected", {"jail1wendle/pickup@1s4cmy9"}},
                                                              {"crowns", {"jail"}},
                                                              {"lives", 9},
                                                              {"freed", {"wendle"}}}))});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto lines = outputLines(run.out);
    // Fatal, because skipping the summary with begin() + 1 would step past the end of an empty
    // vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"wendle ends in room jail2, not in room jail1wendle",
                                        "wendle entered the rooms [jail2], not [jail2, inkdeep1]",
                                        "the pickup jail1wendle/pickup@1s4cmy9 was not collected",
                                        "the crowns taken were [], not [jail]", "wendle has 8 lives, not 9",
                                        "the characters freed were [], not [wendle]"}));
}

TEST(RouteCommand, ARouteGoesOnWhereTheOneBeforeItEnded) {
    Json there = walkIntoJail2(Json::object());
    // Releases the key 500 ms before the first route ends. Otherwise it would end with "away" held
    // down, while the second route goes the opposite way.
    there["steps"].push_back(Json::parse(R"({"atMs": 3000, "up": ["away"]})"));
    const std::string first = routeFile(there);
    // Only the file name is given, since start.after refuses absolute paths. It is found because
    // temporaryPath puts both scripts in the same directory.
    const Json back = {{"start", {{"after", std::filesystem::path(first).filename().string()}}},
                       {"ms", 3000},
                       {"steps", Json::parse(R"([{"atMs": 0, "down": ["towards"]}])")},
                       // Only what this route did counts: jail2 was entered before it began.
                       {"expect", {{"room", "jail1wendle"}, {"entered", {"jail1wendle"}}}}};
    const RunResult run = runBinary({"simulate", "--route", routeFile(back)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const Json summary = parseJsonText(outputLines(run.out).at(0));
    // "ms" is the length of this route alone, while gameTime runs on from the earlier one: 3500 +
    // 3000 = 6500.
    EXPECT_EQ(summary["ms"], 3000);
    EXPECT_EQ(summary["gameTime"], 6500);

    // The script has to contain its own file name, so the path must exist before the text does.
    // That is why routeFile, which chooses the path itself, cannot be used.
    const std::string loop = temporaryPath(".json");
    writeFile(loop, Json{{"start", {{"after", std::filesystem::path(loop).filename().string()}}},
                         {"ms", 100},
                         {"expect", Json::object()}}
                        .dump());
    const RunResult looped = runBinary({"simulate", "--route", loop});
    EXPECT_EQ(looped.exitCode, 1);
    // Following start.after from this script leads back to it without end, so the cycle has to be
    // noticed and refused.
    EXPECT_NE(looped.err.find("comes after itself"), std::string::npos) << looped.err;
}

TEST(RouteCommand, APairStartsJoinedAndIsCheckedAsTwo) {
    // The pair walks into jail2 joined, parts, and tibbit (now in control) walks back alone: wendle is where
    // the route says, tibbit is not, and jail1wendle counts once as entered.
    const Json route = {{"start", {{"room", "jail2"}, {"as", "tibbitWendle"}}},
                        {"ms", 4000},
                        {"steps", Json::parse(R"([{"atMs": 600, "tap": ["swop"]},
                                                  {"atMs": 900, "down": ["towards"]}])")},
                        {"expect", {{"room", "jail2"}, {"entered", {"jail1wendle"}}, {"lives", 8}}}};
    const RunResult run = runBinary({"simulate", "--route", routeFile(route)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto lines = outputLines(run.out);
    ASSERT_FALSE(lines.empty()) << run.err;
    // Just one line is expected. Wendle stayed in jail2 and meets the same expectation that tibbit
    // misses, and the entered list and the lives are met as well.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"tibbit ends in room jail1wendle, not in room jail2"}));

    // Without a swop the pair stays joined, and both count as being in jail2. The room a route
    // starts in is not listed as entered, so the empty list is right. The script also has no
    // steps, which is allowed.
    const Json joined = {{"start", {{"room", "jail2"}, {"as", "tibbitWendle"}}},
                         {"ms", 500},
                         {"expect", {{"room", "jail2"}, {"entered", Json::array()}, {"lives", 8}}}};
    const RunResult stayed = runBinary({"simulate", "--route", routeFile(joined)});
    EXPECT_EQ(stayed.exitCode, 0) << stayed.out << stayed.err;
}

TEST(RouteCommand, UnreadableScriptsAreRefusedWithTheReason) {
    // Each script has one fault, so the reason found must belong to it. Some leave out steps,
    // which is optional and not the fault being tested. Misspelt fields are refused by name; if
    // "rooom" were ignored, the route would pass without checking anything. For a file that does
    // not exist, only its name has to appear in the message.
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json::array(), "a route script is an object, not []"},
        {{{"ms", 100}, {"steps", Json::array()}}, "a route script needs an expect"},
        {{{"steps", Json::array()}, {"expect", Json::object()}}, "ms, the length of the run, must be a number above 0"},
        {{{"ms", 100}, {"steps", Json::array()}, {"expect", {{"rooom", "a"}}}}, "unknown field \"rooom\" in expect"},
        {{{"ms", 100}, {"start", {{"as", "both"}}}, {"steps", Json::array()}, {"expect", Json::object()}},
         "start.as must be \"tibbit\", \"wendle\" or \"tibbitWendle\", not \"both\""},
        {{{"ms", 100}, {"steps", Json::array()}, {"expect", {{"collected", {"bag"}}}}},
         "expect.collected names \"room/pickupId\", not \"bag\""},
        {{{"ms", 100}, {"steps", {{{"atMs", 0}, {"down", {"fly"}}}}}, {"expect", Json::object()}},
         "unknown action \"fly\""},
        {{{"ms", 100}, {"start", {{"room", "nowhere"}}}, {"steps", Json::array()}, {"expect", Json::object()}},
         "unknown room \"nowhere\""},
        {{{"ms", 100}, {"start", {{"after", "x.json"}, {"as", "wendle"}}}, {"expect", Json::object()}},
         "start.after takes no start.room or start.as"},
        {{{"ms", 100}, {"start", {{"after", "missing.json"}}}, {"expect", Json::object()}}, "missing.json"},
        {{{"ms", 100}, {"start", {{"after", "/tmp/elsewhere.json"}}}, {"expect", Json::object()}},
         "not an absolute path: /tmp/elsewhere.json"},
    };
    for (const auto& [route, reason] : cases) {
        const RunResult run = runBinary({"simulate", "--route", routeFile(route)});
        // Exit code 1 is also what a missed expectation gives, so the text on standard error is
        // what tells a refused script from a failed route.
        EXPECT_EQ(run.exitCode, 1) << route;
        EXPECT_NE(run.err.find(reason), std::string::npos) << route << "\n" << run.err;
    }
    // These two are errors in the arguments, not in a script, hence exit code 2: --ms beside a
    // route that sets its own length, and simulate with neither a length nor a route.
    EXPECT_EQ(runBinary({"simulate", "--route", routeFile(walkIntoJail2({})), "--ms", "10"}).exitCode, 2);
    EXPECT_EQ(runBinary({"simulate"}).exitCode, 2);
}

} // namespace
} // namespace tw::testing
