// Campaign validation: one line per problem on small campaigns that each break one rule.
#include "campaign/validate.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw {
namespace {

// Runs validateCampaignRooms over room maps built in memory and compares the whole list of problem
// lines it returns. The small builders assemble a two-room campaign that validates without
// problems, and the table test breaks a fresh copy of it in one way per row. Because whole vectors
// are compared, an extra line, a lost line or a changed order fails as surely as wrong wording.
// The fixture and the table depend on each other: renaming a room or item in the fixture means
// changing the edits and the expected texts too.
Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

// Items given no position all sit at the origin. The fixture still has to validate without
// problems, so sharing a position must not count as one.
Json item(std::string_view type, Json config, Json position = at(0, 0)) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

// The id is written inside the room as well as being its key in the map. The two must agree, and
// callers have to pass the same text twice.
Json room(std::string_view id, Json items) {
    return {{"id", id},
            {"planet", "grimhold"},
            {"color", {{"hue", "yellow"}, {"shade", "dimmed"}}},
            {"items", std::move(items)}};
}

/// Two rooms joined by doors both ways, a teleporter, a switch, one start each and "b" above "a".
Json consistentCampaign() {
    // A default Json is null and turns into an object at the first access by string key, so the
    // rooms need no explicit object here.
    Json rooms;
    rooms["a"] = room(
        "a", {{"toB", item("door", {{"direction", "away"}, {"toRoom", "b"}, {"toDoor", "toA"}}, at(3, 8))},
              {"out", item("door", {{"direction", "left"}, {"toRoom", "$$final"}}, at(8, 3))},
              {"bl1", item("block", {{"style", "artificial"}})},
              {"sw", item("switch",
                          {{"type", "in-room"},
                           {"initialSetting", "left"},
                           {"modifies", {{{"expectType", "block"}, {"targets", {"bl1"}}, {"makesStable", true}}}}})},
              {"tibbit", item("player", {{"which", "tibbit"}})}});
    // This link names only the room, while the matching one in "b" also names the sub-room "*".
    // The pair must still count as linked both ways.
    rooms["a"]["meta"] = {{"subRooms", {{"*", {{"above", {{"room", "b"}}}}}}}};
    rooms["b"] = room("b", {{"toA", item("door", {{"direction", "towards"}, {"toRoom", "a"}}, at(3, 0))},
                            {"t", item("teleporter", {{"toRoom", "a"}, {"toItemId", "bl1"}})},
                            {"wendle", item("player", {{"which", "wendle"}})}});
    rooms["b"]["meta"] = {{"subRooms", {{"*", {{"below", {{"room", "a"}, {"subRoom", "*"}}}}}}}};
    return rooms;
}

TEST(ValidateCampaign, ConsistentCampaignHasNoProblems) {
    // This is the baseline for the table below: if the fixture had a problem of its own, that line
    // would turn up in the broken cases as well.
    EXPECT_EQ(validateCampaignRooms(consistentCampaign()), std::vector<std::string>{});
}

// One row: a label shown when the row fails, an edit applied in place to the fixture, and the
// complete list of lines expected afterwards, in order.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> breakIt;
    std::vector<std::string> problems;
};

TEST(ValidateCampaign, ReportsEachBrokenRuleOnItsOwnLine) {
    const std::vector<BrokenCase> cases = {
        {"unknown type",
         [](Json& r) { r["b"]["items"]["g"] = item("gizmo", Json::object()); },
         {"unknown item type \"gizmo\" for item g in room b"}},
        {"missing field",
         [](Json& r) { r["b"]["items"]["toA"]["config"].erase("toRoom"); },
         {"invalid item toA in room b: missing required field \"config.toRoom\""}},
        {"bad room field",
         [](Json& r) { r["b"]["color"]["shade"] = "bright"; },
         {"invalid room b: field \"color.shade\" is \"bright\", not one of \"basic\", \"dimmed\""}},
        {"door to a missing room",
         [](Json& r) { r["a"]["items"]["out"]["config"]["toRoom"] = "nowhere"; },
         {"door out in room a leads to missing room \"nowhere\""}},
        {"missing arrival door",
         [](Json& r) { r["a"]["items"]["toB"]["config"]["toDoor"] = "nope"; },
         {"door toB in room a has toDoor \"nope\", which is not an item of room b"}},
        {"teleporter to a missing room",
         [](Json& r) { r["b"]["items"]["t"]["config"]["toRoom"] = "zz"; },
         {"teleporter t in room b leads to missing room \"zz\""}},
        {"missing arrival item",
         [](Json& r) { r["b"]["items"]["t"]["config"]["toItemId"] = "gone"; },
         {"teleporter t in room b has toItemId \"gone\", which is not an item of room a"}},
        {"missing target",
         [](Json& r) {
             // Two plain strings in braces make a JSON array, not a key and value, so targets
             // stays a list. "bl1" exists and must not be reported; only "bl9" is.
             r["a"]["items"]["sw"]["config"]["modifies"][0]["targets"] = {"bl1", "bl9"};
         },
         {"switch sw in room a targets \"bl9\", which is not an item of the room"}},
        {"duplicate start",
         [](Json& r) {
             // The second start gets its own key, so it stands beside wendle's instead of
             // replacing an item. The message then names both rooms that hold a tibbit.
             r["b"]["items"]["tibbit2"] = item("player", {{"which", "tibbit"}});
         },
         {"Campaign has duplicate starting rooms for tibbit (a, b)"}},
        {"no start at all",
         [](Json& r) {
             r["a"]["items"].erase("tibbit");
             r["b"]["items"].erase("wendle");
         },
         {"couldn't find either tibbit or wendle in campaign"}},
        {"above without below",
         [](Json& r) { r["b"].erase("meta"); },
         {"sub-room \"*\" of room a has room b above it, but that room has no link below back to a"}},
        {"below pointing elsewhere",
         [](Json& r) { r["b"]["meta"]["subRooms"]["*"]["below"]["room"] = "b"; },
         {"sub-room \"*\" of room a has room b above it, but that room has no link below back to a",
          "sub-room \"*\" of room b has room b below it, but that room has no link above back to b"}},
        {"link to a missing room",
         [](Json& r) { r["a"]["meta"]["subRooms"]["*"]["above"]["room"] = "c"; },
         {"sub-room \"*\" of room a (above) leads to missing room \"c\"",
          "sub-room \"*\" of room b has room a below it, but that room has no link above back to b"}},
        {"id differs from key", [](Json& r) { r["b"]["id"] = "bee"; }, {"room \"b\" has the id \"bee\""}},
        {"no door back",
         [](Json& r) { r["b"]["items"]["toA"]["config"]["direction"] = "left"; },
         {"door toB in room a leads to room b, which has no \"towards\" door back to a",
          "door toA in room b leads to room a, which has no \"right\" door back to b"}},
        {"toDoor naming a door that leads elsewhere",
         [](Json& r) {
             // After this edit "b" has two "towards" doors leading to "a", "toA" and "side", so a
             // search for just some door back would succeed.
             r["b"]["items"]["side"] = item("door", {{"direction", "towards"}, {"toRoom", "a"}}, at(5, 0));
             r["a"]["items"]["toB"]["config"]["toDoor"] = "t";
         },
         {"door toB in room a leads to room b, which has no \"towards\" door back to a"}},
    };
    for (const BrokenCase& c : cases) {
        // Built anew for each row, since breakIt changes the rooms in place and one row's damage
        // would otherwise carry over into the next.
        Json rooms = consistentCampaign();
        c.breakIt(rooms);
        EXPECT_EQ(validateCampaignRooms(rooms), c.problems) << c.name;
    }
}

TEST(ValidateCampaign, ReportsEveryBadItemOfARoomAndRejectsNonMaps) {
    Json rooms = consistentCampaign();
    // Both bad items go into the same room, which shows that checking goes on after the first one.
    // Their lines come in the order x1, x2.
    rooms["a"]["items"]["x1"] = item("gizmo", Json::object());
    rooms["a"]["items"]["x2"] = item("lift", {{"top", 2}});
    EXPECT_EQ(validateCampaignRooms(rooms),
              (std::vector<std::string>{"unknown item type \"gizmo\" for item x1 in room a",
                                        "invalid item x2 in room a: missing required field \"config.bottom\""}));
    // Input of the wrong overall shape gives a single problem line that quotes the value, not an
    // exception.
    EXPECT_EQ(validateCampaignRooms(Json::array()),
              std::vector<std::string>{"rooms must be a map from room id to room, not []"});
}

} // namespace
} // namespace tw
