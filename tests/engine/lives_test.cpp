// Death and lives as a player meets them: what kills, the death animation, coming back where the room was
// entered in a fresh copy of it, the shared last lives, the joined character, falling out and game over.
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tw::test {
namespace {

// The same description of a starting character as in the other engine tests: type "player", named
// in the config.
Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

/// tibbit (and wendle unless left out) in a room with a volcano two blocks away from tibbit.
std::shared_ptr<const Campaign> volcanoRoom(bool withWendle = true, Json extra = Json::object()) {
    // The volcano is in tibbit's column, two blocks further along y, so holding away leads
    // straight into it.
    Json items = {{"floor", floorItem(8, 8)},
                  {"tibbit", player("tibbit", at(3, 2))},
                  {"volcano", item("deadlyBlock", at(3, 4), {{"style", "volcano"}})}};
    if (withWendle) {
        // Out of tibbit's path, so that wendle neither blocks the walk nor dies itself.
        items["wendle"] = player("wendle", at(6, 7));
    }
    // Replaces items with the same id, which lets a test move the characters as well as add
    // things.
    items.update(extra);
    return campaignOf({room("start", items)});
}

/// Walks away for at most `ms`, letting go as soon as the controlled character starts dying.
void walkIntoTheVolcano(TestGame& game, double ms = 1500) {
    // Runs frame by frame so that it stops at the start of the death animation and tests can look
    // at that moment. With a protected character it goes on until the time is up.
    game.hold(InputAction::away);
    for (double done = 0; done < ms; done += 10) {
        // Looked up again for each frame, as the controlled item can be replaced or disappear
        // while the game runs.
        const ItemInPlay* walker = currentPlayable(game.state());
        if (!walker || playableFields(*walker)->action == CharacterAction::death) {
            break;
        }
        game.run(10);
    }
    // Let go before the character comes back, or it would walk into the volcano again.
    game.release(InputAction::away);
}

// Returns the first action of the type, or null. The pointer leads into the recorded list, which
// can move when another action is added, so read it before running the game further.
const StoreAction* findAction(const RecordingEvents& events, std::string_view type) {
    for (const StoreAction& action : events.actions) {
        if (action.type == type) {
            return &action;
        }
    }
    return nullptr;
}

TEST(Death, TouchingADeadlyItemStartsTheAnimationThenTheLifeIsLostAtTheEntryPoint) {
    TestGame game(volcanoRoom());
    // Holding the room keeps it alive, so comparing the pointers later really tells whether it is
    // the same room.
    const std::shared_ptr<RoomState> before = game.state().roomOf(CharacterName::tibbit);
    const Box entryBox = game.state().entryOf(CharacterName::tibbit)->box;
    walkIntoTheVolcano(game);
    ItemInPlay& dying = game.item("tibbit");
    ASSERT_EQ(playableFields(dying)->action, CharacterAction::death);
    const StoreAction* lostLife = findAction(game.events, "gameInPlay/lostLife");
    ASSERT_NE(lostLife, nullptr);
    // Both counts are still 8: the action is sent when the animation starts, and the life is taken
    // when it ends, which is why tibbit has 7 further down.
    EXPECT_EQ(lostLife->payload["deathMenuParam"],
              (Json{{"dyingCharacterName", "tibbit"}, {"tibbitLives", 8}, {"wendleLives", 8}}));
    EXPECT_EQ(lostLife->payload["characterLosingLifeItem"]["id"], "tibbit");
    EXPECT_EQ(game.events.saves, 1);
    // The animation lasts 720 ms. The walk stops within a frame of its start, so slightly less may
    // be left.
    EXPECT_GT(*dying.state.expires - game.room().roomTime, 700);
    EXPECT_LE(*dying.state.expires - game.room().roomTime, 720);

    // Longer than the 720 ms animation, so the character has come back.
    game.run(800);
    ItemInPlay& back = game.item("tibbit");
    EXPECT_EQ(tibbitState(back)->lives, 7);
    // The entry box was copied before the walk, so this compares with where tibbit came in and not
    // with where it died.
    EXPECT_EQ(back.state.box, entryBox);
    EXPECT_EQ(playableFields(back)->action, CharacterAction::idle);
    EXPECT_FALSE(back.state.expires);
    // Both characters are in the room, so it carries on as it is.
    EXPECT_EQ(game.state().roomOf(CharacterName::tibbit), before);
    EXPECT_EQ(game.events.saves, 2);
    EXPECT_EQ(findAction(game.events, "gameInPlay/lostAllLives"), nullptr);
}

TEST(Death, AloneInTheRoomTheCharacterComesBackInAFreshCopyOfIt) {
    TestGame game(volcanoRoom(false, {{"block", item("pushableBlock", at(0, 6))}}));
    // Held until the end: if the old room were freed, the new one could get the same address and
    // the check below would mean nothing.
    const std::shared_ptr<RoomState> before = game.state().roomOf(CharacterName::tibbit);
    const double blockX = game.item("block").state.box.x;
    // A mark on the old room. Finding the block at its first x again shows that the room was built
    // anew.
    game.item("block").state.box.x = 40;
    walkIntoTheVolcano(game);
    game.run(800);
    EXPECT_NE(game.state().roomOf(CharacterName::tibbit), before);
    EXPECT_EQ(game.item("block").state.box.x, blockX);
    EXPECT_EQ(tibbitState(game.item("tibbit"))->lives, 7);
}

TEST(Death, ShieldsAndARecentDeathProtect) {
    struct Case {
        std::string name;
        // Changes the character's record before the walk. Times are set from its own gameTime,
        // which is the clock the protection is counted on.
        std::function<void(CharacterFields&)> prepare;
        bool dies;
    };
    const std::vector<Case> cases{
        {"unprotected", [](CharacterFields&) {}, true},
        {"shielded", [](CharacterFields& record) { record.shieldCollectedAt = record.gameTime; }, false},
        {"died just now", [](CharacterFields& record) { record.lastDiedAt = record.gameTime; }, false},
        {"died a while ago", [](CharacterFields& record) { record.lastDiedAt = record.gameTime - 1500; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game(volcanoRoom());
        // Walking takes about a second to reach the volcano, within 1500 ms of a death stamped now.
        c.prepare(*tibbitState(game.item("tibbit")));
        // The limit of 1200 ms is shorter than the 1500 ms of protection, so the "died just now"
        // case ends while it still holds and cannot turn into a late death.
        walkIntoTheVolcano(game, 1200);
        EXPECT_EQ(findAction(game.events, "gameInPlay/lostLife") != nullptr, c.dies);
    }
}

TEST(Death, SpikesKillWhenStoodOnButNotFromTheSide) {
    TestGame standing(campaignOf({room("start", {{"floor", floorItem(8, 8)},
                                                 {"spikes", item("spikes", at(2, 2))},
                                                 {"tibbit", player("tibbit", at(2, 2, 1))}})}));
    // With no death menu open the animation ends at the next frame; back on the spikes, the character is
    // safe for 1500 ms of its own time and then dies again.
    const auto deaths = [&] {
        // Counts each start of a death, as findAction would only show the first.
        return std::count_if(standing.events.actions.begin(), standing.events.actions.end(),
                             [](const StoreAction& action) { return action.type == "gameInPlay/lostLife"; });
    };
    standing.run(300);
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(tibbitState(standing.item("tibbit"))->lives, 7);
    // 1400 ms in all, still within the 1500 ms of safety after the first death. The next run
    // brings it to 1700 ms, past its end.
    standing.run(1100);
    EXPECT_EQ(deaths(), 1);
    standing.run(300);
    EXPECT_EQ(deaths(), 2);

    TestGame side(campaignOf({room(
        "start",
        {{"floor", floorItem(8, 8)}, {"spikes", item("spikes", at(3, 4))}, {"tibbit", player("tibbit", at(3, 2))}})}));
    // The helper only walks away; here spikes stand where the volcano would be, and tibbit meets
    // them from the side.
    walkIntoTheVolcano(side);
    EXPECT_EQ(findAction(side.events, "gameInPlay/lostLife"), nullptr);
}

TEST(Lives, TheLastLifeIsBorrowedFromTheOtherCharacter) {
    struct Case {
        Count wendleBefore;
        Count tibbitAfter;
        Count wendleAfter;
        bool tibbitInPlay;
    };
    // tibbit has one life left in each row. wendle ends with 1 whether it had 3 or 2, and with
    // only 1 it gives nothing, so tibbit leaves the game. The 0 in that last row is not compared,
    // as there is no tibbit to read it from.
    const std::vector<Case> cases{{3, 1, 1, true}, {2, 1, 1, true}, {1, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wendleBefore);
        TestGame game(volcanoRoom());
        tibbitState(game.item("tibbit"))->lives = 1;
        wendleState(game.item("wendle"))->lives = c.wendleBefore;
        walkIntoTheVolcano(game);
        game.run(800);
        EXPECT_EQ(wendleState(*playableItem(game.state(), CharacterName::wendle))->lives, c.wendleAfter);
        // Null when the character is out of play, where item() would throw.
        ItemInPlay* tibbit = playableItem(game.state(), CharacterName::tibbit);
        ASSERT_EQ(tibbit != nullptr, c.tibbitInPlay);
        if (tibbit) {
            EXPECT_EQ(tibbitState(*tibbit)->lives, c.tibbitAfter);
        } else {
            // Losing one character is not the end of the game: control passes to the one that is
            // left.
            EXPECT_EQ(game.state().currentCharacterName, CharacterName::wendle);
            EXPECT_EQ(findAction(game.events, "gameInPlay/lostAllLives"), nullptr);
        }
    }
}

TEST(Lives, InfiniteLivesNeverRunOut) {
    GameStartOptions options;
    options.settings.infiniteLives = true;
    TestGame game(volcanoRoom(), options);
    walkIntoTheVolcano(game);
    game.run(800);
    EXPECT_EQ(tibbitState(game.item("tibbit"))->lives, infiniteCount);
    // The infinite count is written as a word in the JSON, not as a number.
    EXPECT_EQ(findAction(game.events, "gameInPlay/lostLife")->payload["deathMenuParam"]["tibbitLives"], "infinite");
}

TEST(Lives, LosingTheLastLifeAloneEndsTheGame) {
    // Without wendle there is nobody to borrow from.
    TestGame game(volcanoRoom(false));
    tibbitState(game.item("tibbit"))->lives = 1;
    walkIntoTheVolcano(game);
    game.run(800);
    // After the end there is no current room, so room() and item() of the test game can no longer
    // be used.
    EXPECT_FALSE(game.api().currentRoom());
    EXPECT_NE(findAction(game.events, "gameInPlay/lostAllLives"), nullptr);
}

TEST(Lives, FallingOutOfTheRoomPutsTheCharacterBackWithoutCostingALife) {
    Json hole = floorItem(8, 8);
    // Turns the ordinary floor into one that holds nobody up, so tibbit starts to fall at once.
    hole["config"]["floorType"] = "none";
    hole["config"].erase("scenery");
    TestGame game(campaignOf({room("start", {{"floor", hole}, {"tibbit", player("tibbit", at(3, 3))}})}));
    const Box entryBox = game.state().entryOf(CharacterName::tibbit)->box;
    game.run(600);
    EXPECT_LT(game.item("tibbit").state.box.z, 0);
    // Looks after each frame of 10 ms, because the hole is still there and tibbit soon falls again
    // after being put back. The exact comparison works as the character gets the entry's own z.
    // After 1000 frames, or 10 seconds, it gives up.
    for (int i = 0; i < 1000 && game.item("tibbit").state.box.z != entryBox.z; ++i) {
        game.run(10);
    }
    EXPECT_EQ(game.item("tibbit").state.box, entryBox);
    EXPECT_EQ(tibbitState(game.item("tibbit"))->lives, 8);
    // Falling out leaves no time of death, so it does not bring the protection that follows a real
    // one.
    EXPECT_EQ(tibbitState(game.item("tibbit"))->lastDiedAt, neverTime);
    EXPECT_EQ(findAction(game.events, "gameInPlay/lostLife"), nullptr);
}

/// tibbit on wendle, joined by a swop, in front of the volcano.
TestGame& joinedInFrontOfTheVolcano(std::unique_ptr<TestGame>& owned) {
    // Built in place behind the caller's pointer, because the game inside refers to members of the
    // TestGame and it must not move. Both characters are placed anew, tibbit one block above
    // wendle in the volcano's column.
    owned = std::make_unique<TestGame>(
        volcanoRoom(true, {{"wendle", player("wendle", at(3, 2))}, {"tibbit", player("tibbit", at(3, 2, 1))}}));
    // Lets the game record that tibbit stands on wendle; the swop joins them only then.
    owned->run(50);
    owned->tap(InputAction::swop);
    EXPECT_EQ(owned->state().currentCharacterName, CharacterName::tibbitWendle);
    return *owned;
}

TEST(Lives, TheJoinedCharacterLosesALifeOfEachAndComesApartWhereTheyCameIn) {
    // Declared before the reference so that the game lives until the end of the test.
    std::unique_ptr<TestGame> owned;
    TestGame& game = joinedInFrontOfTheVolcano(owned);
    walkIntoTheVolcano(game);
    const StoreAction* lostLife = findAction(game.events, "gameInPlay/lostLife");
    ASSERT_NE(lostLife, nullptr);
    // One action stands for both halves, under the joined name.
    EXPECT_EQ(lostLife->payload["deathMenuParam"]["dyingCharacterName"], "tibbitWendle");
    game.run(800);
    // They joined inside the room and came in apart, tibbit standing on wendle: so they come back apart.
    ItemInPlay* tibbit = playableItem(game.state(), CharacterName::tibbit);
    ItemInPlay* wendle = playableItem(game.state(), CharacterName::wendle);
    ASSERT_TRUE(tibbit && wendle);
    EXPECT_EQ(tibbitState(*tibbit)->lives, 7);
    EXPECT_EQ(wendleState(*wendle)->lives, 7);
    EXPECT_EQ(game.state().roomOf(CharacterName::tibbit), game.state().roomOf(CharacterName::wendle));
    // wendle's height of 12: tibbit is back on its head, as they came in.
    EXPECT_EQ(tibbit->state.box.z, 12);
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::tibbit);
}

TEST(Lives, TheJoinedCharacterWithHalvesThatWouldOverlapComesBackJoined) {
    std::unique_ptr<TestGame> owned;
    TestGame& game = joinedInFrontOfTheVolcano(owned);
    // Gives both halves the same entry box. Put back apart they would be inside each other, so the
    // game has to bring them back as one.
    game.state().entryOf(CharacterName::tibbit)->box = game.state().entryOf(CharacterName::wendle)->box;
    walkIntoTheVolcano(game);
    game.run(800);
    ItemInPlay& joined = game.item("tibbitWendle");
    EXPECT_EQ(joined.state.box, boxAt(game.state().entryOf(CharacterName::tibbitWendle)->box.position(), {12, 12, 24}));
    EXPECT_EQ(joined.state.box.position(), game.state().entryOf(CharacterName::tibbitWendle)->box.position());
    // Coming back joined leaves an entry for the pair and none for tibbit alone.
    EXPECT_FALSE(game.state().entryOf(CharacterName::tibbit));
    EXPECT_EQ(tibbitState(joined)->lives, 7);
}

TEST(Lives, APairStartedJoinedComesBackJoinedWhereItStarted) {
    // tibbit starts in another room: the pair is made where wendle stands and counts as having come in there.
    GameStartOptions options;
    options.playAsWendle = true;
    options.startJoined = true;
    // The cell has no tibbit, so the pair can only be made by bringing it over from the guest
    // room.
    Json cell = {{"floor", floorItem(8, 8)},
                 {"wendle", player("wendle", at(3, 2))},
                 {"volcano", item("deadlyBlock", at(3, 4), {{"style", "volcano"}})}};
    TestGame game(campaignOf({room("guest", {{"floor", floorItem(8, 8)}, {"tibbit", player("tibbit", at(1, 1))}}),
                              room("cell", cell)}),
                  options);
    ASSERT_EQ(game.state().currentCharacterName, CharacterName::tibbitWendle);
    EXPECT_FALSE(game.state().roomOf(CharacterName::tibbit));
    const Box start = game.item("tibbitWendle").state.box;
    // wendle's place in pixels: 3 * 16 + 1 = 49 and 2 * 16 + 1 = 33, with the height of both.
    EXPECT_EQ(start, boxAt({49, 33, 0}, {12, 12, 24}));
    walkIntoTheVolcano(game);
    game.run(800);
    ItemInPlay& joined = game.item("tibbitWendle");
    // The pair never came in as two, so unlike a pair joined inside the room it does not come
    // apart.
    EXPECT_EQ(joined.state.box, start);
    EXPECT_EQ(tibbitState(joined)->lives, 7);
    EXPECT_EQ(wendleState(joined)->lives, 7);
}

TEST(Lives, WhenOnlyOneHalfOfTheJoinedCharacterHasLivesLeftItCarriesOnAlone) {
    std::unique_ptr<TestGame> owned;
    TestGame& game = joinedInFrontOfTheVolcano(owned);
    ItemInPlay& joined = game.item("tibbitWendle");
    // Both records are on the joined item, so they are set here, before the walk; the item is gone
    // after the death.
    tibbitState(joined)->lives = 1;
    wendleState(joined)->lives = 2;
    walkIntoTheVolcano(game);
    game.run(800);
    // tibbit borrows wendle's second-last life, then wendle has none to borrow back.
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::tibbit);
    ItemInPlay* tibbit = playableItem(game.state(), CharacterName::tibbit);
    ASSERT_NE(tibbit, nullptr);
    EXPECT_EQ(tibbitState(*tibbit)->lives, 1);
    EXPECT_EQ(playableItem(game.state(), CharacterName::wendle), nullptr);
    EXPECT_TRUE(game.state().entryOf(CharacterName::tibbit));
    // The half that is out of the game keeps no entry, so nothing can bring it back there.
    EXPECT_FALSE(game.state().entryOf(CharacterName::wendle));
}

} // namespace
} // namespace tw::test
