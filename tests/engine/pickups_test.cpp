// Pickups as a player takes them: what each gives to which character, the floating text, the store actions,
// staying collected, and the reincarnation point.
#include "engine/pickups/collect_pickup.h"
#include "engine_fixture.h"
#include "world_state/create_item_in_room.h"
#include "world_state/game_state_json.h"

#include <gtest/gtest.h>

#include <functional>

namespace tw::test {
namespace {

Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

Json pickup(Json config, Json position = at(3, 4)) {
    return item("pickup", std::move(position), std::move(config));
}

// `joined` is the pair moving as one character, which holds the records of both tibbit and wendle.
// The numeric value shows up only in the trace messages of the table test.
enum class Taker { tibbit, wendle, joined };

/// The taker starts two blocks short of the pickup "p" and walks into it.
std::unique_ptr<TestGame> takeWalkingAway(Json pickupConfig, Taker taker, GameStartOptions options = {}) {
    Json items = {{"floor", floorItem(8, 8)}, {"p", pickup(std::move(pickupConfig))}};
    // For the joined case tibbit is placed one block up, directly on top of wendle, so that a swop
    // can join them. In the other cases the character not in use stands at block (0, 7), well
    // clear of the walker's path along x 49 to 61.
    if (taker == Taker::joined) {
        items["wendle"] = player("wendle", at(3, 2));
        items["tibbit"] = player("tibbit", at(3, 2, 1));
    } else {
        items[taker == Taker::tibbit ? "tibbit" : "wendle"] =
            player(taker == Taker::tibbit ? "tibbit" : "wendle", at(3, 2));
        items[taker == Taker::tibbit ? "wendle" : "tibbit"] =
            player(taker == Taker::tibbit ? "wendle" : "tibbit", at(0, 7));
    }
    options.playAsWendle = taker == Taker::wendle;
    auto owned = std::make_unique<TestGame>(campaignOf({room("start", items)}), options);
    TestGame& game = *owned;
    // Frames run before the tap so that the stacked pair has been simulated when the swop is
    // handled.
    if (taker == Taker::joined) {
        game.run(50);
        game.tap(InputAction::swop);
    }
    // Starting the game and joining may already have recorded actions or saves. Clearing both
    // here, before the walk, lets the tests count exactly what the pickup caused.
    game.events.actions.clear();
    game.events.saves = 0;
    game.hold(InputAction::away);
    // The taker's front is at y 33 + 12 = 45 and the pickup starts at y 66, so there are 21 units
    // to walk. The 1500 ms is also shorter than the 3000 ms life of the floating text, so the text
    // is still in the room when the caller looks.
    game.run(1500);
    game.release(InputAction::away);
    return owned;
}

// The current playable is looked up anew because it may be tibbit, wendle or the joined pair,
// whatever the item ids in the room.
ItemInPlay& taker(TestGame& game) {
    return *currentPlayable(game.state());
}

std::vector<std::string> floatingTextOf(TestGame& game) {
    // The text's id is built from the pickup's id, "p". A missing item becomes an empty list, so
    // callers can check for "no text" without a null test.
    const ItemInPlay* text = game.room().items.find("floatingText-p");
    return text ? configAs<FloatingTextConfig>(*text)->textLines : std::vector<std::string>{};
}

bool collected(TestGame& game) {
    const auto& taken = game.state().pickupsCollected;
    // The room is looked up first because `at` throws when nothing has been collected in "start"
    // and the room has no entry.
    return taken.contains("start") && taken.at("start").contains("p");
}

TEST(Pickups, EachGivesItsAbilityToTheRecordItBelongsTo) {
    struct Case {
        std::string gives;
        Taker taker;
        std::vector<std::string> text;
        std::function<bool(ItemInPlay&)> gained;
    };
    // Both lambdas dereference the record without a check, so a case may use one only when its
    // taker owns that record. The joined pair has both.
    const auto tibbit = [](ItemInPlay& item) -> TibbitFields& { return *tibbitState(item); };
    const auto wendle = [](ItemInPlay& item) -> WendleFields& { return *wendleState(item); };
    // The joined cases show where a gift goes: doughnuts land in tibbit's record, big jumps in
    // wendle's, and a shield or extra life in both. Lives end at 10 because each character starts
    // with 8 and gains 2. The "fast" and "shield" cases test for values above 0, since the exact
    // distance or time depends on the walk.
    const std::vector<Case> cases{
        {"hooter", Taker::tibbit, {"HOOTER", "COLLECTED"}, [&](ItemInPlay& c) { return tibbit(c).hasHooter; }},
        {"doughnuts", Taker::joined, {"+6", "DOUGHNUTS"}, [&](ItemInPlay& c) { return tibbit(c).doughnuts == 6; }},
        {"bag", Taker::wendle, {"BAG", "COLLECTED"}, [&](ItemInPlay& c) { return wendle(c).hasBag; }},
        {"jumps", Taker::joined, {"♨", "10", "BIG JUMPS"}, [&](ItemInPlay& c) { return wendle(c).bigJumps == 10; }},
        {"fast",
         Taker::tibbit,
         {"⚡", "FAST STEPS"},
         [&](ItemInPlay& c) { return tibbit(c).fastStepsStartedAtDistance > 0; }},
        {"shield", Taker::wendle, {"🛡", "SHIELD"}, [&](ItemInPlay& c) { return wendle(c).shieldCollectedAt > 0; }},
        {"shield",
         Taker::joined,
         {"🛡", "SHIELD"},
         [&](ItemInPlay& c) { return wendle(c).shieldCollectedAt > 0 && tibbit(c).shieldCollectedAt > 0; }},
        {"extra-life", Taker::tibbit, {"+2", "LIVES"}, [&](ItemInPlay& c) { return tibbit(c).lives == 10; }},
        {"extra-life",
         Taker::joined,
         {"+2", "LIVES", "EACH"},
         [&](ItemInPlay& c) { return tibbit(c).lives == 10 && wendle(c).lives == 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gives + " for " + std::to_string(static_cast<int>(c.taker)));
        auto owned = takeWalkingAway({{"gives", c.gives}}, c.taker);
        TestGame& game = *owned;
        EXPECT_TRUE(c.gained(taker(game)));
        EXPECT_EQ(floatingTextOf(game), c.text);
        EXPECT_TRUE(collected(game));
        EXPECT_EQ(game.events.saves, 1);
        // These gifts change only the game state, so nothing is sent to the store. Scrolls, crowns
        // and the fish are tested separately because they do send an action.
        EXPECT_TRUE(game.events.actions.empty());
    }
}

TEST(Pickups, TheFloatingTextRisesFromThePickupsCentreForThreeSeconds) {
    auto owned = takeWalkingAway({{"gives", "hooter"}}, Taker::tibbit);
    TestGame& game = *owned;
    const ItemInPlay& text = game.item("floatingText-p");
    // The pickup's box was (50, 66, 0) by 12 x 12 x 12 when it was taken.
    EXPECT_EQ(text.state.box, boxAt({56, 72, 12}, {}));
    EXPECT_EQ(text.presentation->fixedZIndex, 1000);
    const double appeared = configAs<FloatingTextConfig>(text)->appearanceRoomTime;
    EXPECT_EQ(*text.state.expires, appeared + 3000);
    // The text appeared during the walk, so 3100 ms from now is past its expiry at whatever moment
    // the pickup was touched.
    game.run(3100);
    EXPECT_FALSE(game.room().items.contains("floatingText-p"));
}

TEST(Pickups, ACharacterWithoutTheRecordNeitherTakesNorMarksIt) {
    for (const std::string gives : {"hooter", "doughnuts", "fast"}) {
        auto owned = takeWalkingAway({{"gives", gives}}, Taker::wendle);
        TestGame& game = *owned;
        // The walk is the same one that collects in the other tests, so the pickup stays because
        // of who touched it and not because it was out of reach.
        EXPECT_FALSE(collected(game)) << gives;
        EXPECT_EQ(game.events.saves, 0) << gives;
        EXPECT_TRUE(floatingTextOf(game).empty()) << gives;
    }
    auto owned = takeWalkingAway({{"gives", "bag"}}, Taker::tibbit);
    TestGame& game = *owned;
    EXPECT_FALSE(collected(game));
}

TEST(Pickups, InfiniteLivesStayInfinite) {
    GameStartOptions options;
    options.settings.infiniteLives = true;
    auto owned = takeWalkingAway({{"gives", "extra-life"}}, Taker::tibbit, options);
    TestGame& game = *owned;
    // Adding 2 must leave the infinite marker untouched, yet the pickup still counts as collected
    // and so is used up.
    EXPECT_EQ(tibbitState(taker(game))->lives, infiniteCount);
    EXPECT_TRUE(collected(game));
}

TEST(Pickups, ScrollsAskTheStoreToShowTheirText) {
    struct Case {
        Json config;
        Json payload;
    };
    // The expected payload is the pickup's config without "gives". Markdown given as a list of
    // lines has to reach the store as a list, not joined into one string.
    const std::vector<Case> cases{
        {{{"gives", "scroll"}, {"source", "manual"}, {"page", "hooter"}}, {{"source", "manual"}, {"page", "hooter"}}},
        {{{"gives", "scroll"}, {"source", "inline"}, {"markdown", "Hello"}},
         {{"source", "inline"}, {"markdown", "Hello"}}},
        {{{"gives", "scroll"}, {"source", "inline"}, {"markdown", {"a", "b"}}},
         {{"source", "inline"}, {"markdown", {"a", "b"}}}},
    };
    for (const Case& c : cases) {
        auto owned = takeWalkingAway(c.config, Taker::tibbit);
        TestGame& game = *owned;
        // The size is asserted because the next line indexes the first action.
        ASSERT_EQ(game.events.actions.size(), 1u);
        EXPECT_EQ(game.events.actions[0].toJson(), (Json{{"type", "gameInPlay/scrollRead"}, {"payload", c.payload}}));
        EXPECT_TRUE(collected(game));
        EXPECT_TRUE(floatingTextOf(game).empty());
    }
}

TEST(Pickups, ACrownLiberatesItsPlanet) {
    auto owned = takeWalkingAway({{"gives", "crown"}, {"planet", "safari"}}, Taker::wendle);
    TestGame& game = *owned;
    ASSERT_EQ(game.events.actions.size(), 1u);
    EXPECT_EQ(game.events.actions[0].toJson(), (Json{{"type", "gameInPlay/crownCollected"}, {"payload", "safari"}}));
    EXPECT_EQ(floatingTextOf(game), (std::vector<std::string>{"SAFARI", "LIBERATED!"}));
    EXPECT_TRUE(game.api().simulation().progress.isLiberated(Planet::safari));
}

TEST(Pickups, ACollectedPickupIsGoneWhenTheRoomIsBuiltAgain) {
    // "q" lies at block (6, 6), off tibbit's path, and acts as the control: it must come back with
    // the rebuilt room while "p" does not.
    Json items = {{"floor", floorItem(8, 8)},
                  {"p", pickup({{"gives", "doughnuts"}})},
                  {"q", pickup({{"gives", "doughnuts"}}, at(6, 6))},
                  {"tibbit", player("tibbit", at(3, 2))}};
    TestGame game(campaignOf({room("start", items), room("elsewhere", {{"floor", floorItem(4, 4)}})}));
    game.hold(InputAction::away);
    game.run(1500);
    game.release(InputAction::away);
    ASSERT_EQ(tibbitState(game.item("tibbit"))->doughnuts, 6);
    // The detour is needed because changeRoom refuses to move a character to the room it is
    // already in.
    game.api().changeRoom("elsewhere");
    game.api().changeRoom("start");
    EXPECT_FALSE(game.room().items.contains("p"));
    EXPECT_TRUE(game.room().items.contains("q"));
}

TEST(Pickups, OneMadeDuringPlayIsNotRememberedAsCollected) {
    TestGame game(campaignOf({room("start", {{"floor", floorItem(8, 8)}, {"tibbit", player("tibbit", at(1, 1))}})}));
    ItemInPlay& emitted = createItemInRoom(
        {&game.state(), &game.room(), ItemType::pickup, {{"gives", "doughnuts"}}, {64, 64, 0}, "1", nullptr});
    ItemInPlay& tibbit = game.item("tibbit");
    // Both calls use the same item with no frame between them. Each gives 6 doughnuts, 12 in all,
    // since no collected mark exists to stop the second, and each still asks for a save.
    for (int i = 0; i < 2; ++i) {
        collectPickup(Touch{tibbit, emitted, {0, 0, -1}, game.api().simulation(), game.room(), 10});
    }
    EXPECT_EQ(tibbitState(tibbit)->doughnuts, 12);
    // Only pickups from the campaign's own room are remembered; here the room must not even get an
    // entry.
    EXPECT_FALSE(game.state().pickupsCollected.contains("start"));
    EXPECT_EQ(game.events.saves, 2);
}

TEST(Pickups, TheReincarnationFishSavesAPointWithoutItself) {
    auto owned = takeWalkingAway({{"gives", "reincarnation"}}, Taker::tibbit);
    TestGame& game = *owned;
    EXPECT_TRUE(collected(game));
    EXPECT_EQ(game.events.saves, 1);
    EXPECT_EQ(floatingTextOf(game), (std::vector<std::string>{"REINCARNATION", "POINT", "SAVED"}));
    ASSERT_EQ(game.events.actions.size(), 1u);
    const StoreAction& eaten = game.events.actions[0];
    EXPECT_EQ(eaten.type, "gameInPlay/reincarnationFishEaten");
    const Json& saved = eaten.payload["gameState"];
    // Both characters are in this room, so it is saved twice, and the fish is gone from both copies.
    for (const char* name : {"tibbit", "wendle"}) {
        const Json& items = saved["characterRooms"][name]["items"];
        EXPECT_FALSE(items.contains("p")) << name;
    }

    // Restoring must not bring the fish back, or the same point could be eaten again. The
    // "restored" message is found under the same id as the "saved" one, although "p" itself is no
    // longer in the room.
    game.api().reincarnateFrom(saved);
    EXPECT_FALSE(game.room().items.contains("p"));
    EXPECT_EQ(floatingTextOf(game), (std::vector<std::string>{"REINCARNATION", "POINT", "RESTORED"}));
}

} // namespace
} // namespace tw::test
