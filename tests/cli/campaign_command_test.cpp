// `tibbitwendle campaign ...` end to end: the built-in campaign, files in each form, and failures.
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tw::testing {
namespace {

// Runs the tibbitwendle binary's campaign subcommands as child processes and checks exit codes,
// JSON on standard output and messages on standard error. With no file argument the commands work
// on the built-in campaign; with one they read that file, whether plain JSON or the packed form.
// The tests also hold subcommands against each other: graph must agree with decode, and the output
// of pack must decode to what the plain file gave. A fatal assertion on the exit code comes before
// most parsing, so a failed run shows its error text first.
TEST(CampaignCommand, BuiltInCampaignDecodesValidatesAndCounts) {
    const auto decoded = runBinary({"campaign", "decode"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    const Json campaign = parseJsonText(decoded.out);
    EXPECT_EQ(campaign["locator"], Json::parse(R"({"campaignName":"original","userId":"@@original","version":-1})"));
    EXPECT_TRUE(campaign["rooms"].contains("grimhold1tibbit"));

    const auto validate = runBinary({"campaign", "validate"});
    // Both streams go into the failure message because validate lists problems on standard output,
    // while a campaign that cannot be read is reported on standard error.
    EXPECT_EQ(validate.exitCode, 0) << validate.out << validate.err;

    const auto stats = runBinary({"campaign", "stats"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    const Json counts = parseJsonText(stats.out);
    // Rooms and planets have lower bounds, so adding some does not break the test. The player
    // count is exact: one item for each of the two starts that graph reports.
    EXPECT_GE(counts["rooms"].get<int>(), 10);
    EXPECT_GE(counts["roomsByPlanet"].size(), 3u);
    EXPECT_EQ(counts["itemsByType"]["player"], 2);
}

TEST(CampaignCommand, GraphShowsEveryRoomWithItsLinksAndTheStarts) {
    const auto graph = runBinary({"campaign", "graph"});
    ASSERT_EQ(graph.exitCode, 0) << graph.err;
    const Json rooms = parseJsonText(graph.out)["rooms"];
    const Json decoded = parseJsonText(runBinary({"campaign", "decode"}).out)["rooms"];
    // The loop below visits only the rooms graph printed. Equal sizes are what reveal a room that
    // graph left out.
    EXPECT_EQ(rooms.size(), decoded.size());
    EXPECT_EQ(parseJsonText(graph.out)["starts"],
              Json::parse(R"({"tibbit": "grimhold1tibbit", "wendle": "jail1wendle"})"));
    std::set<std::string> kinds;
    bool wayOut = false;
    for (const auto& [id, room] : rooms.items()) {
        EXPECT_EQ(room["planet"], decoded[id]["planet"]) << id;
        for (const Json& link : room["links"]) {
            kinds.insert(link["kind"].get<std::string>());
            wayOut = wayOut || link["to"] == "$$final";
            // "$$final" is a way out of the campaign and not a room id, so it is let through
            // before the lookup. Any other target has to be a room of the same graph.
            EXPECT_TRUE(link["to"] == "$$final" || rooms.contains(link["to"].get<std::string>())) << id;
        }
    }
    // Comparing sets checks both directions: each of the four kinds occurs somewhere in the
    // built-in campaign, and no fifth kind does.
    EXPECT_EQ(kinds, (std::set<std::string>{"above", "below", "door", "teleporter"}));
    EXPECT_TRUE(wayOut);
}

TEST(CampaignCommand, PackedAndPlainFormsDecodeToTheSameCampaign) {
    const std::string plain = temporaryPath(".json");
    // The file lists b10 before b9, and the two colours have their keys in different orders, so
    // decode has something to put in order.
    writeFile(plain, R"({"rooms":{"b10":{"id":"b10","planet":"jail","color":{"shade":"basic","hue":"white"},"items":{}},
                         "b9":{"id":"b9","planet":"jail","color":{"hue":"white","shade":"basic"},"items":{}}}})");
    const auto fromPlain = runBinary({"campaign", "decode", plain});
    ASSERT_EQ(fromPlain.exitCode, 0) << fromPlain.err;
    // Digits in ids compare as numbers, so 9 comes before 10. Plain text order would put "b10"
    // first, because '1' sorts before '9'.
    EXPECT_LT(fromPlain.out.find("\"b9\""), fromPlain.out.find("\"b10\""));
    EXPECT_LT(fromPlain.out.find("\"hue\""), fromPlain.out.find("\"shade\""));

    const auto packed = runBinary({"campaign", "pack", plain});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    const std::string packedFile = temporaryPath(".txt");
    // The "data:" prefix is added here and is not part of what pack prints; decode has to accept
    // the text with it.
    writeFile(packedFile, "data:" + packed.out);
    const auto fromPacked = runBinary({"campaign", "decode", packedFile});
    ASSERT_EQ(fromPacked.exitCode, 0) << fromPacked.err;
    // The outputs can be compared byte for byte only because decode writes one fixed order,
    // whichever form it read.
    EXPECT_EQ(fromPacked.out, fromPlain.out);
}

TEST(CampaignCommand, FailuresPrintTheErrorChain) {
    const std::string truncated = temporaryPath(".txt");
    writeFile(truncated, "H4sIAAAAAAAAA6tWKkpNzCvJzEtXslJQSizNTVWqBQB");
    const auto bad = runBinary({"campaign", "decode", truncated});
    EXPECT_NE(bad.exitCode, 0);
    // The chain runs from the outermost message inwards, one cause per line, indented by two
    // spaces. The closing newline and indent demand a further cause below the decompression error
    // but leave its wording open.
    EXPECT_NE(bad.err.find("could not read campaign " + truncated + "\n  error decompressing object\n  "),
              std::string::npos)
        << bad.err;

    const auto missing = runBinary({"campaign", "decode", "/nonexistent/campaign.json"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("cannot read /nonexistent/campaign.json"), std::string::npos);

    const auto unknown = runBinary({"campaign", "frobnicate"});
    // A mistyped subcommand is a usage error with its own exit code, 2, and a pointer to the help.
    // For the unreadable files above, any code but 0 will do.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--help"), std::string::npos);
}

TEST(CampaignCommand, ValidateListsProblems) {
    const std::string broken = temporaryPath(".json");
    writeFile(broken, R"({"rooms":{"a":{"id":"a","planet":"jail","color":{"hue":"white","shade":"basic"},
        "items":{"d":{"type":"door","position":{"x":0,"y":0,"z":0},"config":{"direction":"away","toRoom":"nowhere"}}}}}})");
    const auto result = runBinary({"campaign", "validate", broken});
    // Problems found in a readable campaign give exit code 1 and are listed on standard output.
    // Only the missing room's name is looked for, since this campaign has no player item either
    // and other lines may stand beside it.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("nowhere"), std::string::npos) << result.out;
}

} // namespace
} // namespace tw::testing
