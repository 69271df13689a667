// Changing rooms as a player does it: through doorways both ways, falling through a floor, climbing through a
// ceiling, teleporting, the level select and the final door out of the campaign.
#include "engine/room_change.h"
#include "engine/vector_math.h"
#include "engine_fixture.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::test {
namespace {

Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

Json door(std::string_view direction, Json position, std::string_view toRoom) {
    return item("door", std::move(position), {{"direction", direction}, {"toRoom", toRoom}});
}

std::string_view opposite(std::string_view direction) {
    // Any value other than "away", "towards" or "left" gives "left", so callers have to pass one
    // of the four sides. The results are string literals, so the returned views stay valid.
    if (direction == "away") {
        return "towards";
    }
    if (direction == "towards") {
        return "away";
    }
    return direction == "left" ? "right" : "left";
}

/// Where a door of that side stands in an 8 x 8 room.
Json doorPosition(std::string_view direction) {
    // Positions are in blocks. x grows to the left, so the left door stands at the high end, x 8,
    // and the right door at x 0; likewise away is y 8 and towards is y 0.
    if (direction == "away") {
        return at(3, 8);
    }
    if (direction == "towards") {
        return at(3, 0);
    }
    return direction == "left" ? at(8, 3) : at(0, 3);
}

InputAction actionFor(std::string_view direction) {
    if (direction == "away") {
        return InputAction::away;
    }
    if (direction == "towards") {
        return InputAction::towards;
    }
    return direction == "left" ? InputAction::left : InputAction::right;
}

/// Rooms "a" and "b" joined by a door on `side` of "a" (and the opposite side of "b"); tibbit starts in the
/// middle of "a", lined up with the doorway.
std::shared_ptr<const Campaign> doorRooms(std::string_view side, Json extraA = Json::object(),
                                          Json extraB = Json::object()) {
    // Tibbit at block 3.5 starts at 3.5 * 16 + 1 = 57. The door begins at 48 and its post is 8
    // wide, so 57 is just inside the opening and tibbit walks through without being nudged
    // sideways.
    Json itemsA = {{"floor", floorItem(8, 8)},
                   {"door", door(side, doorPosition(side), "b")},
                   {"tibbit", player("tibbit", at(3.5, 3.5))}};
    Json itemsB = {{"floor", floorItem(8, 8)}, {"door", door(opposite(side), doorPosition(opposite(side)), "a")}};
    // The extras are merged by id and win over the defaults, which lets a test move tibbit, or put
    // another character under the id "tibbit", by passing that key again.
    itemsA.update(extraA);
    itemsB.update(extraB);
    return campaignOf({room("a", itemsA), room("b", itemsB)});
}

/// Walks the controlled character one way until its room is `roomId` (or the time is up).
bool walkUntilIn(TestGame& game, InputAction direction, std::string_view roomId, double maxMs = 4000) {
    game.hold(direction);
    // The current room is checked before its id because there is none once the last character has
    // left the game. Running 10 ms at a time returns control soon after the change, while the
    // character is still walking in.
    for (double ms = 0; ms < maxMs && game.api().currentRoom() && game.room().id != roomId; ms += 10) {
        game.run(10);
    }
    game.release(direction);
    return game.api().currentRoom() && game.room().id == roomId;
}

std::vector<std::string> actionTypes(const RecordingEvents& events) {
    std::vector<std::string> types;
    for (const StoreAction& action : events.actions) {
        types.push_back(action.type);
    }
    return types;
}

class ThroughADoor : public testing::TestWithParam<std::string_view> {};

TEST_P(ThroughADoor, WalksInAtTheFarDoorAndBackAgain) {
    const std::string_view side = GetParam();
    TestGame game(doorRooms(side));
    // Only actions are cleared, to drop those recorded at the start. The save count is left alone,
    // so the 1 expected below also requires that starting the game saves nothing.
    game.events.actions.clear();
    ASSERT_TRUE(walkUntilIn(game, actionFor(side), "b"));

    ItemInPlay& tibbit = game.item("tibbit");
    const Xyz out = directionVector(*parseDirection(side));
    // Going through a door keeps the direction walked, so leaving by the away door means arriving
    // still facing away.
    EXPECT_EQ(playableFields(tibbit)->facing, out);
    EXPECT_EQ(game.events.actions.size(), 2u);
    EXPECT_EQ(game.events.actions[0].toJson(), (Json{{"type", "gameInPlay/roomExplored"}, {"payload", "b"}}));
    EXPECT_EQ(game.events.actions[1].payload, (Json{{"characterName", "tibbit"}, {"roomId", "b"}}));
    EXPECT_EQ(game.events.saves, 1);
    // The snapshot is taken after walking in, still lined up with the doorway.
    const EntrySnapshot& entry = *game.state().entryOf(CharacterName::tibbit);
    EXPECT_EQ(entry.facing, out);
    // The axis across the doorway is the one not walked along: y for the left and right doors, x
    // for the others. Both rooms have the door at block 3 on that axis, so the start value of 57
    // must survive the change.
    const Axis across = out.x != 0 ? Axis::y : Axis::x;
    EXPECT_EQ(start(entry.box, across), 57);
    // The sound is an item in the new room, matched by the front of its id. The items are held
    // through pointers, which is why the iterator is dereferenced twice below.
    const auto doorSound = std::find_if(game.room().items.begin(), game.room().items.end(),
                                        [](const auto& owned) { return owned->id.starts_with("doorEntry/"); });
    ASSERT_NE(doorSound, game.room().items.end());
    EXPECT_EQ(configAs<SoundEffectConfig>(**doorSound)->soundId, "door");

    // It walks on by itself until it reaches the stop marker inside the door, then stops.
    game.run(1500);
    EXPECT_FALSE(playableFields(tibbit)->autoWalk);
    EXPECT_EQ(playableFields(tibbit)->action, CharacterAction::idle);

    // Coming back uses the opposite side and must keep the same 57. Each of the two room changes
    // adds one save.
    ASSERT_TRUE(walkUntilIn(game, actionFor(opposite(side)), "a"));
    EXPECT_EQ(start(game.item("tibbit").state.box, across), 57);
    EXPECT_EQ(game.events.saves, 2);
}

INSTANTIATE_TEST_SUITE_P(EachSide, ThroughADoor, testing::Values("away", "towards", "left", "right"));

TEST(RoomChange, WalkingInPushesABlockInTheDoorwayIntoTheRoom) {
    // Half a block into the doorway of "b", in the way of whoever comes through.
    TestGame game(doorRooms("away", Json::object(), {{"block", item("pushableBlock", at(3.5, -0.5))}}));
    ASSERT_TRUE(walkUntilIn(game, InputAction::away, "b"));
    const Box& tibbit = game.item("tibbit").state.box;
    const Box& block = game.item("block").state.box;
    // The block has to be in front of tibbit with no overlap, apart from rounding, and at least 1
    // unit further in than where it began.
    EXPECT_GE(block.y, tibbit.y + tibbit.yd - 1e-9);
    EXPECT_GT(block.y, -7);
}

TEST(RoomChange, LeavingWhileCarryingDropsTheItemInTheRoomLeft) {
    auto campaign =
        doorRooms("away", {{"wendle", player("wendle", at(3.5, 5))}, {"tibbit", player("tibbit", at(0.5, 0.5))}});
    GameStartOptions options;
    options.playAsWendle = true;
    TestGame game(campaign, options);
    // The crate is made outside any room with its box at the origin, then handed to wendle as if
    // picked up. A later y above 100 therefore shows it was given a place near the away door, at y
    // 128, when dropped.
    ItemInPlay carried = *newItemInPlay("crate", ItemType::portableBlock, boxAt({}, {12, 12, 12}));
    wendleState(game.item("wendle"))->carrying = CarriedItem(std::move(carried));
    // This pointer is taken before the walk, because wendle is in another room by the time the
    // dropped crate is checked.
    const std::shared_ptr<RoomState> roomA = game.state().roomOf(CharacterName::wendle);

    ASSERT_TRUE(walkUntilIn(game, InputAction::away, "b"));
    EXPECT_FALSE(wendleState(game.item("wendle"))->carrying);
    const ItemInPlay* dropped = roomA->items.find("crate");
    ASSERT_NE(dropped, nullptr);
    EXPECT_GT(dropped->state.box.y, 100);
    EXPECT_EQ(game.state().roomOf(CharacterName::tibbit), roomA);
}

TEST(RoomChange, JoiningTheOtherCharactersRoomSharesItAsItIs) {
    // The id "tibbit" in room "a" here holds the player wendle, replacing the default tibbit. The
    // real tibbit starts in "b", so wendle walks into a room already in play.
    auto campaign = doorRooms("away", {{"tibbit", player("wendle", at(3.5, 3.5))}},
                              {{"tibbit", player("tibbit", at(6, 6))}, {"block", item("pushableBlock", at(1, 5))}});
    GameStartOptions options;
    options.playAsWendle = true;
    TestGame game(campaign, options);
    const std::shared_ptr<RoomState> roomB = game.state().roomOf(CharacterName::tibbit);
    // The block is built at x 16. Moving it to 5 by hand marks this copy of the room: had the room
    // been built again for wendle, the block would be back at 16.
    roomB->items.find("block")->state.box.x = 5;

    ASSERT_TRUE(walkUntilIn(game, InputAction::away, "b"));
    EXPECT_EQ(game.state().roomOf(CharacterName::wendle), roomB);
    EXPECT_EQ(roomB->items.find("block")->state.box.x, 5);
}

/// An upper room over a lower one; the upper floor is a hole when `holeInFloor`.
std::shared_ptr<const Campaign> stackedRooms(bool holeInFloor) {
    Json upperFloor = floorItem(4, 4);
    // A floor of type "none" carries no scenery, so that key is removed along with the change of
    // type.
    if (holeInFloor) {
        upperFloor["config"]["floorType"] = "none";
        upperFloor["config"].erase("scenery");
    }
    Json upper = room("upper", {{"floor", upperFloor}, {"tibbit", player("tibbit", at(1, 1, 0))}});
    // The rooms are linked both ways, "below" here and "above" in the lower room, so the same pair
    // serves both falling and climbing.
    upper["meta"] = {{"subRooms", {{"*", {{"below", {{"room", "lower"}}}}}}}};
    Json lower = room("lower", {{"floor", floorItem(4, 4)}});
    lower["meta"] = {{"subRooms", {{"*", {{"above", {{"room", "upper"}}}}}}}};
    return campaignOf({upper, lower});
}

TEST(RoomChange, FallingThroughAHoleArrivesAtTheTopOfTheRoomBelow) {
    TestGame game(stackedRooms(true));
    game.run(1500);
    ASSERT_EQ(game.room().id, "lower");
    // The 1500 ms run goes on after the change and tibbit keeps falling, so the height on arrival
    // is read from the entry snapshot and not from the live box. x and y stay at 1 * 16 + 1 = 17.
    const EntrySnapshot& entry = *game.state().entryOf(CharacterName::tibbit);
    EXPECT_EQ(entry.box.x, 17);
    EXPECT_EQ(entry.box.y, 17);
    // Through the floor portal (z -24 to -12) into the top of a 10-block room (the ceiling portal at 120).
    EXPECT_GT(entry.box.z, 94);
    EXPECT_LT(entry.box.z, 97);
    // tibbit glides down at 0.024 px/ms.
    game.run(5000);
    EXPECT_EQ(game.item("tibbit").state.box.z, 0);
    EXPECT_EQ(refName(game.item("tibbit"), game.item("tibbit").state.free->standingOn), "floor");
}

TEST(RoomChange, ClimbingThroughTheCeilingArrivesOneBlockAboveTheFloorPortal) {
    TestGame game(stackedRooms(false));
    // The upper floor is solid here, so tibbit stays there until it is moved to the lower room,
    // where the climb begins.
    game.api().changeRoom("lower");
    ItemInPlay& tibbit = game.item("tibbit");
    tibbit.state.box.z = 100;
    // The upward speed is set in the gravity velocity itself, which carries tibbit from z 100
    // towards the ceiling portal at 120 without needing anything in the room to lift it.
    tibbit.state.vels.set(VelocityKind::gravity, {0, 0, 0.1});
    game.run(300);
    ASSERT_EQ(game.room().id, "upper");
    // The plain offset would put it just above z 0 (at the floor portal's point); it comes 12 higher.
    const EntrySnapshot& entry = *game.state().entryOf(CharacterName::tibbit);
    EXPECT_GT(entry.box.z, 12);
    EXPECT_LT(entry.box.z, 14);
}

TEST(RoomChange, LevelSelectArrivesAtTheDoorBackOrAFixedPointAndRejectsBadRooms) {
    auto campaign = doorRooms("away", Json::object(), Json::object());
    TestGame game(campaign);
    game.api().changeRoom("b");
    EXPECT_EQ(game.room().id, "b");
    // Room "b" has a door back to "a", so the level select places tibbit in line with that
    // doorway, at 57.
    EXPECT_EQ(game.item("tibbit").state.box.x, 57);
    // The inner catch checks the message and then throws the error on, because EXPECT_THROW only
    // sees the type of what leaves the block. Without the rethrow the test would fail.
    EXPECT_THROW(
        {
            try {
                game.api().changeRoom("b");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Can't move tibbit to the same room \"b\"");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(
        {
            try {
                game.api().changeRoom("nowhere");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "room nowhere does not exist in campaign");
                throw;
            }
        },
        std::runtime_error);

    // Neither room has a door, so there is no way back to arrive at. The fixed point is one block
    // in on x and y and 96 / 12 = 8 blocks up.
    TestGame noDoors(campaignOf({room("a", {{"floor", floorItem(4, 4)}, {"tibbit", player("tibbit", at(1, 1))}}),
                                 room("c", {{"floor", floorItem(4, 4)}})}));
    noDoors.api().changeRoom("c");
    EXPECT_EQ(noDoors.item("tibbit").state.box.position(), (Xyz{16, 16, 96}));
}

TEST(FinalExit, FreesTheCharacterAndPassesControlOrEndsTheGame) {
    struct Case {
        std::string name;
        Json extraPlayers;
        bool joined;
        std::vector<std::string> expectedTypes;
        // Empty means that nobody is left to control, which goes with a final "gameOver" action.
        std::optional<CharacterName> controlledAfter;
    };
    const std::vector<Case> cases{
        {"tibbit with wendle still in play",
         {{"wendle", player("wendle", at(0.5, 0.5))}},
         false,
         {"gameInPlay/characterReachesFreedom"},
         CharacterName::wendle},
        {"tibbit alone", Json::object(), false, {"gameInPlay/characterReachesFreedom", "gameInPlay/gameOver"}, {}},
        {"joined",
         {{"wendle", player("wendle", at(3.5, 3.5))}, {"tibbit", player("tibbit", at(3.5, 3.5, 1))}},
         true,
         {"gameInPlay/characterReachesFreedom", "gameInPlay/characterReachesFreedom", "gameInPlay/gameOver"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json itemsA = {{"floor", floorItem(8, 8)},
                       {"door", door("away", doorPosition("away"), "$$final")},
                       {"tibbit", player("tibbit", at(3.5, 3.5))}};
        // In the joined case this replaces tibbit's default place with one on top of wendle, ready
        // for the swop.
        itemsA.update(c.extraPlayers);
        TestGame game(campaignOf({room("a", itemsA)}));
        if (c.joined) {
            game.run(100);
            game.tap(InputAction::swop);
            ASSERT_EQ(game.state().currentCharacterName, CharacterName::tibbitWendle);
        }
        game.events.actions.clear();
        game.hold(InputAction::away);
        // The time is fixed because no new room is entered. When wendle takes over in the first
        // case, the key is still held, but wendle walks along x 9 to 21, well away from the door
        // at 48, so only one character goes free.
        game.run(4000);
        EXPECT_EQ(actionTypes(game.events), c.expectedTypes);
        // The joined pair counts as two characters going free, and tibbit has to be reported
        // before wendle.
        if (c.joined) {
            EXPECT_EQ(game.events.actions[0].payload, "tibbit");
            EXPECT_EQ(game.events.actions[1].payload, "wendle");
        }
        if (game.events.actions.back().type == "gameInPlay/gameOver") {
            EXPECT_EQ(game.events.actions.back().payload, (Json{{"reincarnationDeclined", false}}));
        }
        EXPECT_FALSE(game.state().roomOf(CharacterName::tibbit));
        if (c.controlledAfter) {
            EXPECT_EQ(game.state().currentCharacterName, *c.controlledAfter);
            EXPECT_TRUE(game.api().currentRoom());
        } else {
            // With no character left there is no current room, which is the state walkUntilIn also
            // guards against.
            EXPECT_FALSE(game.api().currentRoom());
        }
    }
}

} // namespace
} // namespace tw::test
