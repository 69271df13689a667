// Item and game state: initial values, predicates, game state creation and the saved JSON form.
#include "room_fixture.h"
#include "support/error_chain.h"
#include "world_state/game_state_creation.h"
#include "world_state/game_state_json.h"
#include "world_state/item_in_play_json.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"
#include "world_state/type_predicates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

using namespace fixture;

/// The first item one definition makes, in a room of its own.
ItemInPlay made(std::string_view type, Json config, Json position = at(0, 0)) {
    // The definition is local to this call, so the item is handed back by copy. Its id is "it",
    // which is why the error messages expected further down speak of "item it".
    const RoomDefinition definition = parseRoomDefinition(room("r", {{"it", item(type, position, config)}}));
    auto items = itemsFromDefinition(definition.items.at(0), ItemFactoryContext{&definition});
    return *items.at(0);
}

// Base settings for an active dalek. Tests vary it through with(), which leaves this shared
// constant unchanged.
const Json monster = {{"which", "dalek"}, {"movement", "forwards"}, {"activated", "on"}};

// Takes the base by value, so the caller's object is untouched. The overlay is shallow: a key in
// changes replaces the whole value under that key, and a key the base lacks is added.
Json with(Json base, const Json& changes) {
    for (const auto& [key, value] : changes.items()) {
        base[key] = value;
    }
    return base;
}

// A ball made with an empty config shows what a free item starts with before any tick has run. The
// block at the end is the counterexample that has no free part.
TEST(InitialState, CommonAndFreeFields) {
    const ItemInPlay ball = made("ball", Json::object());
    const ItemState& s = ball.state;
    EXPECT_EQ(s.movedOrResizedOnProgression, 0);
    EXPECT_FALSE(s.expires);
    EXPECT_TRUE(s.stoodOnBy.empty());
    EXPECT_FALSE(s.disappearing);
    // Times at which something last happened start at neverTime rather than 0, because 0 is a real
    // room time and would read as an event at the moment of entry.
    EXPECT_EQ(s.switchedAtRoomTime, neverTime);
    EXPECT_EQ(s.stoodOnUntilRoomTime, neverTime);
    EXPECT_EQ(s.actedOnAt, ActedOnAt{});
    // An ASSERT, because the lines after it dereference the free part and would be undefined if it
    // were empty.
    ASSERT_TRUE(s.free);
    EXPECT_FALSE(s.free->standingOn);
    EXPECT_EQ(s.free->collidedWith.roomTime, neverTime);
    EXPECT_FALSE(s.free->wouldPickUpNext);
    // These velocity kinds exist from the start even though the ball is at rest. Walking is absent
    // because a ball does not walk; the monster in the next test has it.
    for (VelocityKind kind : {VelocityKind::gravity, VelocityKind::movingFloor, VelocityKind::sliding}) {
        EXPECT_TRUE(s.vels.has(kind));
    }
    EXPECT_FALSE(s.vels.has(VelocityKind::walking));
    EXPECT_FALSE(made("block", {{"style", "organic"}}).state.free);
    EXPECT_EQ(made("spring", Json::object()).state.free->wouldPickUpNext, false);
}

TEST(InitialState, TypeSpecificValues) {
    // statePart gives a pointer into the item, so an item that is looked at over several
    // statements is kept in a named local. Where made() is used inline, the temporary lives just
    // to the end of that one check.
    const auto waiting = made("monster", with(monster, {{"activated", "after-player-near"}}));
    EXPECT_FALSE(statePart<MonsterState>(waiting)->activated);
    EXPECT_FALSE(statePart<MonsterState>(waiting)->everActivated);
    // Only infinity is checked, not its sign. An infinite time keeps a monster that has never
    // turned apart from one that turned at time 0.
    EXPECT_TRUE(std::isinf(statePart<MonsterState>(waiting)->timeOfLastDirectionChange));
    EXPECT_TRUE(waiting.state.vels.has(VelocityKind::walking));

    // Only some kinds honour their start direction.
    EXPECT_EQ(statePart<MonsterState>(made("monster", with(monster, {{"startDirection", "left"}})))->facing,
              directionVector(Direction::towards));
    // The same startDirection on the dalek above is ignored and leaves it facing towards, while
    // skiHead takes it. The box height also depends on which monster it is: 21 for this one.
    const auto skier = made("monster", with(monster, {{"which", "skiHead"}, {"startDirection", "left"}}));
    EXPECT_EQ(statePart<MonsterState>(skier)->facing, directionVector(Direction::left));
    EXPECT_EQ(skier.state.box.zd, 21);

    // A pickup vanishes on touch, but only for the listed character types. The bag answers to
    // wendle and the hooter to tibbit, and both lists include the joined tibbitWendle. The vectors
    // are compared in order.
    const auto bag = made("pickup", {{"gives", "bag"}});
    EXPECT_EQ(bag.state.disappearing->on, DisappearOn::touch);
    EXPECT_EQ(*bag.state.disappearing->byType, (std::vector<ItemType>{ItemType::wendle, ItemType::tibbitWendle}));
    EXPECT_EQ(*made("pickup", {{"gives", "hooter"}}).state.disappearing->byType,
              (std::vector<ItemType>{ItemType::tibbit, ItemType::tibbitWendle}));

    // With no delay the timer counts as having last fired at room time 0, so its first full period
    // of 1000 ends at 1000.
    const auto timer = made("timer", {{"period", 1000}, {"initialSetting", "right"}, {"modifies", Json::array()}});
    EXPECT_EQ(statePart<TimerState>(timer)->lastFiredAtRoomTime, 0);
    EXPECT_EQ(statePart<TimerState>(timer)->setting, Setting::right);
    EXPECT_EQ(timer.presentation->fixedZIndex, -2);
    // The delay is expressed by moving the last firing into the past: 250 - 1000 = -750. One
    // period after -750 is 250, exactly the delay, so no separate delay field has to be tracked in
    // the state.
    const auto delayed =
        made("timer", {{"period", 1000}, {"delay", 250}, {"initialSetting", "left"}, {"modifies", Json::array()}});
    EXPECT_EQ(statePart<TimerState>(delayed)->lastFiredAtRoomTime, -750);

    // The config's direction name becomes a vector in the state. The direction also reaches the
    // presentation, where the shadow texture for a conveyor running right is flipped.
    const auto conveyor = made("conveyor", {{"direction", "right"}, {"speed", 2}});
    EXPECT_EQ(statePart<ConveyorState>(conveyor)->direction, directionVector(Direction::right));
    EXPECT_TRUE(conveyor.presentation->shadowCastTexture->flipX);

    // A lift moves through its own velocity kind but is not a free item, so code that needs the
    // free part must not assume that everything with a velocity has one.
    const auto lift = made("lift", {{"bottom", -1}, {"top", 3}});
    EXPECT_EQ(statePart<LiftState>(lift)->direction, LiftDirection::up);
    EXPECT_TRUE(lift.state.vels.has(VelocityKind::lift));
    EXPECT_FALSE(lift.state.free);
    EXPECT_TRUE(lift.presentation->shadowCastTexture->animated);

    // The direction is turned into a velocity at creation: away is the positive y axis, at 0.05
    // per unit of time, with no x or z part.
    const auto doughnut = made("firedDoughnut", {{"direction", "away"}});
    EXPECT_EQ(doughnut.state.vels.get(VelocityKind::fired), (Xyz{0, 0.05, 0}));
    EXPECT_EQ(doughnut.state.disappearing->on, DisappearOn::touch);

    // The lamp's config says nothing about activation, so this pins the default to on. The deadly
    // block on the next line instead copies its disabled flag from the config.
    EXPECT_TRUE(statePart<LampState>(made("lamp", {{"direction", "away"}}))->activated);
    EXPECT_TRUE(statePart<DeadlyBlockState>(made("deadlyBlock", {{"style", "toaster"}, {"disabled", true}}))->disabled);
    // An in-store switch names a store path, but no store is given to the factory here, so the
    // setting comes from initialSetting.
    EXPECT_EQ(
        statePart<SwitchState>(
            made("switch", {{"type", "in-store"}, {"initialSetting", "right"}, {"path", "displaySettings.crtFilter"}}))
            ->setting,
        Setting::right);
    EXPECT_EQ(statePart<TeleporterState>(made("teleporter", {{"toRoom", "x"}, {"toItemId", "t2"}}))->toItemId, "t2");
}

// The predicates read both config and current state, so items of one type can give different
// answers. Each group below pairs a case that holds with a near neighbour that does not.
TEST(Predicates, DeadlyPortableSolid) {
    // Two daleks that differ only in activation: the sleeping one is harmless. The active one
    // serves again below as the item that touches the beam and the portal.
    auto active = made("monster", monster);
    auto asleep = made("monster", with(monster, {{"activated", "off"}}));
    EXPECT_TRUE(isDeadly(active));
    EXPECT_FALSE(isDeadly(asleep));
    EXPECT_TRUE(isPortable(active)); // a dalek
    EXPECT_FALSE(isPortable(made("monster", with(monster, {{"which", "cyberman"}}))));
    // Disabling a deadly block removes its deadliness, just as being inactive does for a monster.
    // Its style makes no difference to that here.
    EXPECT_FALSE(isDeadly(made("deadlyBlock", {{"style", "volcano"}, {"disabled", true}})));
    EXPECT_TRUE(isDeadly(made("slidingDeadly", {{"style", "spikyBall"}, {"startingPhase", 1}})));
    EXPECT_TRUE(isPortable(made("slidingBlock", {{"style", "puck"}})));
    EXPECT_FALSE(isPortable(made("slidingBlock", {{"style", "book"}})));

    // Both floors lie in the same place and differ only in floorType, so any difference in the
    // answers comes from the type: a deadly floor is still solid, and a floor of type none is not.
    const RoomDefinition floors = parseRoomDefinition(
        room("r", {{"deadly", item("floor", at(0, 0), {{"floorType", "deadly"}, {"times", {{"x", 1}, {"y", 1}}}})},
                   {"none", item("floor", at(0, 0), {{"floorType", "none"}, {"times", {{"x", 1}, {"y", 1}}}})}}));
    RoomEntryInputs inputs;
    // The inputs hold a pointer to the definition, so floors has to stay alive through enterRoom.
    inputs.room = &floors;
    const auto r = enterRoom(inputs);
    EXPECT_TRUE(isDeadly(*r->items.find("deadly")));
    EXPECT_FALSE(isSolid(*r->items.find("none")));
    EXPECT_TRUE(isSolid(*r->items.find("deadly")));

    // isSolid takes an optional second item, the one doing the touching. A beam is not solid when
    // nobody is named, yet solid to a monster, so leaving the argument out can change the answer.
    auto beam = newItemInPlay("lb", ItemType::lightBeam, {});
    EXPECT_FALSE(isSolid(*beam));
    EXPECT_TRUE(isSolid(*beam, &active));
    auto portal = newItemInPlay("p", ItemType::portal, {});
    // newItemInPlay gives no portal settings, so the config is set by hand. The direction matters
    // below, where the portal is turned to face down.
    portal->config = PortalConfig{"x", std::nullopt, {}, directionVector(Direction::away)};
    auto tibbit = newItemInPlay("tibbit", ItemType::tibbit, {});
    // A playable character passes through the portal, while the monster on the next line is
    // stopped by it.
    EXPECT_FALSE(isSolid(*portal, tibbit.get()));
    EXPECT_TRUE(isSolid(*portal, &active));
    portal->config = PortalConfig{"x", std::nullopt, {}, directionVector(Direction::down)};
    EXPECT_FALSE(isSolid(*portal));
    // Agrees with InitialState, where a lift is made without a free part.
    EXPECT_TRUE(isFreeItemType(ItemType::sceneryCrown));
    EXPECT_FALSE(isFreeItemType(ItemType::lift));
}

// Runs f and returns the messages of what it throws, outermost first. If nothing is thrown the
// list is empty, so a test that expects a failure fails on the comparison. Only std::exception is
// caught here.
std::vector<std::string> chainOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& error) {
        return errorChainMessages(error);
    }
    return {};
}

// Checks two sides of a copy: it saves to the same JSON, and a later change to it does not reach
// the original. Both players start in one room, so the copy also has to preserve that sharing.
TEST(CopyGameState, IsAStateOfItsOwnThatSavesAsTheOriginal) {
    const auto campaign = campaignOf({room("start", {{"f", floor(4, 4)},
                                                     {"t", player("tibbit", at(1, 1))},
                                                     {"w", player("wendle", at(2, 2))},
                                                     {"b", item("block", at(3, 3), {{"style", "organic"}})}})});
    CreateGameStateInputs inputs;
    inputs.campaign = campaign.get();
    GameState state;
    createGameState(inputs, state);
    // Taken before any copying, so the last check of the test compares the original with how it
    // was at the start.
    const Json original = gameStateToJson(state);
    // The saved form must be the same for both values of the flag.
    for (const bool indexed : {false, true}) {
        const auto copy = copyGameState(state, indexed);
        EXPECT_EQ(gameStateToJson(*copy), original);
        // The shared room stays one room, and it is not the original's.
        EXPECT_EQ(copy->roomOf(CharacterName::tibbit), copy->roomOf(CharacterName::wendle));
        EXPECT_NE(copy->roomOf(CharacterName::tibbit), state.roomOf(CharacterName::tibbit));
    }
    const auto copy = copyGameState(state, true);
    RoomState& room = *copy->roomOf(CharacterName::tibbit);
    // The item is looked up again by id afterwards, since the reference passed here should not be
    // used once the item has been removed.
    removeItemFromRoom(room, *room.items.find("b"));
    EXPECT_FALSE(room.items.contains("b"));
    EXPECT_TRUE(state.roomOf(CharacterName::tibbit)->items.contains("b"));
    EXPECT_EQ(gameStateToJson(state), original);
}

// The first half checks the defaults with two players in one room. The second half runs creation
// again on the same state with other inputs, so createGameState has to replace an old game as well
// as fill an empty state.
TEST(CreateGameState, BothPlayersInOneRoomShareIt) {
    const auto campaign = campaignOf(
        {room("start", {{"f", floor(4, 4)}, {"t", player("tibbit", at(1, 1))}, {"w", player("wendle", at(2, 2))}}),
         room("other", Json::object())});
    CreateGameStateInputs inputs;
    inputs.campaign = campaign.get();
    GameState state;
    createGameState(inputs, state);
    ASSERT_TRUE(state.roomOf(CharacterName::tibbit));
    // Equality of the rooms themselves, not of their contents: a change seen by one character is
    // seen by the other.
    EXPECT_EQ(state.roomOf(CharacterName::tibbit), state.roomOf(CharacterName::wendle));
    // The joined character has no room while the two halves are apart.
    EXPECT_FALSE(state.roomOf(CharacterName::tibbitWendle));
    EXPECT_EQ(state.currentCharacterName, CharacterName::tibbit);
    EXPECT_EQ(currentRoom(state)->id, "start");
    EXPECT_EQ(currentPlayable(state)->id, "tibbit");
    EXPECT_EQ(state.targetCameraAngle, (Xy{1, 0}));
    ASSERT_TRUE(state.entryState[0]);
    // Slot 0 belongs to tibbit: the player placed at grid 1, 1 has its corner at 17, 17 and a box
    // of 12 each way. Wendle stands at 2, 2 and would give other numbers.
    EXPECT_EQ(state.entryState[0]->box, (Box{17, 17, 0, 12, 12, 12}));
    EXPECT_EQ(characterState(state, CharacterName::wendle)->lives, 8);

    inputs.playAsWendle = true;
    std::string levelSelected;
    inputs.levelSelectRoomId = "other";
    // The callback must receive the caller's own state, not a temporary, because changes it makes
    // there have to last. It captures locals by reference, so it is valid only while this test
    // runs.
    inputs.levelSelect = [&](GameState& g, const std::string& roomId) {
        EXPECT_EQ(&g, &state);
        levelSelected = roomId;
    };
    createGameState(inputs, state);
    EXPECT_EQ(state.currentCharacterName, CharacterName::wendle);
    EXPECT_EQ(levelSelected, "other");
    inputs.levelSelectRoomId = "missing";
    // Cleared so that an empty string afterwards shows the callback was not run for an unknown
    // room. Otherwise "other" would be left over from the call before.
    levelSelected.clear();
    createGameState(inputs, state);
    EXPECT_EQ(levelSelected, "");
}

// Creation needs exactly one starting room per character and at least one character. Whole chains
// are compared, so an extra layer of wrapping would fail here too.
TEST(CreateGameState, StartingRoomFailures) {
    const auto twice =
        campaignOf({room("a", {{"t", player("tibbit", at(1, 1))}}), room("b", {{"t", player("tibbit", at(1, 1))}})});
    const auto none = campaignOf({room("a", Json::object())});
    // Each pair deduces its message as const char*, whatever the literal's length, so both
    // elements have one type and can share the list.
    for (const auto& [campaign, message] : {std::pair{twice, "Campaign has duplicate starting rooms for tibbit"},
                                            std::pair{none, "couldn't find either tibbit or wendle in campaign"}}) {
        CreateGameStateInputs inputs;
        inputs.campaign = campaign.get();
        GameState state;
        EXPECT_EQ(chainOf([&] { createGameState(inputs, state); }),
                  (std::vector<std::string>{"failed to load game state", message}));
    }
}

// Merging takes the same names as the saved form and changes only the fields given. An unknown
// field or a value of the wrong kind throws.
TEST(StateFields, MergeNamedRecords) {
    ItemInPlay conveyor = made("conveyor", {{"direction", "right"}});
    // One call reaches both layers of the state: direction and disabled belong to the conveyor's
    // own part, switchedSetting to the part common to all items.
    mergeItemStateJson(conveyor, {{"direction", "away"}, {"disabled", true}, {"switchedSetting", "left"}});
    EXPECT_EQ(statePart<ConveyorState>(conveyor)->direction, directionVector(Direction::away));
    EXPECT_TRUE(statePart<ConveyorState>(conveyor)->disabled);
    EXPECT_EQ(conveyor.state.switchedSetting, Setting::left);

    ItemInPlay block = made("block", {{"style", "organic"}});
    // For an optional record an object fills it in, and null on the next merge empties it again.
    mergeItemStateJson(block, {{"disappearing", {{"on", "stand"}}}});
    EXPECT_EQ(block.state.disappearing->on, DisappearOn::stand);
    mergeItemStateJson(block, {{"disappearing", nullptr}});
    EXPECT_FALSE(block.state.disappearing);

    EXPECT_EQ(chainOf([&] {
                  mergeItemStateJson(block, {{"activated", true}});
              }),
              std::vector<std::string>{"item it of type block has no state field activated"});
    // The offending value appears as JSON text, hence the quotes around yes, and the message
    // starts with the field's name.
    EXPECT_EQ(chainOf([&] {
                  mergeItemStateJson(conveyor, {{"disabled", "yes"}});
              }),
              std::vector<std::string>{"field disabled: expected true or false, got \"yes\""});
}

TEST(StateFields, ModificationStatesAreReadWhenTheItemIsMade) {
    // Wraps one modification in an otherwise complete in-room switch. Json::array makes the list
    // explicit, since braces around a single Json value can be taken as that value itself.
    const auto switchWith = [](Json modification) {
        return Json{{"type", "in-room"}, {"initialSetting", "left"}, {"modifies", Json::array({modification})}};
    };
    const ItemInPlay sw = made("switch", switchWith({{"expectType", "conveyor"}, {"rightState", {{"speed", 2}}}}));
    // A reference into sw, so sw must outlive it. Only rightState was given, so only the right
    // patch exists.
    const ModificationRecord& record = configAs<SwitchConfig>(sw)->modifies.at(0);
    ASSERT_TRUE(record.rightPatch);
    EXPECT_FALSE(record.leftPatch);
    // The patch is applied to a bare default state with no item around it, which shows that it
    // depends on the expected type alone.
    ItemState conveyor = defaultItemState(ItemType::conveyor);
    record.rightPatch->applyTo(conveyor);
    EXPECT_EQ(std::get<ConveyorState>(conveyor.typeState).speed, 2);

    // A field the modified type lacks, or a value of the wrong shape, fails when the switch is made, not when
    // it is first pressed.
    for (const auto& [modification, cause] : {
             // The message says "items of type block" rather than naming one, because no target
             // item exists yet when the switch is read.
             std::pair{Json{{"expectType", "block"}, {"leftState", {{"speed", 2}}}},
                       "items of type block have no state field speed"},
             std::pair{Json{{"expectType", "conveyor"}, {"rightState", {{"times", {{"y", "two"}}}}}},
                       "field times: field y: expected a number, got \"two\""},
         }) {
        // The chain has three levels: the outermost message, which is left unchecked, then the
        // side and index of the modification, then the cause. Nested fields are joined into the
        // cause itself, as in "field times: field y".
        const std::vector<std::string> chain = chainOf([&] { made("switch", switchWith(modification)); });
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ(chain[1],
                  std::string(modification.contains("leftState") ? "leftState" : "rightState") + " of modification 0");
        EXPECT_EQ(chain[2], cause);
    }
}

// The joined character carries a full record for each half, and both must survive saving along
// with what they carry.
TEST(StateFields, CharacterRecordsRoundTrip) {
    auto joined = newItemInPlay("tibbitWendle", ItemType::tibbitWendle, {1, 2, 3, 12, 12, 24});
    auto& parts = std::get<TibbitWendleState>(joined->state.typeState);
    // JSON has no number for infinity, so an unlimited count is written as the word "infinite" and
    // turned back on reading.
    parts.tibbit.lives = infiniteCount;
    parts.tibbit.doughnuts = 6;
    parts.wendle.hasBag = true;
    parts.wendle.carrying = CarriedItem(made("spring", Json::object()));
    parts.playable.teleporting = Teleporting{TeleportPhase::in, "elsewhere", 40};
    // The reference is held by name, so it can be saved as standingOnItemId without a room to look
    // the item up in.
    joined->state.free->standingOn = ItemRef::named("f");

    const Json json = itemInPlayToJson(*joined);
    EXPECT_EQ(json["state"]["tibbit"]["lives"], "infinite");
    EXPECT_EQ(json["state"]["wendle"]["carrying"]["type"], "spring");
    EXPECT_EQ(json["state"]["standingOnItemId"], "f");
    EXPECT_FALSE(json["state"].contains("lastDiedAt")) << "only the records hold per-character fields";
    const ItemInPlay back = itemInPlayFromJson(json);
    // Comparing JSON with JSON covers fields not looked at singly, such as teleporting. It cannot
    // notice a field dropped on writing, which is why some are checked by name above.
    EXPECT_EQ(itemInPlayToJson(back), json);
    EXPECT_EQ(wendleState(back)->carrying->type, ItemType::spring);
    EXPECT_TRUE(std::isinf(tibbitState(back)->lives));
}

// Saves a room holding many item kinds, loads it into an empty state and compares. The checks
// after the JSON comparison look at things the text alone would not prove, such as the index and
// typed configs.
TEST(SavedGameForm, RoundTripsThroughJson) {
    const auto campaign = campaignOf({room(
        "start",
        {{"f", floor(8, 8)},
         {"d", door("away", at(3, 8, 1))},
         {"w", wall("towards", at(0, 0), 8)},
         {"t", player("tibbit", at(1, 1))},
         {"m", item("monster", at(4, 4), monster)},
         {"c", item("conveyor", at(5, 5), {{"direction", "left"}})},
         {"tp", item("teleporter", at(6, 6), {{"toRoom", "start"}})},
         {"s", item("switch", at(2, 5),
                    {{"type", "in-room"},
                     {"initialSetting", "left"},
                     {"modifies", {{{"expectType", "conveyor"}, {"reverses", true}}}}})},
         {"e",
          item("emitter", at(1, 6),
               {{"emits", {{"type", "ball"}, {"config", Json::object()}}}, {"period", 500}, {"maximum", nullptr}})}})});
    CreateGameStateInputs inputs;
    inputs.campaign = campaign.get();
    GameState state;
    createGameState(inputs, state);
    // The next four values differ from those of a new game, so a restore that merely rebuilt the
    // room from the campaign would fail.
    state.pickupsCollected["start"].insert("p1");
    state.gameTime = 1234.5;
    state.previousPlayable = CharacterName::wendle;
    currentRoom(state)->roomTime = 99;

    const Json saved = gameStateToJson(state);
    ASSERT_FALSE(saved["characterRooms"].contains("wendle"));
    CreateGameStateInputs restore;
    restore.campaign = campaign.get();
    // Only a pointer is stored, so saved must stay alive until createGameState has returned.
    restore.savedGame = &saved;
    GameState restored;
    createGameState(restore, restored);
    EXPECT_EQ(gameStateToJson(restored), saved);
    RoomState& room = *currentRoom(restored);
    EXPECT_EQ(room.roomJson, campaign->findRoom("start"));
    EXPECT_EQ(room.roomTime, 99);
    EXPECT_EQ(room.items.size(), currentRoom(state)->items.size());
    // The door definition makes several items with derived ids such as "d/legs". A restored item
    // must also be in the spatial index, not just in the item list.
    EXPECT_TRUE(room.spatialIndex.contains(*room.items.find("d/legs")));
    EXPECT_EQ(std::get<DoorLegsConfig>(room.items.find("d/legs")->config).door.toRoom, "elsewhere");
    EXPECT_EQ(configAs<SwitchConfig>(*room.items.find("s"))->modifies.at(0).reverses, true);
    EXPECT_TRUE(room.items.find("w")->state.stoodOnByReadOnly);
    EXPECT_EQ(*restored.previousPlayable, CharacterName::wendle);
    EXPECT_TRUE(restored.pickupsCollected["start"].contains("p1"));
}

// Saving writes the shared room under both characters, so loading has to join the two entries into
// one room again. The rest of the test loads damaged copies of the same save.
TEST(SavedGameForm, SharedRoomIsOneRoomAgainAndBadSavesFailClearly) {
    const auto campaign = campaignOf(
        {room("start", {{"f", floor(4, 4)}, {"t", player("tibbit", at(1, 1))}, {"w", player("wendle", at(2, 2))}})});
    CreateGameStateInputs inputs;
    inputs.campaign = campaign.get();
    GameState state;
    createGameState(inputs, state);
    const Json saved = gameStateToJson(state);
    EXPECT_TRUE(saved["characterRooms"].contains("wendle"));

    inputs.savedGame = &saved;
    GameState restored;
    createGameState(inputs, restored);
    EXPECT_EQ(restored.roomOf(CharacterName::tibbit), restored.roomOf(CharacterName::wendle));

    // Works on a copy, so the good save remains available for the cases below.
    Json broken = saved;
    broken["characterRooms"]["tibbit"]["id"] = "gone";
    inputs.savedGame = &broken;
    // restored already holds a good game here, which lets the later check show that a failed load
    // has not replaced or half filled it.
    const auto chain = chainOf([&] { createGameState(inputs, restored); });
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0], "failed to load game state");
    EXPECT_EQ(chain[1], "could not read room gone");
    EXPECT_EQ(restored.roomOf(CharacterName::tibbit)->id, "start") << "a failed load leaves the state alone";

    // Boxes no room holds are refused before they reach the spatial index.
    for (const auto& [field, value] : std::vector<std::pair<std::string, double>>{
             {"x", 1e308}, {"y", -40000}, {"xd", 1e15}, {"zd", -1}, {"z", std::nan("")}}) {
        // A fresh copy each time, so one bad number is tested at a time. The values cover huge,
        // negative and not-a-number input. NaN can be put in only because the Json is built in
        // memory, as JSON text has no form for it.
        Json far = saved;
        far["characterRooms"]["tibbit"]["items"]["f"]["state"]["box"][field] = value;
        inputs.savedGame = &far;
        const auto farChain = chainOf([&] { createGameState(inputs, restored); });
        ASSERT_GE(farChain.size(), 3u) << field;
        EXPECT_EQ(farChain[1], "could not read room start") << field;
        // rfind with position 0 tests for a prefix, so the numbers that follow in the message are
        // left open.
        EXPECT_EQ(farChain[2].rfind("item f has a box beyond any room: ", 0), 0u) << farChain[2];
    }
}

} // namespace
} // namespace tw
