// The direct col1 reader against the document route: the same campaign, room sources and errors for good,
// broken and hostile files, and which of them the direct reader takes itself.
#include "campaign/campaign_text.h"
#include "campaign/columnar_campaign.h"
#include "campaign/columnar_definitions.h"
#include "campaign_digest.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

using testing::outcomeDigest;

// Runs campaign text through two loading routes and requires equal digests. The document route
// parses the JSON, decodes the columns into a plain campaign and builds that; the direct route
// hands the text to loadColumnarCampaign. Both run inside outcomeDigest, so failing texts can be
// compared as well as good ones. A further helper asks readColumnarCampaignDirectly whether it
// settles a text, because equal digests alone would not show which reader did the work. Most
// inputs come from one sample campaign, encoded and then altered in a cell, a column or the raw
// text.
std::string documentRoute(const std::string& text) {
    return outcomeDigest([&] { return buildCampaign(decodeColumnarCampaign(parseJsonText(text))); });
}

std::string directRoute(const std::string& text) {
    return outcomeDigest([&] { return loadColumnarCampaign(text); });
}

/// Whether the direct reader decides the text itself: a campaign, or an error of the campaign's own.
bool takenDirectly(const std::string& text) {
    try {
        return readColumnarCampaignDirectly(text) != nullptr;
    } catch (const std::exception&) {
        // A thrown error counts as taken, since the direct reader has then judged the campaign
        // itself. Null is the answer that leaves the text to the document route.
        return true;
    }
}

Json wallAt(double x, Json config = {{"direction", "away"}, {"tiles", {"plain"}}}) {
    return {{"type", "wall"}, {"position", {{"x", x}, {"y", 0}, {"z", 0}}}, {"config", std::move(config)}};
}

Json roomOf(const std::string& id, Json items, const std::string& planet = "jail") {
    return {{"id", id},
            {"planet", planet},
            {"color", {{"hue", "white"}, {"shade", "dimmed"}}},
            {"meta", {{"roomDecoration", "crossover"}, {"label", {{"direction", "away"}, {"text", "out"}}}}},
            {"items", std::move(items)}};
}

/// Three rooms in an order natural ordering changes, items with explicit and generated ids, fractional and
/// textual positions and structured config values.
Json sampleCampaign() {
    Json r2 = roomOf("r2", Json::array());
    r2["height"] = 12;
    // Two identical walls are pushed without ids, so generated ids have to tell them apart.
    r2["items"].push_back(wallAt(0));
    r2["items"].push_back(wallAt(0));
    r2["items"].push_back({{"type", "block"},
                           {"id", "b"},
                           {"position", {{"x", 2.5}, {"y", 1.125}, {"z", -0.0}}},
                           {"config", {{"style", "tower"}, {"times", {{"z", 3}, {"y", 1}}}}}});
    r2["items"].push_back(
        {{"type", "floor"},
         {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
         {"config", {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 8}, {"y", 8}}}}}});
    Json r10 = roomOf("r10", Json::array(), "safari");
    r10["items"].push_back(
        {{"type", "door"},
         {"id", "d"},
         {"position", {{"x", 3}, {"y", 0}, {"z", 0}}},
         {"config", {{"direction", "towards"}, {"toRoom", "r2"}, {"extra", {{"z", 1}, {"a", -2}}}}}});
    Json R3 = roomOf("R3", Json::array(), "inkdeep");
    R3["items"].push_back(wallAt(1, {{"direction", "left"}, {"tiles", {"book", "cowboy"}}, {"unknown", nullptr}}));
    return Json{{"locator", {{"userId", "@@original"}, {"campaignName", "original"}, {"version", -1}}},
                {"rest", {{"kept", true}}},
                {"rooms", {{"r10", r10}, {"r2", r2}, {"R3", R3}}}};
}

std::string sampleText() {
    return encodeColumnarCampaign(sampleCampaign()).dump();
}

/// The sample with one table cell set (the row of `type` items at `row`, column `column`).
std::string withCell(const std::string& type, const std::string& column, size_t row, const Json& value) {
    Json columnar = encodeColumnarCampaign(sampleCampaign());
    // The row counts through the whole table for the type, not within one room: the two walls of
    // r2 and the one of R3 share the wall table.
    columnar["rooms"]["columns"][type][column][row] = value;
    return columnar.dump();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The first match is the one changed. When nothing matches, a failure is recorded and the text
    // goes on unaltered, so a change in the encoder's output shows up here and not as a puzzling
    // case result.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ColumnarDefinitions, BuiltInCampaignIsReadDirectlyAndAsByTheDocumentRoute) {
    const std::string text = loadAsset("campaign/original.col1.json");
    // Needed besides the digests: if the direct reader left this text to the document route, the
    // comparison below could pass without exercising it.
    ASSERT_NE(readColumnarCampaignDirectly(text), nullptr);
    EXPECT_EQ(directRoute(text), documentRoute(text));
    const auto campaign = loadColumnarCampaign(text);
    EXPECT_FALSE(campaign->rooms.empty());
    EXPECT_TRUE(campaign->brokenRooms.empty());
}

TEST(ColumnarDefinitions, GoodBrokenAndHostileFilesGiveTheDocumentRoutesOutcome) {
    struct Case {
        const char* name;
        std::string text;
        /// Whether the direct reader takes the text itself rather than leaving it to the document route.
        bool direct;
    };
    const std::string sample = sampleText();
    Json extraColumn = encodeColumnarCampaign(sampleCampaign());
    // This column has the same name as a room's own items field, so the text is left to the
    // document route.
    extraColumn["rooms"]["metaCols"]["items"] = {1, 2, 3};
    Json repeatedRoom = encodeColumnarCampaign(sampleCampaign());
    repeatedRoom["rooms"]["roomIndex"][1] = repeatedRoom["rooms"]["roomIndex"][0];
    Json unknownType = encodeColumnarCampaign(sampleCampaign());
    // Copying the door table keeps the columns well formed, which leaves the type name as the sole
    // defect.
    unknownType["rooms"]["columns"]["gizmo"] = unknownType["rooms"]["columns"]["door"];
    Json badLocator = encodeColumnarCampaign(sampleCampaign());
    badLocator["locator"] = {{"userId", 7}};
    Json badPlanet = encodeColumnarCampaign(sampleCampaign());
    badPlanet["rooms"]["metaCols"]["planet"][0] = "mars";
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Well-formed values that are wrong for a campaign, such as the planet mars or x = 2000, are
    // taken directly and give the campaign's own errors. Texts the direct reader does not settle,
    // such as those with a repeated key, a short column or trailing text, carry false. Close pairs
    // mark the boundary: x given as the text 0.5 is taken, while 0.5cm is not.
    const std::vector<Case> cases = {
        {"sample", sample, true},
        {"byte-order mark", "\xEF\xBB\xBF" + sample, true},
        {"config values of every kind",
         replaced(sample, R"("a":-2})",
                  R"("a":-2,"u":18446744073709551615,"n":-5,"m":-0,"f":1e-400,"g":1.5e300,"s":"\u00e9\n",)"
                  R"("l":[{"b":1,"a":[]},null,true,2.5]})"),
         true},
        {"bad enumeration", withCell("wall", "direction", 0, "sideways"), true},
        {"position out of range", withCell("wall", "x", 1, 2000), true},
        {"position as text", withCell("wall", "x", 1, "0.5"), true},
        {"position text that is no number", withCell("wall", "x", 1, "0.5cm"), false},
        {"position true", withCell("wall", "x", 1, true), false},
        {"room header broken", badPlanet.dump(), true},
        {"unknown item type", unknownType.dump(), true},
        {"locator broken", badLocator.dump(), true},
        {"id not a string", withCell("block", "id", 0, 5), false},
        {"room out of range", withCell("block", "room", 0, 40), false},
        {"room step not whole", withCell("block", "room", 0, 1.0), false},
        {"short column", replaced(sample, R"("tiles":[["plain"],)", R"("tiles":[)"), false},
        {"negative zero in a config", withCell("door", "extra", 0, -0.0), true},
        {"repeated key in a config", replaced(sample, R"("a":-2})", R"("a":-2,"a":3})"), false},
        {"repeated room id", repeatedRoom.dump(), false},
        {"meta column named items", extraColumn.dump(), false},
        {"integer beyond 64 bits", replaced(sample, R"("a":-2})", R"("a":100000000000000000000})"), false},
        {"nested too deep", replaced(sample, R"("a":-2})", R"("a":)" + deep + "}"), false},
        {"unknown encoding", replaced(sample, R"("col1")", R"("col2")"), false},
        {"trailing text", sample + " x", false},
        {"control character", replaced(sample, R"("out")", "\"o\x01t\""), false},
        {"not an object", "[1]", false},
    };
    for (const Case& c : cases) {
        // The route is checked as well as the outcome, so a reader that stops taking a text fails
        // here even though the digests still agree.
        EXPECT_EQ(takenDirectly(c.text), c.direct) << c.name;
        EXPECT_EQ(directRoute(c.text), documentRoute(c.text)) << c.name;
    }
}

TEST(ColumnarDefinitions, FirstBrokenItemInIdOrderBreaksTheRoomAndALaterRowCanMendOne) {
    // Both walls are invalid and b is listed before a: b has an unknown direction, a has none. The
    // room's error must name a, since the first broken item is chosen by id.
    Json broken = roomOf("r1", {{"b", wallAt(1, {{"direction", "up"}})}, {"a", wallAt(2, {{"tiles", "plain"}})}});
    const std::string twoBroken = encodeColumnarCampaign(Json{{"rooms", {{"r1", broken}}}}).dump();
    EXPECT_EQ(directRoute(twoBroken), documentRoute(twoBroken));
    EXPECT_NE(directRoute(twoBroken).find("invalid item a in room r1"), std::string::npos) << directRoute(twoBroken);

    // The same explicit id twice: the later row replaces the earlier, broken one.
    Json columnar =
        encodeColumnarCampaign(Json{{"rooms", {{"r1", roomOf("r1", {{"a", wallAt(2)}, {"b", wallAt(3)}})}}}});
    Json& walls = columnar["rooms"]["columns"]["wall"];
    // Both rows now claim the id a, and the first gets the bad direction. The second row is good
    // and takes its place, so the room survives with one item.
    walls["id"][1] = "a";
    walls["direction"][0] = "up";
    EXPECT_EQ(directRoute(columnar.dump()), documentRoute(columnar.dump()));
    EXPECT_EQ(loadColumnarCampaign(columnar.dump())->requireRoom("r1").items.size(), 1u);
    // The roles are swapped: the later row is now the bad one, replaces the good one and breaks
    // the room.
    walls["direction"][0] = "away";
    walls["direction"][1] = "up";
    EXPECT_EQ(directRoute(columnar.dump()), documentRoute(columnar.dump()));
    EXPECT_FALSE(loadColumnarCampaign(columnar.dump())->brokenRooms.empty());
}

TEST(ColumnarDefinitions, CampaignTextOfEveryFormLoadsAsItExpands) {
    const Json plain = sampleCampaign();
    // The three forms are columnar text with whitespace around it, a plain campaign, and a
    // campaign whose rooms value is an array instead of a map.
    for (const std::string& text : {"\n " + sampleText() + " \n", plain.dump(), std::string("{\"rooms\":[]}")}) {
        EXPECT_EQ(outcomeDigest([&] { return loadCampaignText(text); }),
                  outcomeDigest([&] { return buildCampaign(expandCampaignText(text)); }))
            << text.substr(0, 40);
    }
}

} // namespace
} // namespace tw
