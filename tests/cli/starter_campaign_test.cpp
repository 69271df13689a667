// The built-in starter campaign as a whole: it shows every item type, monster, movement rule, activation,
// pickup, planet and kind of switch at least once, and every room can be reached from where the characters start.
#include "campaign/definition_enums.h"
#include "campaign/item_type.h"
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace tw::testing {
namespace {

using NameSet = std::set<std::string, std::less<>>;

// The names come from the enum's own table, so a value added there is expected of the campaign at
// once, with no change here.
template <class E> NameSet allNames() {
    NameSet names;
    for (std::string_view name : EnumNames<E>::names) {
        names.emplace(name);
    }
    return names;
}

// Gets the rooms by running the built binary and parsing what it prints. A failed run is reported
// with its error output but does not stop here: parsing is still attempted.
Json builtInRooms() {
    const RunResult decoded = runBinary({"campaign", "decode"});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    return parseJsonText(decoded.out)["rooms"];
}

/// Every item definition of the campaign, with the items emitters make counted as definitions too.
std::vector<Json> allItems(const Json& rooms) {
    std::vector<Json> items;
    for (const auto& [roomId, room] : rooms.items()) {
        for (const auto& [itemId, item] : room["items"].items()) {
            items.push_back(item);
            // What an emitter makes is a whole item with its own type and config, so it can go
            // through the same checks. Only one level is unpacked: an emitter inside an emitter
            // would be listed, but not what that one emits.
            if (item["type"] == "emitter") {
                items.push_back(item["config"]["emits"]);
            }
        }
    }
    return items;
}

/// The values that `config[field]` takes over the items of `type` (every type when empty).
NameSet configValues(const std::vector<Json>& items, std::string_view type, const std::string& field) {
    NameSet values;
    for (const Json& item : items) {
        // Items without the field are skipped, as reading a missing key of a const Json is not
        // allowed. The config itself is read without a test, so each item must have one, and a
        // field that is present must hold a string.
        if ((type.empty() || item["type"] == type) && item["config"].contains(field)) {
            values.insert(item["config"][field].get<std::string>());
        }
    }
    return values;
}

TEST(StarterCampaign, ShowsEveryKindOfThingAtLeastOnce) {
    const Json rooms = builtInRooms();
    const std::vector<Json> items = allItems(rooms);

    NameSet definitionTypes;
    // The item types are walked by number, from 0 up to timer. This needs them to be numbered
    // without gaps and timer to be the last: a type placed after it would not be expected here,
    // and would fail as unexpected once the campaign used it.
    for (int index = 0; index <= static_cast<int>(ItemType::timer); ++index) {
        definitionTypes.emplace(itemTypeName(static_cast<ItemType>(index)));
    }
    // Made only in play: the puff left by vanishing items and the text that pickups leave.
    definitionTypes.erase("bubbles");
    definitionTypes.erase("floatingText");
    NameSet types;
    for (const Json& item : items) {
        types.insert(item["type"].get<std::string>());
    }

    NameSet planets;
    for (const auto& [roomId, room] : rooms.items()) {
        planets.insert(room["planet"].get<std::string>());
    }
    // Crowns are gathered by hand because the planet counts only on pickups that give a crown, a
    // condition configValues cannot express.
    NameSet crowns;
    NameSet modifications;
    for (const Json& item : items) {
        if (item["type"] == "pickup" && item["config"]["gives"] == "crown") {
            crowns.insert(item["config"]["planet"].get<std::string>());
        }
        // An item that modifies nothing yields an empty array, so the loop body is simply not
        // entered.
        for (const Json& modification : item["config"].value("modifies", Json::array())) {
            for (const char* effect :
                 {"flip", "makesStable", "activates", "switchedDirection", "reverses", "disables", "leftState"}) {
                if (modification.contains(effect)) {
                    // The key joins the target type and the effect: a modification that expects
                    // "switch" and contains "flip" adds "switch.flip". One with two effects adds
                    // two keys.
                    modifications.insert(modification["expectType"].get<std::string>() + "." + effect);
                }
            }
        }
    }

    // One row of the comparison; the text in what labels the failure.
    struct Coverage {
        const char* what;
        NameSet found;
        NameSet expected;
    };
    const std::vector<Coverage> coverage{
        {"item types", types, definitionTypes},
        {"planets", planets, allNames<Planet>()},
        {"monsters", configValues(items, "monster", "which"), allNames<MonsterKind>()},
        {"movement rules", configValues(items, "monster", "movement"), allNames<Movement>()},
        {"activations", configValues(items, "monster", "activated"), allNames<Activation>()},
        {"pickups", configValues(items, "pickup", "gives"), allNames<PickupGives>()},
        {"crowns", crowns, {"grimhold", "inkdeep", "penitentiary", "safari", "sandmere"}},
        {"switches", configValues(items, "switch", "type"), {"in-room", "in-store"}},
        {"buttons", configValues(items, "button", "type"), {"in-room", "in-store"}},
        {"floors", configValues(items, "floor", "floorType"), allNames<FloorType>()},
        {"block styles", configValues(items, "block", "style"), allNames<BlockStyle>()},
        {"deadly blocks", configValues(items, "deadlyBlock", "style"), allNames<DeadlyBlockStyle>()},
        {"portable blocks", configValues(items, "portableBlock", "style"), allNames<PortableBlockStyle>()},
        {"sliding blocks", configValues(items, "slidingBlock", "style"), allNames<SlidingBlockStyle>()},
        {"ski heads", configValues(items, "monster", "style"), allNames<SkiHeadStyle>()},
        {"modifications",
         modifications,
         {"block.makesStable", "charles.activates", "conveyor.leftState", "conveyor.reverses", "deadlyBlock.disables",
          "lamp.activates", "monster.activates", "monster.switchedDirection", "movingPlatform.activates",
          "switch.flip"}},
    };
    for (const Coverage& c : coverage) {
        // Whole sets are compared, so a value that is missing fails and so does one that nobody
        // expected. EXPECT lets the loop go on, so one run reports each row that differs.
        EXPECT_EQ(c.found, c.expected) << c.what;
    }
}

/// The rooms that a room leads to by its doors, teleporters and links to the rooms above and below.
std::set<std::string> roomsLinkedFrom(const Json& room) {
    // A set, so two doors to the same room count once.
    std::set<std::string> linked;
    for (const auto& [itemId, item] : room["items"].items()) {
        const Json& config = item["config"];
        // "$$final" is the way out of the campaign and not the id of a room, so following it would
        // look up a room that does not exist.
        if (config.contains("toRoom") && config["toRoom"] != "$$final") {
            linked.insert(config["toRoom"].get<std::string>());
        }
    }
    // Both levels are optional and default to empty objects. They are kept in named variables
    // because items() only refers to its object: looping over a temporary would read it after its
    // end.
    const Json meta = room.value("meta", Json::object());
    const Json subRooms = meta.value("subRooms", Json::object());
    for (const auto& [name, part] : subRooms.items()) {
        for (const char* side : {"above", "below"}) {
            if (part.contains(side)) {
                linked.insert(part[side]["room"].get<std::string>());
            }
        }
    }
    return linked;
}

// A breadth-first walk from each room that holds a player, following links in the direction they
// lead.
TEST(StarterCampaign, EveryRoomCanBeReachedFromTheStartsAndOneLeadsOut) {
    const Json rooms = builtInRooms();
    std::deque<std::string> toVisit;
    for (const auto& [roomId, room] : rooms.items()) {
        for (const auto& [itemId, item] : room["items"].items()) {
            if (item["type"] == "player") {
                toVisit.push_back(roomId);
            }
        }
    }
    // Pins the two starts in the order the rooms are listed. A room with two players would appear
    // twice.
    EXPECT_EQ(toVisit, (std::deque<std::string>{"grimhold1tibbit", "jail1wendle"}));
    std::set<std::string> reached;
    bool leadsOut = false;
    while (!toVisit.empty()) {
        // Copied, because pop_front destroys the element that a reference would point to.
        const std::string roomId = toVisit.front();
        toVisit.pop_front();
        // The insertion fails for a room already visited. This is what ends the walk when rooms
        // lead back to each other, and it lets the queue hold the same room several times.
        if (!reached.insert(roomId).second) {
            continue;
        }
        for (const auto& [itemId, item] : rooms[roomId]["items"].items()) {
            // Looked at only in rooms the walk gets to, so an exit in a room nobody can enter does
            // not count. Once true, it stays true.
            leadsOut = leadsOut || item["config"].value("toRoom", std::string()) == "$$final";
        }
        for (const std::string& next : roomsLinkedFrom(rooms[roomId])) {
            toVisit.push_back(next);
        }
    }
    std::set<std::string> all;
    for (const auto& [roomId, room] : rooms.items()) {
        all.insert(roomId);
    }
    // A room left out of reached cannot be entered from either start. The sets are compared whole,
    // so the failure shows which one it is.
    EXPECT_EQ(reached, all);
    EXPECT_TRUE(leadsOut);
}

} // namespace
} // namespace tw::testing
