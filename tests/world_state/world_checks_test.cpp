// The world as a whole: the room graph, what can be reached from the starts, the way out, manual pages of
// scrolls and items that start inside one another, on a small world that breaks one rule per case.
#include "campaign/room_graph.h"
#include "support/json_text.h"
#include "world_state/world_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw {
namespace {

Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

// The config comes before the position here, and both are moved into the result.
Json item(std::string_view type, Json config, Json position) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

Json door(std::string_view direction, std::string_view toRoom, Json position) {
    return item("door", {{"direction", direction}, {"toRoom", toRoom}}, std::move(position));
}

// Puts a standable 8 by 8 floor under the key "floor" in the room, replacing any item already
// using that key. The items are taken by value, so the caller's object is unaffected.
Json room(std::string_view id, Json items) {
    items["floor"] =
        item("floor", {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 8}, {"y", 8}}}}, at(0, 0));
    return {{"id", id}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}, {"items", items}};
}

/// start -> hall by doors both ways; hall holds the jail crown, the way out, the loft above it and a
/// teleporter to the vault that works once jail is liberated; the vault's teleporter leads back.
Json world() {
    // Starts as null and becomes an object at the first assignment by key. Within start, pileTop
    // rests directly on pile, so a world without problems also shows that touching boxes do not
    // count as overlapping.
    Json rooms;
    rooms["start"] =
        room("start",
             {{"toHall", door("away", "hall", at(3, 8))},
              {"tibbit", item("player", {{"which", "tibbit"}}, at(3, 3))},
              {"pile", item("block", {{"style", "organic"}}, at(1, 1))},
              {"pileTop", item("block", {{"style", "organic"}}, at(1, 1, 1))},
              {"scroll", item("pickup", {{"gives", "scroll"}, {"source", "manual"}, {"page", "known"}}, at(5, 1))}});
    // The crown for jail lies on the near side of the teleporter that needs planetsLiberated.jail.
    // That order makes the vault reachable, and the first broken case reverses it.
    rooms["hall"] = room(
        "hall", {{"toStart", door("towards", "start", at(3, 0))},
                 {"out", door("left", "$$final", at(8, 3))},
                 {"crown", item("pickup", {{"gives", "crown"}, {"planet", "jail"}}, at(1, 5))},
                 {"t", item("teleporter", {{"toRoom", "vault"}, {"activatedOnStoreValue", "planetsLiberated.jail"}},
                            at(5, 5))}});
    // The link to the loft is declared from both rooms, above here and below in the loft. The "*"
    // key reappears as "via" in the room graph.
    rooms["hall"]["meta"] = {{"subRooms", {{"*", {{"above", {{"room", "loft"}}}}}}}};
    rooms["loft"] = room("loft", Json::object());
    rooms["loft"]["meta"] = {{"subRooms", {{"*", {{"below", {{"room", "hall"}}}}}}}};
    rooms["vault"] = room("vault", {{"rabbit", item("pickup", {{"gives", "extra-life"}}, at(2, 2))},
                                    {"back", item("teleporter", {{"toRoom", "hall"}}, at(5, 5))}});
    return rooms;
}

const ManualPageIds manualPages{"known"};

TEST(WorldChecks, AConsistentWorldHasNoProblems) {
    EXPECT_EQ(worldProblems(world(), manualPages), std::vector<std::string>{});
}

// One case: breakIt edits a fresh world, and problems is the exact list expected, in order. An
// empty list means the edit must be accepted.
struct BrokenWorld {
    const char* name;
    std::function<void(Json&)> breakIt;
    std::vector<std::string> problems;
};

TEST(WorldChecks, ReportEachBrokenRuleOnItsOwnLine) {
    // The shared middle of the messages about unreachable rooms, so each case spells out only the
    // room and its pickups.
    const std::string starts = "cannot be reached from the starts (tibbit in start)";
    const std::vector<BrokenWorld> cases = {
        {"a crown behind the teleporter it opens",
         [](Json& r) {
             // Copied before it is erased from the hall. The crown then lies behind the teleporter
             // that only this crown opens, so the vault and everything in it drop out of reach.
             r["vault"]["items"]["crown"] = r["hall"]["items"]["crown"];
             r["hall"]["items"].erase("crown");
         },
         {"room vault " + starts + ", so neither can its pickups: extra-life \"rabbit\", crown \"crown\" (jail)"}},
        {"a teleporter waiting for another value counts as open",
         [](Json& r) {
             // Only a crown's value can close a link in this search. The crown is removed as well,
             // so the vault counts as reached without it.
             r["hall"]["items"]["t"]["config"]["activatedOnStoreValue"] = "somethingElse";
             r["hall"]["items"].erase("crown");
         },
         {}},
        {"the only door into the hall is the way back of a one-way door",
         [](Json& r) { r["hall"]["items"]["toStart"]["config"]["oneWay"] = true; },
         {"room hall " + starts + ", so neither can its pickups: crown \"crown\" (jail)", "room loft " + starts,
          "room vault " + starts + ", so neither can its pickups: extra-life \"rabbit\"",
          "no final exit can be reached: the doors to \"$$final\" are in rooms that cannot be reached (hall)"}},
        {"no way out",
         [](Json& r) { r["hall"]["items"].erase("out"); },
         {"the campaign has no final exit (a door to \"$$final\")"}},
        {"a scroll naming a page the manual lacks",
         [](Json& r) { r["start"]["items"]["scroll"]["config"]["page"] = "unwritten"; },
         {"scroll \"scroll\" in room start names the manual page \"unwritten\", which the manual does not have"}},
        {"a teleporter into a room of two",
         [](Json& r) {
             // The edit is in the vault, but the report names the teleporter in the hall, because
             // that is the one whose arrival point has become ambiguous.
             r["vault"]["items"]["spare"] = item("teleporter", {{"toRoom", "hall"}}, at(5, 2));
         },
         {"teleporter \"t\" in room hall names no toItemId or toPosition, and room vault has 2 teleporters to "
          "arrive on"}},
        {"a teleporter into a room of none",
         [](Json& r) { r["vault"]["items"].erase("back"); },
         {"teleporter \"t\" in room hall names no toItemId or toPosition, and room vault has no teleporter to "
          "arrive on"}},
        {"an item inside another",
         [](Json& r) {
             // Same spot as the rabbit, so the two boxes coincide on entry.
             r["vault"]["items"]["box"] = item("block", {{"style", "artificial"}}, at(2, 2));
         },
         {"room vault: pickup \"rabbit\" overlaps block \"box\" on entry"}},
        {"a character starting inside a block",
         [](Json& r) { r["start"]["items"]["pile"]["position"] = at(3, 3); },
         {"room start: tibbit \"tibbit\" overlaps block \"pile\" on entry"}},
    };
    for (const BrokenWorld& c : cases) {
        // Built anew for each case, so the edits do not add up.
        Json rooms = world();
        c.breakIt(rooms);
        EXPECT_EQ(worldProblems(rooms, manualPages), c.problems) << c.name;
    }
}

TEST(RoomGraph, ListsEveryKindOfLinkWithItsMarksAndThePickups) {
    Json rooms = world();
    // Making the way up one-way affects both ends: the hall's link is marked oneWay, and the
    // loft's link down is marked arrivalOnly.
    rooms["hall"]["meta"]["subRooms"]["*"]["above"]["oneWay"] = true;
    const Json graph = roomGraphJson(roomGraphOf(parseRoomsLeniently(rooms)));
    EXPECT_EQ(graph["starts"], Json({{"tibbit", "start"}}));
    // Arrays compare in order: the hall's item links come in the order the items were written,
    // then its sub-room link. Only the teleporter has "requires", since the doors have no
    // condition.
    EXPECT_EQ(graph["rooms"]["hall"], Json::parse(R"({"planet": "jail",
        "links": [{"kind": "door", "to": "start", "via": "toStart", "oneWay": false},
                  {"kind": "door", "to": "$$final", "via": "out", "oneWay": false},
                  {"kind": "teleporter", "to": "vault", "via": "t", "oneWay": false,
                   "requires": "planetsLiberated.jail"},
                  {"kind": "above", "to": "loft", "via": "*", "oneWay": true}],
        "pickups": [{"id": "crown", "gives": "crown", "planet": "jail"}]})"));
    // The loft's own oneWay stays false. arrivalOnly is worked out from the hall's side of the
    // pair.
    EXPECT_EQ(graph["rooms"]["loft"]["links"],
              Json::parse(R"([{"kind": "below", "to": "hall", "via": "*", "oneWay": false, "arrivalOnly": true}])"));
    EXPECT_EQ(graph["rooms"]["start"]["pickups"],
              Json::parse(R"([{"id": "scroll", "gives": "scroll", "page": "known"}])"));
}

} // namespace
} // namespace tw
