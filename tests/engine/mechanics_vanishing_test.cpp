// Items that vanish into bubbles when stood on or touched, and emitters that keep making new items.
#include "engine/mechanics/emitter.h"
#include "engine/mechanics/vanishing.h"
#include "engine/simulation.h"
#include "mechanics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::test {
namespace {

// Each case supplies its own rule here, so the rule is the only thing that differs between the
// blocks under test. Both arguments are taken by value: a caller with a const case, such as the
// parameterised test, hands over a copy and its shared case stays as it was.
Json vanishingBlock(Json position, Json disappearing) {
    return item("block", std::move(position), {{"style", "organic"}, {"disappearing", std::move(disappearing)}});
}

// The room owns the items and these are plain pointers into it, so a result is good only until an
// item leaves the room. Callers ask again after each run instead of keeping an old list.
std::vector<const ItemInPlay*> itemsOfType(TestGame& game, ItemType type) {
    std::vector<const ItemInPlay*> found;
    for (const auto& owned : game.room().items) {
        if (owned->type == type) {
            found.push_back(owned.get());
        }
    }
    return found;
}

struct VanishCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits
    // only, as GoogleTest requires.
    const char* name;
    Json disappearing;
    /// tibbit starts on top of the block instead of walking into its side.
    bool standsOnIt;
    bool vanishes;
};

// The cases are registered under the suite "ByRule/Vanishing", which keeps them apart from the
// plain TEST(Vanishing, ...) tests below although the name is the same.
class Vanishing : public testing::TestWithParam<VanishCase> {};

TEST_P(Vanishing, ABlockVanishesOnlyForTheContactAndTheTypesItsRuleNames) {
    const VanishCase& c = GetParam();
    TestGame game(mechanismRoom({{"block", vanishingBlock(at(1, 3), c.disappearing)}}));
    ItemInPlay& tibbit = game.item("tibbit");
    if (c.standsOnIt) {
        // The block starts at (16, 48) and its top is at 12, so this corner puts tibbit's feet on
        // it from the first frame.
        placeAt(game, tibbit, {18, 50, 12});
    } else {
        game.hold(InputAction::away);
    }
    // The same second serves each case. "touchRuleWalkedInto" proves that it is long enough to
    // reach the block, so the cases where the block must survive do not pass just because tibbit
    // never got there.
    game.run(1000);
    EXPECT_EQ(!game.room().items.contains("block"), c.vanishes);
}

INSTANTIATE_TEST_SUITE_P(
    ByRule, Vanishing,
    testing::Values(VanishCase{"standRuleStoodOn", {{"on", "stand"}}, true, true},
                    VanishCase{"standRuleWalkedInto", {{"on", "stand"}}, false, false},
                    VanishCase{"touchRuleWalkedInto", {{"on", "touch"}}, false, true},
                    VanishCase{"touchRuleForOthers", {{"on", "touch"}, {"byType", {"wendle"}}}, false, false},
                    VanishCase{"standRuleForTibbit", {{"on", "stand"}, {"byType", {"tibbit"}}}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vanishing, LeavesAPuffOfBubblesInEachBlockForAbout720ms) {
    // One item repeated three times along x. A single contact removes the whole belt, yet the
    // bubbles must come one puff to a block.
    const Json belt =
        item("conveyor", at(1, 3), {{"direction", "left"}, {"times", {{"x", 3}}}, {"disappearing", {{"on", "stand"}}}});
    TestGame game(mechanismRoom({{"belt", belt}}));
    ItemInPlay& tibbit = game.item("tibbit");
    placeAt(game, tibbit, {18, 50, 12});
    game.run(10);
    ASSERT_FALSE(game.room().items.contains("belt"));
    const auto bubbles = itemsOfType(game, ItemType::bubbles);
    ASSERT_EQ(bubbles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Puffs are named after the vanished item plus the block's offset in it: "belt/0,0,0",
        // "belt/1,0,0" and "belt/2,0,0".
        const ItemInPlay& puff = game.item("belt/" + std::to_string(i) + ",0,0");
        const Xyz centre{puff.state.box.x + puff.state.box.xd / 2, puff.state.box.y + puff.state.box.yd / 2,
                         puff.state.box.z + puff.state.box.zd / 2};
        // Blocks are 16 wide, so the centres lie at x 24, 40 and 56. Height 6 is the middle of a
        // belt 12 high.
        EXPECT_EQ(centre, (Xyz{16 + 8 + 16.0 * i, 56, 6}));
        ASSERT_TRUE(puff.state.expires);
        // The lifetime varies by a quarter either way, from 540 to 900 ms. The upper bound adds
        // the 10 ms already played, because expires is a room time and not a duration.
        EXPECT_GE(*puff.state.expires, 720 * 0.75);
        EXPECT_LE(*puff.state.expires, 10 + 720 * 1.25);
        const auto& config = std::get<BubblesConfig>(std::get<ItemConfig>(puff.config));
        EXPECT_EQ(config.was.type, BubblesWasType::disappearing);
    }
    // tibbit falls to the floor once its support is gone.
    game.run(600);
    EXPECT_EQ(tibbit.state.box.z, 0);
    // Room time is now 1010, past the latest possible expiry of 910.
    game.run(400);
    EXPECT_TRUE(itemsOfType(game, ItemType::bubbles).empty());
}

TEST(Vanishing, AJumpPressedOnLandingOnAVanishingBlockStartsFromIt) {
    TestGame game(mechanismRoom({{"block", vanishingBlock(at(1, 3), {{"on", "stand"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    placeAt(game, tibbit, {18, 50, 20});
    // Falling onto the block with jump held.
    game.run(250);
    // Guards the premise: tibbit must still be in the air when jump goes down, so that the
    // landing, the vanishing and the jump all fall together.
    ASSERT_GT(tibbit.state.box.z, 12);
    game.hold(InputAction::jump);
    double highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.run(10);
        // The peak is sampled after each frame because the jump may be over before the loop ends.
        // A jump from 12 should top out near 44, and the limit of 40 lies between that and the 32
        // of a jump from the floor.
        highest = std::max(highest, tibbit.state.box.z);
    }
    EXPECT_FALSE(game.room().items.contains("block"));
    // From the block top at 12; a jump from the floor would reach 32.
    EXPECT_GT(highest, 40);
}

TEST(Vanishing, HushPuppiesVanishInTheRoomTibbitStartsIn) {
    TestGame game(mechanismRoom({{"pup", item("hushPuppy", at(3, 3), {{"times", {{"x", 2}}}})}}));
    // No frame has been run yet, so the swap to bubbles has to happen while the game is being set
    // up.
    EXPECT_FALSE(game.room().items.contains("pup"));
    const auto& puff = std::get<BubblesConfig>(std::get<ItemConfig>(game.item("pup/1,0,0").config));
    EXPECT_EQ(puff.was.type, BubblesWasType::hushPuppy);
}

Json emitterOf(Json emits, Json extra = Json::object()) {
    Json config = {
        {"emits", std::move(emits)}, {"period", 500}, {"maximum", nullptr}, {"times", {{"x", 1}, {"y", 1}, {"z", 1}}}};
    // Entries in extra replace defaults of the same key, so a test names only what it changes,
    // such as a maximum of 2 in place of null.
    for (auto& [key, value] : extra.items()) {
        config[key] = value;
    }
    return item("emitter", at(4, 4, 2), config);
}

const Json ball = {{"type", "ball"}, {"config", Json::object()}};

// Counts only what is still in the room. Items that have gone no longer show up here, which is why
// the tests read quantityEmitted for the total ever made. Ids are returned, not pointers, so they
// can be kept across a run.
std::vector<std::string> emittedIds(TestGame& game, std::string_view emitterId) {
    std::vector<std::string> ids;
    for (const auto& owned : game.room().items) {
        if (refName(*owned, owned->state.createdByEmitter) == emitterId) {
            ids.push_back(owned->id);
        }
    }
    return ids;
}

TEST(Emitters, EmitEveryPeriodUpToTheirMaximum) {
    TestGame game(mechanismRoom({{"spout", emitterOf(ball, {{"maximum", 2}, {"delay", 100}})}}));
    // Due once the room time is past 100.
    game.run(100);
    EXPECT_TRUE(emittedIds(game, "spout").empty());
    game.run(10);
    // The id holds the emitter's id, a running number from 0 and the room time. With sub-steps of
    // 5 ms the first one past 100 is 105. The next item is due once 605 is passed, hence 610
    // below.
    ASSERT_EQ(emittedIds(game, "spout"), (std::vector<std::string>{"spout-0-105"}));
    // Centred across on the emitter's corner, standing at its height.
    const Box& first = game.item("spout-0-105").state.box;
    EXPECT_EQ(first.x + first.xd / 2, 64);
    EXPECT_EQ(first.y + first.yd / 2, 64);
    // Long enough for several more periods, so that stopping at two can only come from the
    // maximum.
    game.run(3000);
    EXPECT_EQ(emittedIds(game, "spout"), (std::vector<std::string>{"spout-0-105", "spout-1-610"}));
    EXPECT_EQ(statePart<EmitterState>(game.item("spout"))->quantityEmitted, 2);
}

TEST(Emitters, HoldBackWhileMaximumAtOnceOfTheirItemsExist) {
    TestGame game(mechanismRoom({{"spout", emitterOf(ball, {{"maximumAtOnce", 1}})}}));
    game.run(3000);
    const auto ids = emittedIds(game, "spout");
    ASSERT_EQ(ids.size(), 1u);
    // Frees the one place. The following 600 ms hold at least one full period of 500, so a second
    // item must come: one present, two made in all.
    vanish(game.room(), game.item(ids.front()));
    game.run(600);
    EXPECT_EQ(emittedIds(game, "spout").size(), 1u);
    EXPECT_EQ(statePart<EmitterState>(game.item("spout"))->quantityEmitted, 2);
}

TEST(Emitters, ABlockedSpawnPlaceUsesUpTheTurnWithoutCounting) {
    // The plug ends at the corner (64, 64) on which the ball would be centred, so the two overlap
    // by a quarter of the ball's footprint.
    TestGame game(
        mechanismRoom({{"spout", emitterOf(ball)}, {"plug", item("block", at(3, 3, 2), {{"style", "organic"}})}}));
    const auto& emitter = *statePart<EmitterState>(game.item("spout"));
    game.run(520);
    EXPECT_TRUE(emittedIds(game, "spout").empty());
    EXPECT_EQ(emitter.quantityEmitted, 0);
    // The time moves on even though nothing was made, so the next attempt waits for another whole
    // period instead of retrying at each sub-step.
    EXPECT_GT(emitter.lastEmittedAtRoomTime, 500);
}

TEST(Emitters, ATeleportersHelpTextAppearsTwoSecondsAfterArrivingOnIt) {
    TestGame game(mechanismRoom({{"tp", item("teleporter", at(4, 1), {{"toRoom", "start"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    placeAt(game, tibbit, {66, 18, 12});
    game.run(2000);
    // The test never defines "tp-help"; the emitter comes with the teleporter and takes its id
    // from it.
    EXPECT_TRUE(emittedIds(game, "tp-help").empty());
    game.run(20);
    const auto ids = emittedIds(game, "tp-help");
    ASSERT_EQ(ids.size(), 1u);
    const ItemInPlay& text = game.item(ids.front());
    const auto& config = std::get<FloatingTextConfig>(std::get<ItemConfig>(text.config));
    EXPECT_EQ(config.textLines, (std::vector<std::string>{"Press jump", "to teleport"}));
    EXPECT_EQ(*text.state.expires, config.appearanceRoomTime + 3000);

    // Stepping off and on again starts the wait afresh.
    placeAt(game, tibbit, {18, 18, 0});
    game.run(100);
    EXPECT_FALSE(statePart<EmitterState>(game.item("tp-help"))->playerInsideAtRoomTime);
    placeAt(game, tibbit, {66, 18, 12});
    // The second arrival is at about 2120, so its text shows from about 4120. The first text, gone
    // 3000 ms after it appeared, has expired by about 5020, and this run ends at 5620 with only
    // the second left.
    game.run(3500);
    EXPECT_EQ(emittedIds(game, "tp-help").size(), 1u) << "the first text has expired, the second is showing";
}

TEST(Emitters, ADefinitionThatMakesNoItemFails) {
    GameStartOptions options;
    // A scroll that has been read already is not created again, which leaves the emitter with a
    // definition that yields nothing.
    options.progress.scrollsRead.insert("seen");
    const Json scroll = {{"type", "pickup"}, {"config", {{"gives", "scroll"}, {"source", "manual"}, {"page", "seen"}}}};
    TestGame game(mechanismRoom({{"spout", emitterOf(scroll, {{"delay", 1}})}}), options);
    ItemInPlay& emitter = game.item("spout");
    // Past the delay of 1, so the emitter is due. The behaviour is then called directly, without
    // running frames, so that its exception arrives here.
    game.room().roomTime = 10;
    try {
        emitterBehaviour({emitter, game.room(), game.api().simulation(), 5});
        // Without this the test would pass having checked nothing if the call returned normally.
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "emitter failed to create a new item");
    }
}

} // namespace
} // namespace tw::test
