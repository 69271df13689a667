// Columnar decoding, generated ids, natural order, packing and normalisation of campaigns.
#include "campaign/campaign_text.h"
#include "campaign/columnar_campaign.h"
#include "campaign/natural_order.h"
#include "campaign/normalise_campaign.h"
#include "campaign/packed_campaign.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Wraps the given tables in the columnar envelope that the decoding tests share. `roomIndex` lists
// the room ids that each type's "room" column refers to by position, `metaCols` holds one column
// per room property, and `columns` one table per item type. A cell holding the "_absent" marker
// "!@" means that the row has no such value.
Json columnar(const Json& roomIndex, const Json& metaCols, const Json& columns) {
    return Json{{"_enc", "col1"},
                {"_absent", "!@"},
                {"locator", {{"userId", "@@original"}, {"campaignName", "original"}, {"version", -1}}},
                {"rooms", {{"roomIndex", roomIndex}, {"metaCols", metaCols}, {"columns", columns}}}};
}

// Tests here compare whole ids, so the hash result itself is pinned. The id for a wall at the
// origin, wall@111mivd, turns up again in the decoding tests below and must change together with
// this table.
TEST(GeneratedIds, WorkedHashValues) {
    struct Case {
        double x, y, z;
        const char* id;
    };
    for (const Case& c : {Case{0, 0, 0, "wall@111mivd"}, Case{1, 0, 0, "wall@1wkc3pt"}, Case{2.5, 3, 0, "wall@1bulqzn"},
                          Case{-1, -1, 0, "wall@1vw8utr"}}) {
        EXPECT_EQ(generatedItemIdBase("wall", c.x, c.y, c.z), c.id) << c.x << "," << c.y << "," << c.z;
    }
    // 0.0625 blocks is half an eighth: halves round towards positive infinity.
    EXPECT_EQ(generatedItemIdBase("b", 0.0625, 0, 0), generatedItemIdBase("b", 0.125, 0, 0));
    // In eighths this is -0.5, which goes up to 0. Rounding halves away from zero would give -1
    // and so the grid position of -0.125.
    EXPECT_EQ(generatedItemIdBase("b", -0.0625, 0, 0), generatedItemIdBase("b", 0, 0, 0));
}

// The "room" column holds steps rather than plain indices: 1, 0, 0 puts all three walls in room 1,
// x2. The sum starts afresh for each item type, so the block's 0 means x10 and not the room where
// the walls left off. Coordinates may be numbers or numeric text, and the wall at "0" shares its
// position with the other two.
TEST(DecodeColumnar, ExpandsRoomsItemsAndSuffixesColocatedIds) {
    const Json file =
        columnar({"x10", "x2", "X3"},
                 {{"id", {"x10", "x2", "X3"}}, {"planet", {"jail", "jail", "safari"}}, {"height", {"!@", 12, "!@"}}},
                 {{"wall",
                   {{"room", {1, 0, 0}},
                    {"id", {"!@", "!@", "!@"}},
                    {"x", {0, "0", 0}},
                    {"y", {0, 0, 0}},
                    {"z", {0, 0, 0}},
                    {"direction", {"away", "!@", "left"}}}},
                  {"block", {{"room", {0}}, {"id", {"b"}}, {"x", {"2.5"}}, {"y", {1}}, {"z", {0}}}}});
    const Json campaign = decodeColumnarCampaign(file);

    std::vector<std::string> order;
    for (const auto& [id, room] : campaign["rooms"].items()) {
        order.push_back(id);
    }
    // Rooms come out in natural order, not in `roomIndex` order: 2 before 3 before 10, with the
    // capital X making no difference.
    EXPECT_EQ(order, (std::vector<std::string>{"x2", "X3", "x10"}));
    const Json& x2 = campaign["rooms"]["x2"];
    EXPECT_EQ(x2["height"], 12);
    // An absent cell leaves the key out altogether; it does not become null or the marker text.
    EXPECT_FALSE(campaign["rooms"]["x10"].contains("height"));
    // Columns other than room, id and the coordinates end up in the item's config. The first wall
    // at a position keeps the bare id, and later ones get ~1 and ~2 in row order.
    EXPECT_EQ(x2["items"]["wall@111mivd"]["config"], Json({{"direction", "away"}}));
    EXPECT_EQ(x2["items"]["wall@111mivd~1"]["config"], Json::object());
    EXPECT_EQ(x2["items"]["wall@111mivd~2"]["config"]["direction"], "left");
    // The text "2.5" has become a number; a JSON string would not compare equal to 2.5.
    EXPECT_EQ(campaign["rooms"]["x10"]["items"]["b"]["position"]["x"], 2.5);
    EXPECT_EQ(campaign["locator"]["campaignName"], "original");

    std::vector<std::string> keys;
    for (const auto& [key, value] : campaign.items()) {
        keys.push_back(key);
    }
    // The "_enc" and "_absent" markers belong to the encoding and must not survive into the
    // expanded campaign.
    EXPECT_EQ(keys, (std::vector<std::string>{"locator", "rooms"}));
    std::vector<std::string> roomKeys;
    for (const auto& [key, value] : x2.items()) {
        roomKeys.push_back(key);
    }
    // The columns were given as id, planet, height, so this sorted order is the decoder's work. It
    // keeps the output independent of how the file arranged its columns.
    EXPECT_EQ(roomKeys, (std::vector<std::string>{"height", "id", "items", "planet"}));
}

TEST(DecodeColumnar, GeneratedIdsSkipSuffixesAlreadyTaken) {
    // "~2" is taken by an explicit id before the third wall at the origin asks for a suffix.
    const Json file =
        columnar({"r"}, {{"id", {"r"}}, {"planet", {"jail"}}},
                 {{"block", {{"room", {0}}, {"id", {"wall@111mivd~2"}}, {"x", {5}}, {"y", {0}}, {"z", {0}}}},
                  {"wall",
                   {{"room", {0, 0, 0, 0}},
                    {"id", {"!@", "!@", "!@", "!@"}},
                    {"x", {0, 0, 0, 0}},
                    {"y", {0, 0, 0, 0}},
                    {"z", {0, 0, 0, 0}}}}});
    const Json campaign = decodeColumnarCampaign(file);
    const Json& items = campaign["rooms"]["r"]["items"];
    std::vector<std::string> ids;
    for (const auto& [id, item] : items.items()) {
        ids.push_back(id + " " + item["type"].get<std::string>());
    }
    // The first two walls take the bare id and ~1. The third finds ~2 in use and moves on to ~3,
    // leaving the fourth ~4. The type after each id shows that the block was not overwritten by a
    // wall.
    EXPECT_EQ(ids, (std::vector<std::string>{"wall@111mivd wall", "wall@111mivd~1 wall", "wall@111mivd~2 block",
                                             "wall@111mivd~3 wall", "wall@111mivd~4 wall"}));
}

TEST(DecodeColumnar, RoomColumnIsDeltaEncoded) {
    // 170 rooms, so that the largest index used below, 167, exists.
    Json index = Json::array();
    for (int i = 0; i < 170; ++i) {
        index.push_back("r" + std::to_string(i));
    }
    // Each entry is added to the one before: 167, then 167 - 152 = 15, then 15 + 34 = 49. Read as
    // plain indices, -152 would be out of range and 34 would name the wrong room.
    const Json file = columnar(
        index, Json::object(),
        {{"ball",
          {{"room", {167, -152, 34}}, {"id", {"a", "b", "c"}}, {"x", {0, 0, 0}}, {"y", {0, 0, 0}}, {"z", {0, 0, 0}}}}});
    // Taken by value: the decoded campaign is a temporary, and a reference to its "rooms" would
    // dangle after this statement.
    const Json rooms = decodeColumnarCampaign(file)["rooms"];
    EXPECT_TRUE(rooms["r167"]["items"].contains("a"));
    EXPECT_TRUE(rooms["r15"]["items"].contains("b"));
    EXPECT_TRUE(rooms["r49"]["items"].contains("c"));
}

TEST(DecodeColumnar, RejectsBrokenInputWithReasons) {
    Json wrongVersion = columnar({"a"}, Json::object(), Json::object());
    wrongVersion["_enc"] = "col2";
    // EXPECT_THROW looks only at the exception type, so the inner try checks the message and then
    // rethrows for the outer check.
    EXPECT_THROW(
        {
            try {
                decodeColumnarCampaign(wrongVersion);
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "unknown columnar encoding version: col2");
                throw;
            }
        },
        std::runtime_error);

    // Index 5 with a single room in the list.
    const Json badRoom =
        columnar({"a"}, Json::object(), {{"ball", {{"room", {5}}, {"id", {"x"}}, {"x", {0}}, {"y", {0}}, {"z", {0}}}}});
    EXPECT_THROW(decodeColumnarCampaign(badRoom), std::runtime_error);
    // The one ball has a room and an id but no x entry, so the columns of the table do not line
    // up.
    const Json shortColumn =
        columnar({"a"}, Json::object(), {{"ball", {{"room", {0}}, {"id", {"x"}}, {"x", {}}, {"y", {0}}, {"z", {0}}}}});
    EXPECT_THROW(decodeColumnarCampaign(shortColumn), std::runtime_error);
    // Numeric text is accepted as a coordinate, but a word is not.
    const Json notNumber = columnar({"a"}, Json::object(),
                                    {{"ball", {{"room", {0}}, {"id", {"x"}}, {"x", {"two"}}, {"y", {0}}, {"z", {0}}}}});
    EXPECT_THROW(decodeColumnarCampaign(notNumber), std::runtime_error);
}

// The two expanded forms are compared rather than the columnar ones, so the encoder is free to
// choose its own layout. The rows cover a generated and an explicit id, a step to a second room,
// an absent cell and a cell that holds an object.
TEST(ColumnarRoundTrip, EncodeThenDecodeGivesTheSameCampaign) {
    const Json file = columnar({"a", "b"}, {{"id", {"a", "b"}}, {"planet", {"jail", "market"}}},
                               {{"spring",
                                 {{"room", {0, 1}},
                                  {"id", {"!@", "s"}},
                                  {"x", {1, 2}},
                                  {"y", {0.5, 0}},
                                  {"z", {0, 3}},
                                  {"times", {"!@", Json{{"z", 2}}}}}}});
    const Json expanded = decodeColumnarCampaign(file);
    EXPECT_EQ(decodeColumnarCampaign(encodeColumnarCampaign(expanded)), expanded);
}

TEST(NaturalOrder, DigitsByValueLettersWithoutCaseOrAccent) {
    EXPECT_LT(naturalCompare("grimhold2", "grimhold10"), 0);
    EXPECT_LT(naturalCompare("x2", "X3"), 0);
    EXPECT_LT(naturalCompare("X3", "x10"), 0);
    // The bytes C3 A9 are é in UTF-8. A result of 0 therefore does not mean identical strings, and
    // code that needs distinct keys cannot rely on this comparison alone.
    EXPECT_EQ(naturalCompare("\xC3\xA9t\xC3\xA9", "ETE"), 0);
    EXPECT_LT(naturalCompare("grimhold17", "grimhold17triple"), 0);
    // Leading zeros do not count: 7 is less than 8, although "007" has more digits.
    EXPECT_LT(naturalCompare("a007", "a8"), 0);
}

TEST(PackedCampaign, RoundTripAndHostileInput) {
    const Json campaign = Json{{"rooms", {{"a", {{"id", "a"}, {"items", Json::object()}}}}}};
    const std::string packed = packCampaignData(campaign);
    // These are the base64 characters that have a special meaning in URLs.
    EXPECT_EQ(packed.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(unpackCampaignData(packed), campaign);
    // Unpacking returns the campaign just as it was packed, while the "data:" text route is held
    // to the canonical form.
    EXPECT_EQ(expandCampaignText("data:" + packed), canonicalCampaign(campaign));

    // The inputs are a character outside the alphabet, a text cut in half, well-formed base64 with
    // no campaign in it, and a single character, whose 6 bits do not fill a byte.
    for (const std::string& bad :
         {std::string("not*base64"), packed.substr(0, packed.size() / 2), std::string("AAAA"), std::string("A")}) {
        try {
            unpackCampaignData(bad);
            // ADD_FAILURE, unlike FAIL, does not leave the function, so the remaining inputs are
            // still tried.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::exception& error) {
            const auto chain = errorChainMessages(error);
            EXPECT_EQ(chain.front(), "error decompressing object");
            // The outer message is the same for every failure, so the nested error has to say
            // which step failed.
            EXPECT_GE(chain.size(), 2u);
        }
    }
}

TEST(JsonText, ReadsAsTheLibraryDoesKeepingKeyOrder) {
    // Repeated keys keep their first place and take the last value, in small objects and in those past the
    // size where the builder indexes their keys.
    std::string wide = "{";
    // Keys run from k39 down to k0, so insertion order differs from sorted order. The text added
    // afterwards repeats k3, whose first value was 36, and k39, whose first value was 0.
    for (int i = 0; i < 40; ++i) {
        wide += "\"k" + std::to_string(39 - i) + "\":" + std::to_string(i) + ",";
    }
    wide += "\"k3\":\"again\",\"k39\":[1,{\"z\":null,\"a\":true}]}";
    for (const std::string& text : {std::string(R"({"b":1,"a":2,"b":3})"), std::string(R"([{"x":{}},[],"s",-0.5,7])"),
                                    std::string(R"({"n":18446744073709551615,"m":-9223372036854775808,"f":1e300})"),
                                    std::string("\"\\u00e9\""), std::string(" 42 "), wide}) {
        const Json ours = parseJsonText(text);
        const Json library = Json::parse(text);
        EXPECT_EQ(ours, library) << text;
        // Equality treats 1 and 1.0 as the same number; the printed text also shows a difference
        // in number type or key order.
        EXPECT_EQ(ours.dump(), library.dump()) << text;
    }
    EXPECT_EQ(parseJsonText("\xEF\xBB\xBF[1]"), Json::parse("[1]"));
    EXPECT_EQ(parseJsonText(wide)["k3"], "again");
    // k39 was written again at the very end but still comes first.
    EXPECT_EQ(parseJsonText(wide).begin().key(), "k39");
}

TEST(JsonText, MalformedTextIsAnError) {
    // Besides broken syntax, this covers numbers too large for a double, which must not turn into
    // infinity, and a second value after a complete one.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{\"a\" 1}", "1e400", "-1e400", "nul", "{}{}"}) {
        try {
            parseJsonText(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(error.what()).rfind("invalid JSON: ", 0), 0u) << error.what();
        }
    }
}

TEST(CampaignText, FormsThatAreNotCampaignsSayWhatTheyAre) {
    // Most of these are valid JSON, so the message has to explain the shape and not the syntax. A
    // byte order mark followed by blanks counts as empty. Columnar rooms are recognised either by
    // "_absent" or by their three tables, even when "_enc" is missing.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "the campaign text is empty"},
        {"\xEF\xBB\xBF  \n", "the campaign text is empty"},
        {"[{\"rooms\":{}}]", "not a campaign: the JSON is an array, not an object with rooms"},
        {"\"data:x\"", "not a campaign: the JSON is a string, not an object with rooms"},
        {R"({"_absent":"!@","rooms":{}})", "not a campaign: columnar rooms without the \"_enc\" marker"},
        {R"({"rooms":{"roomIndex":["a"],"metaCols":{},"columns":{}}})",
         "not a campaign: columnar rooms without the \"_enc\" marker"},
    };
    for (const auto& [text, message] : cases) {
        try {
            expandCampaignText(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message) << text;
        }
    }
    EXPECT_EQ(expandCampaignText("\xEF\xBB\xBF{\"rooms\":{}}"), Json::parse(R"({"rooms":{}})"));
}

TEST(CampaignText, DeepNestingAndHugeNumbersAreErrors) {
    // A parser that recursed once per bracket without a limit could run out of stack here, which
    // no catch block can handle.
    EXPECT_THROW(expandCampaignText(std::string(100000, '[')), std::runtime_error);
    EXPECT_THROW(expandCampaignText("{\"rooms\": {\"a\": {\"height\": 1e999}}}"), std::runtime_error);
    EXPECT_THROW(expandCampaignText("{\"rooms\": 3}"), std::runtime_error);
    EXPECT_THROW(expandCampaignText(""), std::runtime_error);
}

TEST(NormaliseCampaign, WallTilesFromThePlanetCycle) {
    Json campaign = Json{{"rooms",
                          {{"r",
                            {{"id", "r"},
                             {"planet", "grimhold"},
                             {"items",
                              {{"w1",
                                {{"type", "wall"},
                                 {"position", {{"x", 4}, {"y", 0}, {"z", 0}}},
                                 {"config", {{"direction", "away"}, {"times", {{"x", 4}}}}}}},
                               {"w2",
                                {{"type", "wall"},
                                 {"position", {{"x", 0}, {"y", -1}, {"z", 0}}},
                                 {"config", {{"direction", Json{{"x", 1}, {"y", 0}}}, {"times", {{"y", 2}}}}}}},
                               {"w3",
                                {{"type", "wall"},
                                 {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                 {"config", {{"direction", "left"}, {"tiles", {"bars"}}}}}}}}}}}}};
    normaliseCampaign(campaign);
    const Json& items = campaign["rooms"]["r"]["items"];
    // The wall runs along x from 4, so its four tiles are those for offsets 4 to 7 and do not
    // start at the beginning of the cycle.
    EXPECT_EQ(items["w1"]["config"]["tiles"], Json({"shield", "armour", "plain", "plain"}));
    // The number of tiles now gives the length, so `times` is dropped.
    EXPECT_FALSE(items["w1"]["config"].contains("times"));
    // Offset -1 wraps round to the end of the cycle.
    EXPECT_EQ(items["w2"]["config"]["tiles"], Json({"armour", "plain"}));
    // Tiles that are already given are kept, whatever the planet's cycle would supply.
    EXPECT_EQ(items["w3"]["config"]["tiles"], Json({"bars"}));
}

TEST(NormaliseCampaign, TowersSpreadInXYBecomeStacks) {
    Json campaign = Json{{"rooms",
                          {{"r",
                            {{"id", "r"},
                             {"planet", "jail"},
                             {"items",
                              {{"b",
                                {{"type", "block"},
                                 {"position", {{"x", 1}, {"y", 1}, {"z", 0}}},
                                 {"config", {{"style", "tower"}, {"times", {{"x", 2}, {"z", 3}}}}}}},
                               {"t",
                                {{"type", "block"},
                                 {"position", {{"x", 5}, {"y", 1}, {"z", 0}}},
                                 {"config", {{"style", "tower"}, {"times", {{"z", 1}}}, {"extra", true}}}}}}}}}}}};
    normaliseCampaign(campaign);
    const Json& items = campaign["rooms"]["r"]["items"];
    // This has to be an ASSERT: the lookups below use operator[] on a const Json, which is
    // undefined for a missing key.
    ASSERT_TRUE(items.contains("b") && items.contains("b1"));
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items["b"]["position"]["x"], 1);
    EXPECT_EQ(items["b1"]["position"]["x"], 2);
    // The spread of 2 in x becomes two items at x 1 and 2, and each keeps the height of 3. Only
    // the z part of `times` remains.
    EXPECT_EQ(items["b1"]["config"], Json({{"style", "tower"}, {"times", {{"z", 3.0}}}}));
    // A `times` of 1 says nothing and is removed, as is the key "extra".
    EXPECT_EQ(items["t"]["config"], Json({{"style", "tower"}}));
}

TEST(NormaliseCampaign, HostileShapesAreHandledNotCrashedOn) {
    // A spread tower without a position (found by fuzzing) and a wall that asks for a huge number of tiles.
    Json campaign = Json::parse(R"({"rooms":{"r":{"id":"r","planet":"safari","items":{
        "b":{"type":"block","config":{"style":"tower","times":{"x":2}}},
        "w":{"type":"wall","position":{"x":0,"y":0,"z":0},"config":{"direction":"away","times":{"x":1e9}}}}}}})");
    normaliseCampaign(campaign);
    const Json& items = campaign["rooms"]["r"]["items"];
    // The missing position counts as the origin, so the second tower of the spread stands at x 1.
    EXPECT_EQ(items["b1"]["position"]["x"], 1);
    // The requested 1e9 tiles are cut to 4096, which keeps a short text from demanding a huge
    // allocation.
    EXPECT_EQ(items["w"]["config"]["tiles"].size(), 4096u);
}

} // namespace
} // namespace tw
