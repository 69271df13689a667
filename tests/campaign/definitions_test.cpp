// Parsing room and item definitions: defaults, typed fields, errors, sub-rooms and the walls/doors/floors index.
#include "campaign/definitions.h"
#include "campaign/doors_walls_floors.h"
#include "campaign/sub_rooms.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// Builds small room definitions as JSON, parses them and compares the typed result or the chain of
// error messages. This helper wraps items in a room called r1 on the planet jail, item places an
// item at the origin unless told otherwise, and parseOne and parseConfig narrow the result to one
// item and its typed configuration. For rooms that must fail, failureChain turns the thrown error
// into a list of messages. The sub-room tests and those of the walls, doors and floors index take
// rooms parsed from the same helpers as their input.
Json roomWith(Json items, Json extra = Json::object()) {
    Json room = {{"id", "r1"}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}};
    room["items"] = std::move(items);
    // Extras are written last, so an extra key such as planet replaces the value set above instead
    // of standing beside it.
    for (auto& [key, value] : extra.items()) {
        room[key] = value;
    }
    return room;
}

Json item(std::string_view type, Json config, Json position = {{"x", 0}, {"y", 0}, {"z", 0}}) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

ItemDefinition parseOne(std::string_view type, Json config) {
    // The item is returned by value because the parsed room is a temporary that ends with this
    // statement; a reference into its items would dangle.
    return parseRoomDefinition(roomWith({{"it", item(type, std::move(config))}})).items.at(0);
}

/// The typed configuration of a single parsed item, by value so that it outlives the item.
template <class Config> Config parseConfig(std::string_view type, Json config) {
    return configOf<Config>(parseOne(type, std::move(config)));
}

std::vector<std::string> failureChain(const Json& room) {
    try {
        parseRoomDefinition(room);
    } catch (const std::exception& error) {
        return errorChainMessages(error);
    }
    // An empty list means the room parsed without an error. It cannot match an expected chain, so
    // an error that fails to appear still fails its case.
    return {};
}

// A dalek with enough fields to parse. Tests copy it and then change or add fields, which keeps
// the differences between their monsters visible.
const Json monsterBase = {{"which", "dalek"}, {"movement", "forwards"}, {"activated", "on"}};

TEST(Definitions, LeftOutFieldsTakeTheirDefaults) {
    // Repeats default axis by axis: no times at all gives 1, 1, 1, and z = 3 alone gives 1, 1, 3.
    EXPECT_EQ(parseConfig<BlockConfig>("block", {{"style", "organic"}}).times, (Times{1, 1, 1}));
    EXPECT_EQ(parseConfig<BlockConfig>("block", {{"style", "tower"}, {"times", {{"z", 3}}}}).times, (Times{1, 1, 3}));

    // An emitter has to state its maximum, but may state it as null, which leaves the typed field
    // empty. Leaving the key out is an error, as the table of error cases shows.
    const auto emitter = parseConfig<EmitterConfig>(
        "emitter", {{"emits", {{"type", "ball"}, {"config", Json::object()}}}, {"period", 500}, {"maximum", nullptr}});
    // With no delay given, the delay equals the period, here 500. The timer further down gives a
    // delay of 50 and keeps it despite its period of 300.
    EXPECT_EQ(emitter.delay, 500);
    EXPECT_FALSE(emitter.maximum);
    EXPECT_FALSE(emitter.maximumAtOnce);
    EXPECT_FALSE(emitter.whenPlayerInside);
    EXPECT_FALSE(emitter.times);
    EXPECT_EQ(emitter.offset, (Xyz{0, 0, 0}));
    EXPECT_FALSE(emitter.sound);
    EXPECT_FALSE(emitter.silent);
    const auto silentEmitter = parseConfig<EmitterConfig>(
        "emitter", {{"emits", {{"type", "ball"}}}, {"period", 500}, {"maximum", nullptr}, {"sound", nullptr}});
    // A null sound and a left-out sound both leave the sound field empty. The silent flag tells
    // them apart: true for null, false when the key is left out.
    EXPECT_FALSE(silentEmitter.sound);
    EXPECT_TRUE(silentEmitter.silent);

    const auto timer = parseConfig<TimerConfig>(
        "timer", {{"period", 300}, {"delay", 50}, {"initialSetting", "right"}, {"modifies", Json::array()}});
    EXPECT_EQ(timer.delay, 50);
    EXPECT_EQ(timer.initialSetting, Setting::right);

    const auto conveyor = parseConfig<ConveyorConfig>("conveyor", {{"direction", "towards"}});
    EXPECT_EQ(conveyor.speed, 1);
    EXPECT_EQ(conveyor.direction, Direction::towards);
    EXPECT_FALSE(conveyor.disappearing);
    // The defaults of the flags differ: activated is true when left out, whereas disabled on a
    // deadly block is false.
    EXPECT_TRUE(parseConfig<CharlesConfig>("charles", Json::object()).activated);
    EXPECT_TRUE(parseConfig<LampConfig>("lamp", {{"direction", "left"}}).activated);
    EXPECT_FALSE(parseConfig<DeadlyBlockConfig>("deadlyBlock", {{"style", "toaster"}}).disabled);

    EXPECT_EQ(parseRoomDefinition(roomWith(Json::object())).height, 10);
    EXPECT_EQ(parseRoomDefinition(roomWith(Json::object(), {{"height", 12}})).height, 12);
}

TEST(Definitions, MonstersFaceTheirStartDirectionOnlyWhenTheirKindHonoursIt) {
    const auto facing = [](Json config) { return monsterStartFacing(parseConfig<MonsterConfig>("monster", config)); };
    // Without a startDirection the monster faces towards.
    EXPECT_EQ(facing(monsterBase), Direction::towards);
    Json cyberman = monsterBase;
    cyberman["which"] = "cyberman";
    cyberman["startDirection"] = "left";
    EXPECT_EQ(facing(cyberman), Direction::left);
    Json dalek = monsterBase;
    // The same value that turns the cyberman to the left has no effect on a dalek. It does not
    // make the parse fail either; the monster just keeps facing towards.
    dalek["startDirection"] = "left";
    EXPECT_EQ(facing(dalek), Direction::towards);
}

TEST(Definitions, TypedFieldsCarryEnumsDirectionsAndNestedRecords) {
    // The three modifications fill different optional fields, so the checks below can tell a field
    // that was given from one left empty. The colour key has no typed counterpart and must still
    // survive in rawConfig.
    const Json switchConfig = {{"type", "in-room"},
                               {"initialSetting", "left"},
                               {"modifies",
                                {{{"expectType", "monster"}, {"targets", {"m1"}}, {"switchedDirection", "away"}},
                                 {{"expectType", "conveyor"}, {"leftState", {{"direction", "left"}}}},
                                 {{"expectType", "switch"}, {"flip", true}}}},
                               {"colour", "extra fields are kept"}};
    const ItemDefinition sw = parseOne("switch", switchConfig);
    EXPECT_EQ(sw.type, ItemType::switchItem);
    EXPECT_EQ(*sw.rawConfig, switchConfig);
    const auto modifies = configOf<SwitchConfig>(sw).modifies;
    ASSERT_EQ(modifies.size(), 3u);
    EXPECT_EQ(modifies[0].expectType, ItemType::monster);
    EXPECT_EQ(modifies[0].targets, (std::vector<std::string>{"m1"}));
    EXPECT_EQ(modifies[0].switchedDirection, Direction::away);
    EXPECT_FALSE(modifies[1].targets);
    ASSERT_TRUE(modifies[1].leftState);
    // The state stays a JSON object and is not turned into a typed conveyor configuration.
    EXPECT_EQ(*modifies[1].leftState, (Json{{"direction", "left"}}));
    EXPECT_FALSE(modifies[1].rightState);
    EXPECT_EQ(modifies[2].flip, true);

    const auto monster = parseConfig<MonsterConfig>("monster", {{"which", "skiHead"},
                                                                {"movement", "patrol-randomly-xy4-and-reverse"},
                                                                {"activated", "on-stand"},
                                                                {"style", "starsAndStripes"}});
    EXPECT_EQ(monster.movement, Movement::patrolRandomlyXy4AndReverse);
    EXPECT_EQ(monster.activated, Activation::onStand);
    EXPECT_EQ(monster.style, SkiHeadStyle::starsAndStripes);

    const auto wall = parseConfig<WallConfig>("wall", {{"direction", "away"}, {"tiles", {"plain", "more-fruits"}}});
    EXPECT_EQ(wall.tiles, (std::vector<WallTile>{WallTile::plain, WallTile::moreFruits}));

    // Walls in outside campaigns may give their direction as a vector.
    EXPECT_EQ(
        parseConfig<WallConfig>("wall", {{"direction", {{"x", 0}, {"y", 1}, {"z", 0}}}, {"tiles", {"bars"}}}).direction,
        Direction::away);

    // The target spot is given as a position, so the item id, the other way to name a spot, stays
    // empty.
    const auto teleporter = parseConfig<TeleporterConfig>(
        "teleporter", {{"toRoom", "r2"}, {"toPosition", {{"x", 1}, {"y", 2.5}, {"z", 0}}}});
    EXPECT_EQ(teleporter.toPosition, (Xyz{1, 2.5, 0}));
    EXPECT_FALSE(teleporter.toItemId);

    // A single string of markdown becomes a list of one, so code reading the typed field meets one
    // shape for both spellings.
    EXPECT_EQ(
        parseConfig<PickupConfig>("pickup", {{"gives", "scroll"}, {"source", "inline"}, {"markdown", "hi"}}).markdown,
        (std::vector<std::string>{"hi"}));
    EXPECT_EQ(parseConfig<PickupConfig>("pickup", {{"gives", "scroll"}, {"source", "inline"}, {"markdown", {"a", "b"}}})
                  .markdown,
              (std::vector<std::string>{"a", "b"}));

    const auto block = parseConfig<BlockConfig>("block", {{"style", "book"}, {"disappearing", {{"on", "touch"}}}});
    ASSERT_TRUE(block.disappearing);
    EXPECT_EQ(block.disappearing->on, DisappearOn::touch);

    // Here emits carries a config, so the emitted item gets a definition of its own: the raw JSON
    // is kept, and configOf reads the typed configuration just as for an item placed in the room.
    const auto emitter = parseConfig<EmitterConfig>(
        "emitter", {{"emits", {{"type", "firedDoughnut"}, {"config", {{"direction", "away"}}}}},
                    {"period", 100},
                    {"maximum", 3},
                    {"sound", nullptr}});
    EXPECT_EQ(emitter.emits.type, ItemType::firedDoughnut);
    ASSERT_TRUE(emitter.emits.definition);
    EXPECT_EQ(*emitter.emits.definition->rawConfig, (Json{{"direction", "away"}}));
    EXPECT_EQ(configOf<FiredDoughnutConfig>(*emitter.emits.definition).direction, Direction::away);
    EXPECT_EQ(emitter.maximum, 3);
    EXPECT_FALSE(emitter.sound);
}

TEST(Definitions, RoomKeepsItemsInDefinitionOrderWithLookupAndTypeFilter) {
    // Sorting would change the order of these ids, b2, a1, f, so the index checks below prove that
    // the written order is kept.
    const Json source = roomWith({{"b2", item("block", {{"style", "organic"}}, {{"x", 1}, {"y", 2}, {"z", 0.5}})},
                                  {"a1", item("ball", Json::object())},
                                  {"f", item("floor", {{"floorType", "none"}, {"times", {{"x", 8}, {"y", 8}}}})}},
                                 {{"meta",
                                   {{"roomDecoration", "crossover"},
                                    {"label", {{"direction", "left"}, {"text", "to safari"}}},
                                    {"subRooms", {{"*", {{"above", {{"room", "r2"}}}}}}}}}});
    const RoomDefinition room = parseRoomDefinition(source);
    ASSERT_EQ(room.items.size(), 3u);
    EXPECT_EQ(room.items[0].id, "b2");
    EXPECT_EQ(room.items[0].position, (Xyz{1, 2, 0.5}));
    EXPECT_EQ(room.items[2].id, "f");
    ASSERT_NE(room.findItem("a1"), nullptr);
    EXPECT_EQ(room.findItem("a1")->type, ItemType::ball);
    EXPECT_EQ(room.findItem("zz"), nullptr);
    // The types are asked for as floor and then block, yet the results follow the order of the
    // room: b2 first, then f.
    const auto some = itemsOfTypes(room, {ItemType::floor, ItemType::block});
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0]->id, "b2");
    EXPECT_EQ(some[1]->id, "f");
    // The room can give back the JSON it was parsed from, with its meta record included.
    EXPECT_EQ(room.source(), source);

    ASSERT_TRUE(room.meta);
    EXPECT_EQ(room.meta->roomDecoration, RoomDecoration::crossover);
    EXPECT_EQ(room.meta->label->text, "to safari");
    // The sub-room entry names a room above but no part within that room, so the part stays empty.
    EXPECT_EQ(room.meta->subRooms->at("*").above->room, "r2");
    EXPECT_FALSE(room.meta->subRooms->at("*").above->subRoom);
}

// One row of the error table: an invalid room and the messages that parsing it must raise,
// outermost first, so the room or item is named before the field at fault.
struct ErrorCase {
    const char* name;
    Json room;
    std::vector<std::string> chain;
};

TEST(Definitions, ErrorsNameTheRoomTheItemAndTheField) {
    // An unknown item type gives one message. A missing or mistyped field adds a second with its
    // full path, such as config.times.x, and an unknown block style or monster puts another
    // between the two. Limits are tried from outside: 65 and -2 repeats against 0 to 64, and z =
    // -1024.5 against 1024 blocks either way. Larger numbers show which limit speaks first: x =
    // 1e15 breaks the general limit of 1000000, while 1e6 repeats just meet that limit and fall to
    // the narrower range.
    const std::vector<ErrorCase> cases = {
        {"unknown type",
         roomWith({{"g1", item("gizmo", Json::object())}}),
         {"unknown item type \"gizmo\" for item g1 in room r1"}},
        {"type only in play",
         roomWith({{"t", item("tibbit", Json::object())}}),
         {"unknown item type \"tibbit\" for item t in room r1"}},
        {"missing field",
         roomWith({{"d1", item("door", {{"direction", "left"}})}}),
         {"invalid item d1 in room r1", "missing required field \"config.toRoom\""}},
        {"bad enumeration",
         roomWith({{"b", item("block", {{"style", "wobbly"}})}}),
         {"invalid item b in room r1", "unknown block style",
          "field \"config.style\" is \"wobbly\", not one of \"organic\", \"artificial\", \"book\", \"tower\""}},
        {"unknown monster",
         roomWith({{"m", item("monster", {{"which", "gremlin"}})}}),
         {"invalid item m in room r1", "unknown monster type",
          "field \"config.which\" is \"gremlin\", not one of \"cyberman\", \"dalek\", \"skiHead\", \"homingBot\", "
          "\"turtle\", \"helicopterBug\", \"bubbleRobot\", \"monkey\", \"computerBot\", \"elephant\", "
          "\"elephantHead\", \"emperorsGuardian\", \"emperor\""}},
        {"wrong value type",
         roomWith({{"l", item("lift", {{"bottom", "low"}, {"top", 3}})}}),
         {"invalid item l in room r1", "field \"config.bottom\" must be a number, not \"low\""}},
        {"door along a diagonal",
         roomWith({{"d", item("door", {{"direction", "awayLeft"}, {"toRoom", "x"}})}}),
         {"invalid item d in room r1",
          "field \"config.direction\" is \"awayLeft\", not one of \"left\", \"away\", \"right\", \"towards\""}},
        {"nested record",
         roomWith({{"b", item("block", {{"style", "book"}, {"times", {{"x", true}}}})}}),
         {"invalid item b in room r1", "field \"config.times.x\" must be a number, not true"}},
        {"modification record",
         roomWith(
             {{"s", item("switch", {{"type", "in-room"}, {"initialSetting", "left"}, {"modifies", {{{"x", 1}}}}})}}),
         {"invalid item s in room r1", "missing required field \"config.modifies[0].expectType\""}},
        {"in-room switch needs modifies",
         roomWith({{"s", item("switch", {{"type", "in-room"}, {"initialSetting", "left"}})}}),
         {"invalid item s in room r1", "missing required field \"config.modifies\""}},
        {"in-store switch needs a path",
         roomWith({{"s", item("switch", {{"type", "in-store"}, {"initialSetting", "left"}})}}),
         {"invalid item s in room r1", "missing required field \"config.path\""}},
        {"crown needs a planet",
         roomWith({{"p", item("pickup", {{"gives", "crown"}})}}),
         {"invalid item p in room r1", "missing required field \"config.planet\""}},
        {"manual scroll needs a page",
         roomWith({{"p", item("pickup", {{"gives", "scroll"}, {"source", "manual"}})}}),
         {"invalid item p in room r1", "missing required field \"config.page\""}},
        {"emitter without maximum",
         roomWith({{"e", item("emitter", {{"emits", {{"type", "ball"}}}, {"period", 10}})}}),
         {"invalid item e in room r1", "missing required field \"config.maximum\""}},
        {"emitted definition is checked",
         roomWith({{"e", item("emitter", {{"emits", {{"type", "monster"}, {"config", {{"which", "dalek"}}}}},
                                          {"period", 10},
                                          {"maximum", nullptr}})}}),
         {"invalid item e in room r1", "missing required field \"config.emits.config.movement\""}},
        {"standable floor needs scenery",
         roomWith({{"f", item("floor", {{"floorType", "standable"}, {"times", {{"x", 2}, {"y", 2}}}})}}),
         {"invalid item f in room r1", "missing required field \"config.scenery\""}},
        {"missing position",
         roomWith({{"j", Json{{"type", "joystick"}, {"config", Json::object()}}}}),
         {"invalid item j in room r1", "missing required field \"position\""}},
        {"room without colour",
         Json{{"id", "r1"}, {"planet", "jail"}, {"items", Json::object()}},
         {"invalid room r1", "missing required field \"color\""}},
        {"room on an unknown planet",
         roomWith(Json::object(), {{"planet", "pluto"}}),
         {"invalid room r1", "field \"planet\" is \"pluto\", not one of \"grimhold\", \"jail\", \"sandmere\", "
                             "\"inkdeep\", \"penitentiary\", \"safari\", \"moonbase\", \"market\""}},
        {"items not a map",
         roomWith(Json::array()),
         {"invalid room r1", "field \"items\" must be a map from item id to item definition, not []"}},
        {"position far beyond any room",
         roomWith({{"b", item("block", {{"style", "book"}}, {{"x", 1e15}, {"y", 0}, {"z", 0}})}}),
         {"invalid item b in room r1",
          "field \"position.x\" is 1e+15, beyond the largest number a room may hold (1000000)"}},
        {"position just outside the farthest",
         roomWith({{"b", item("block", {{"style", "book"}}, {{"x", 0}, {"y", 0}, {"z", -1024.5}})}}),
         {"invalid item b in room r1",
          "field \"position.z\" is -1024.5, outside the farthest position a room may have (1024 blocks either way)"}},
        {"too many repeats",
         roomWith({{"b", item("block", {{"style", "book"}, {"times", {{"y", 65}}}})}}),
         {"invalid item b in room r1", "field \"config.times.y\" is 65, outside 0 to 64"}},
        {"negative repeats",
         roomWith({{"w", item("wall", {{"direction", "away"}, {"times", {{"x", -2}}}})}}),
         {"invalid item w in room r1", "field \"config.times.x\" is -2, outside 0 to 64"}},
        {"a floor as wide as a planet",
         roomWith({{"f", item("floor", {{"floorType", "none"}, {"times", {{"x", 1e6}, {"y", 2}}}})}}),
         {"invalid item f in room r1", "field \"config.times.x\" is 1000000.0, outside 0 to 64"}},
        {"a lift to the stars",
         roomWith({{"l", item("lift", {{"bottom", 0}, {"top", 1.2e29}})}}),
         {"invalid item l in room r1",
          "field \"config.top\" is 1.2e+29, beyond the largest number a room may hold (1000000)"}},
    };
    for (const ErrorCase& c : cases) {
        // Whole chains are compared, so an extra, missing or reordered message fails as surely as
        // a wrong one.
        EXPECT_EQ(failureChain(c.room), c.chain) << c.name;
    }
}

TEST(Definitions, PositionsAndRepeatsAtTheirBoundsAreAccepted) {
    // The limits are inclusive: 64 repeats, 0 repeats and positions of -1024 and 1024 all parse,
    // next to the 65 and -1024.5 that the table above refuses.
    const RoomDefinition room =
        parseRoomDefinition(roomWith({{"b", item("block", {{"style", "book"}, {"times", {{"x", 64}, {"y", 0}}}},
                                                 {{"x", -1024}, {"y", 1024}, {"z", 0.5}})}}));
    EXPECT_EQ(room.items.at(0).position, (Xyz{-1024, 1024, 0.5}));
}

TEST(Definitions, ParsesOneDefinitionMadeAtRunTime) {
    // An item can be parsed without a room around it. Its id and the room's id are passed in
    // separately, because the item's JSON holds neither.
    const ItemDefinition text = parseItemDefinition(
        "floatingText/x", item("floatingText", {{"textLines", {"Press jump", "to teleport"}}, {"sway", true}}), "r1");
    const auto config = configOf<FloatingTextConfig>(text);
    EXPECT_EQ(config.textLines, (std::vector<std::string>{"Press jump", "to teleport"}));
    EXPECT_TRUE(config.sway);
    // The JSON gives no appearance time, so the typed field falls back to 0.
    EXPECT_EQ(config.appearanceRoomTime, 0);
}

// The map is passed through as it is, so callers also use it for a room with a single part or with
// none.
Json twoPartRoom(Json subRooms) {
    return roomWith(Json::object(), {{"meta", {{"subRooms", std::move(subRooms)}}}});
}

// In blocks, a part runs from fromX up to but not including toX, and in y from 0 up to but not
// including 8. The grid position is the same for each part, so the tests tell parts apart by their
// physical area.
Json part(double fromX, double toX) {
    return {{"gridPosition", {{"x", 0}, {"y", 0}}},
            {"physicalPosition", {{"from", {{"x", fromX}, {"y", 0}}}, {"to", {{"x", toX}, {"y", 8}}}}}};
}

TEST(SubRooms, FindsThePartHoldingAPositionOrTheNearestOne) {
    const RoomDefinition plain = parseRoomDefinition(roomWith(Json::object()));
    // A room without sub-rooms answers with the part name *, even for a position as far out as
    // (50, 50).
    EXPECT_EQ(subRoomOf({50, 50, 0}, PositionPrecision::blocks, plain), "*");
    const RoomDefinition whole = parseRoomDefinition(twoPartRoom({{"*", Json::object()}}));
    EXPECT_EQ(subRoomOf({50, 50, 0}, PositionPrecision::blocks, whole), "*");

    // The part left covers x from 0 to 8 and right covers 8 to 16, so the shared edge at x = 8
    // belongs to right.
    const RoomDefinition room = parseRoomDefinition(twoPartRoom({{"left", part(0, 8)}, {"right", part(8, 16)}}));
    EXPECT_EQ(subRoomOf({7.5, 3, 0}, PositionPrecision::blocks, room), "left");
    EXPECT_EQ(subRoomOf({8, 3, 0}, PositionPrecision::blocks, room), "right");
    // Fine positions count 16 to a block: 128 / 16 = 8 and 48 / 16 = 3, which is the same point as
    // in the check before.
    EXPECT_EQ(subRoomOf({8 * 16, 3 * 16, 0}, PositionPrecision::fine, room), "right");
    // No part holds x = 20. It lies past the end of right at 16 and farther past the end of left
    // at 8, so right is the nearer one.
    EXPECT_EQ(subRoomOf({20, 3, 0}, PositionPrecision::blocks, room), "right");
    // Here y = 12 is outside both parts by the same amount, so x decides: -2 is 2 short of where
    // left starts and 10 short of where right starts.
    EXPECT_EQ(subRoomOf({-2, 12, 0}, PositionPrecision::blocks, room), "left");
    // Both parts are 1 away from (8, 8) in y, but "right" contains its x: distances 1 and 2.
    EXPECT_EQ(subRoomOf({8, 8, 0}, PositionPrecision::blocks, room), "right");
    // Equal distances: the first part in name order wins.
    const RoomDefinition gap = parseRoomDefinition(twoPartRoom({{"b", part(0, 4)}, {"a", part(6, 10)}}));
    // A position on an upper edge already counts as 1 outside, so b is 4.5 - 4 + 1 = 1.5 away and
    // a is 6 - 4.5 = 1.5 away. The map lists b first, so the answer a shows that the tie is
    // settled by name and not by the written order.
    EXPECT_EQ(subRoomOf({4.5, 2, 0}, PositionPrecision::blocks, gap), "a");

    // With no parts there is no nearest one to fall back on, so the lookup throws. The message
    // ends with the position and the empty sub-room map as JSON, which shows the cause.
    const RoomDefinition empty = parseRoomDefinition(twoPartRoom(Json::object()));
    try {
        subRoomOf({1, 2, 0}, PositionPrecision::blocks, empty);
        ADD_FAILURE() << "an empty sub-room map has no part to answer with";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "item not found in any subroom of r1 {\"x\":1,\"y\":2,\"z\":0} {}");
    }
}

TEST(SubRooms, ItemIsInSubRoom) {
    const RoomDefinition room = parseRoomDefinition(twoPartRoom({{"left", part(0, 8)}, {"right", part(8, 16)}}));
    // Unlike subRoomOf, this answers yes or no and never falls back to the nearest part. Both x =
    // 8 and y = 8 lie outside left because upper edges are excluded.
    EXPECT_TRUE(itemIsInSubRoom({3, 3, 0}, "left", room));
    EXPECT_FALSE(itemIsInSubRoom({8, 3, 0}, "left", room));
    EXPECT_TRUE(itemIsInSubRoom({8, 3, 0}, "right", room));
    EXPECT_FALSE(itemIsInSubRoom({3, 8, 0}, "left", room));
    // The name * stands for the whole room, so it accepts a position that neither part holds.
    EXPECT_TRUE(itemIsInSubRoom({99, 99, 0}, "*", room));
    // A name that the room does not define gives false instead of an error.
    EXPECT_FALSE(itemIsInSubRoom({3, 3, 0}, "middle", room));
    // In a room that is not divided, either without sub-rooms or with a lone *, the name left is
    // accepted even though no such part exists, and so is a position far outside.
    EXPECT_TRUE(itemIsInSubRoom({99, 99, 0}, "left", parseRoomDefinition(roomWith(Json::object()))));
    EXPECT_TRUE(itemIsInSubRoom({99, 99, 0}, "left", parseRoomDefinition(twoPartRoom({{"*", Json::object()}}))));
}

TEST(DoorsWallsFloors, IndexesWallsAndDoorsByPositionThenDirection) {
    const auto at = [](double x, double y) { return Json{{"x", x}, {"y", y}, {"z", 0}}; };
    // The walls w1 and w2 share a position and differ in direction, so an index by position alone
    // would lose one of them. The door d1 stands at (3, 8), where there is no wall, which lets the
    // checks show that walls and doors are kept apart.
    const RoomDefinition room = parseRoomDefinition(roomWith({
        {"w1", item("wall", {{"direction", "away"}, {"tiles", {"plain", "plain"}}}, at(0, 8))},
        {"w2", item("wall", {{"direction", "left"}, {"tiles", {"plain"}}}, at(0, 8))},
        {"w3", item("wall", {{"direction", "towards"}, {"tiles", {"plain"}}}, at(2.5, -1))},
        {"d1", item("door", {{"direction", "away"}, {"toRoom", "r2"}}, at(3, 8))},
        {"f1", item("floor", {{"floorType", "none"}, {"times", {{"x", 8}, {"y", 8}}}})},
        {"f2", item("floor", {{"floorType", "deadly"}, {"times", {{"x", 1}, {"y", 1}}}}, at(8, 0))},
    }));
    const DoorsWallsFloors index = doorsWallsFloors(room);
    // An entry can be found by its key text or by its x and y as numbers, and the two forms must
    // agree: 0 and 8 make the key 0,8.
    ASSERT_NE(index.walls.find("0,8", Direction::away), nullptr);
    EXPECT_EQ(index.walls.find("0,8", Direction::away)->id, "w1");
    EXPECT_EQ(index.walls.find(0, 8, Direction::left)->id, "w2");
    EXPECT_EQ(index.walls.find("2.5,-1", Direction::towards)->id, "w3");
    // The walls give null both for a known position in an unused direction and for a position
    // where a door stands.
    EXPECT_EQ(index.walls.find("0,8", Direction::right), nullptr);
    EXPECT_EQ(index.walls.find("3,8", Direction::away), nullptr);
    EXPECT_EQ(index.doors.find("3,8", Direction::away)->id, "d1");
    ASSERT_EQ(index.floors.size(), 2u);
    EXPECT_EQ(index.floors[0]->id, "f1");
    EXPECT_EQ(index.floors[1]->id, "f2");
    const auto walls = index.walls.inIndexOrder();
    ASSERT_EQ(walls.size(), 3u);
    // Second place goes to w2, right behind w1, with which it shares the key 0,8.
    EXPECT_EQ(walls[1]->id, "w2");
}

TEST(DoorsWallsFloors, LaterEntryKeepsItsPredecessorsPlaceAndKeysAreShortest) {
    // Doors a and c agree in x = 1, y = 0 and the direction away. Height is not part of the key,
    // so c at z = 2 counts as the same entry.
    const RoomDefinition room = parseRoomDefinition(roomWith({
        {"a", item("door", {{"direction", "away"}, {"toRoom", "x"}}, {{"x", 1}, {"y", 0}, {"z", 0}})},
        {"b", item("door", {{"direction", "left"}, {"toRoom", "x"}}, {{"x", 5}, {"y", 0}, {"z", 0}})},
        {"c", item("door", {{"direction", "away"}, {"toRoom", "y"}}, {{"x", 1}, {"y", 0}, {"z", 2}})},
    }));
    // Three doors give two entries: c takes over the first place that a held instead of moving
    // behind b. The index is a temporary, gone before the entries are read, so they must not
    // depend on it; the room itself is still there.
    const auto doors = doorsWallsFloors(room).doors.inIndexOrder();
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->id, "c");
    EXPECT_EQ(doors[1]->id, "b");
    // Negative zero has to come out as 0, or a wall at -0 would get a key of its own and a lookup
    // at 0 would miss it.
    EXPECT_EQ(positionKey(-0.0, 0.125), "0,0.125");
    EXPECT_EQ(positionKey(12, -3.5), "12,-3.5");
}

} // namespace
} // namespace tw
