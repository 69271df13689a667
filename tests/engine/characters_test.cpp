// The playable characters driven by held and tapped actions: walking, jumping, air control, carrying,
// firing, swopping, joining and splitting.
#include "engine/vector_math.h"
#include "engine_fixture.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw::test {
namespace {

// Describes a starting character: the item type is "player", and which character it is stands in
// the config.
Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

// A room of 10 by 10 blocks with the two characters six blocks apart, so that neither gets in the
// other's way while walking or jumping.
std::shared_ptr<const Campaign> bigRoom(Json extra = Json::object()) {
    Json items = {{"floor", floorItem(10, 10)},
                  {"tibbit", player("tibbit", at(1, 1, 0))},
                  {"wendle", player("wendle", at(7, 1, 0))}};
    for (auto& [id, value] : extra.items()) {
        // Assigned by id, so an extra item named "floor", "tibbit" or "wendle" replaces the
        // standard one.
        items[id] = value;
    }
    return campaignOf({room("start", items)});
}

// The other tests start with tibbit in control; held actions reach wendle only when the game
// starts this way.
GameStartOptions asWendle() {
    GameStartOptions options;
    options.playAsWendle = true;
    return options;
}

/// Speed over the last stretch of a long walk.
double steadySpeed(TestGame& game, ItemInPlay& walker) {
    // The first 400 ms are for getting up to speed and are left out of the measure. tibbit gains
    // 0.00015 per ms for each ms, so it needs 200 ms to reach 0.03.
    game.hold(InputAction::away);
    game.run(400);
    const double before = walker.state.box.y;
    game.run(200);
    game.release(InputAction::away);
    // Pixels per ms over the 200 ms just run: at 0.03 the walker moves 6 pixels.
    return (walker.state.box.y - before) / 200;
}

TEST(Walking, EachCharacterReachesItsGroundSpeed) {
    TestGame asTibbit(bigRoom());
    EXPECT_NEAR(steadySpeed(asTibbit, asTibbit.item("tibbit")), 0.03, 1e-9);
    TestGame wendle(bigRoom(), asWendle());
    EXPECT_NEAR(steadySpeed(wendle, wendle.item("wendle")), 0.05, 1e-9);
}

TEST(Walking, AcceleratesAt000015PerMsSquared) {
    TestGame game(bigRoom());
    ItemInPlay& tibbit = game.item("tibbit");
    game.hold(InputAction::away);
    game.run(100);
    // Comparing two readings leaves out whatever delay there was before the walk began. Both fall
    // before the top speed: even with no delay, 150 ms give 0.0225, still under 0.03, so the gain
    // over the last 50 ms is the full 0.0075.
    const double before = length(tibbit.state.vels.get(VelocityKind::walking));
    game.run(50);
    EXPECT_NEAR(length(tibbit.state.vels.get(VelocityKind::walking)) - before, 0.00015 * 50, 1e-9);
}

TEST(Walking, ATapInTheFacedDirectionMovesOnePixelAndAnotherDirectionOnlyTurns) {
    TestGame game(bigRoom());
    ItemInPlay& tibbit = game.item("tibbit");
    // A lone direction counts once it has been alone for the input's short diagonal grace.
    game.run(100);
    const Box start = tibbit.state.box;
    game.hold(InputAction::towards);
    game.run(60);
    game.release(InputAction::towards);
    // Time for the step to finish after the release, so that exactly one pixel is measured and not
    // a part of it.
    game.run(100);
    EXPECT_EQ(tibbit.state.box.y, start.y - 1);
    EXPECT_EQ(tibbit.state.box.x, start.x);

    const Box beforeTurn = tibbit.state.box;
    game.hold(InputAction::left);
    game.run(60);
    game.release(InputAction::left);
    game.run(100);
    // The whole box is compared: a tap that turns the character must not shift it at all.
    EXPECT_EQ(tibbit.state.box, beforeTurn);
    // Left is the direction of growing x.
    EXPECT_EQ(playableFields(tibbit)->facing, (Xyz{1, 0, 0}));
}

// Presses jump for 20 ms only, so that the landing does not start another jump, then samples 2
// seconds in steps of 10 ms. The peak is counted from z 0, so the jumper must start on the room's
// floor, and the sampled value can lie slightly under the true top.
double jumpPeak(TestGame& game, ItemInPlay& jumper) {
    game.hold(InputAction::jump);
    game.run(20);
    game.release(InputAction::jump);
    double peak = 0;
    for (int frame = 0; frame < 200; ++frame) {
        game.run(10);
        peak = std::max(peak, jumper.state.box.z);
    }
    return peak;
}

TEST(Jumping, JumpHeightsPerCharacter) {
    TestGame tibbit(bigRoom());
    const double tibbitPeak = jumpPeak(tibbit, tibbit.item("tibbit"));
    // Blocks are 12 high, so tibbit clears two of them (24) but not three (36). Below, wendle
    // clears one but not two.
    EXPECT_GT(tibbitPeak, 30);
    EXPECT_LT(tibbitPeak, 32.3);
    EXPECT_EQ(tibbit.item("tibbit").state.box.z, 0);
    EXPECT_FALSE(playableFields(tibbit.item("tibbit"))->jumped);

    TestGame wendle(bigRoom(), asWendle());
    const double wendlePeak = jumpPeak(wendle, wendle.item("wendle"));
    EXPECT_GT(wendlePeak, 13);
    EXPECT_LT(wendlePeak, 14.8);
}

TEST(Jumping, ASpringLaunchesHigherAndHoldingJumpBouncesAgain) {
    TestGame game(bigRoom({{"spring", item("spring", at(1, 1, 0))}}));
    ItemInPlay& tibbit = game.item("tibbit");
    // Puts tibbit on top of the spring, which is in the same cell.
    tibbit.state.box.z = 12;
    // Writing to the box directly does not tell the spatial index, so it is updated by hand;
    // otherwise lookups would go on finding tibbit at its old place.
    game.room().spatialIndex.updateItemSpatialIndex(tibbit);
    game.run(50);
    // Without a recorded standing on the spring, the rest would measure an ordinary jump, so the
    // test stops here.
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "spring");
    game.hold(InputAction::jump);
    double peak = 0;
    int launches = 0;
    double previousZ = tibbit.state.box.z;
    bool rising = false;
    for (int frame = 0; frame < 600; ++frame) {
        game.run(10);
        const double z = tibbit.state.box.z;
        // Counts the changes from not rising to rising: heights of 12, 14, 18, 15, 12, 14 make two
        // launches, however many frames each rise takes.
        if (z > previousZ && !rising) {
            ++launches;
        }
        rising = z > previousZ;
        previousZ = z;
        // Measured from the top of the spring, so that it compares with a jump from the floor.
        peak = std::max(peak, z - 12);
    }
    EXPECT_GT(peak, 42);
    EXPECT_LT(peak, 47.2);
    EXPECT_GE(launches, 2);
}

TEST(AirControl, WendleKeepsItsTakeOffMomentumWhileTibbitSteers) {
    TestGame wendle(bigRoom(), asWendle());
    ItemInPlay& w = wendle.item("wendle");
    wendle.hold(InputAction::away);
    // wendle walks long enough to have speed when it leaves the ground.
    wendle.run(300);
    wendle.hold(InputAction::jump);
    wendle.run(20);
    wendle.release(InputAction::jump);
    wendle.release(InputAction::away);
    // From here the keys say left and no longer away, while wendle is in the air: only the
    // momentum from the take-off can still move it along y.
    wendle.hold(InputAction::left);
    const double x = w.state.box.x;
    const double y = w.state.box.y;
    wendle.run(150);
    // Exact equality: the held direction must have no effect at all in the air.
    EXPECT_EQ(w.state.box.x, x);
    EXPECT_GT(w.state.box.y, y + 4);

    TestGame tibbit(bigRoom());
    ItemInPlay& t = tibbit.item("tibbit");
    tibbit.hold(InputAction::jump);
    tibbit.run(20);
    tibbit.release(InputAction::jump);
    const double tx = t.state.box.x;
    tibbit.hold(InputAction::left);
    tibbit.run(300);
    // tibbit jumped from a standstill, so sideways movement can only come from steering. Its air
    // speed of 0.025 would give 7.5 pixels in 300 ms; 3 leaves room for gaining speed.
    EXPECT_GT(t.state.box.x, tx + 3);
}

TEST(AirControl, WendleWalkingOffAnEdgeDropsStraightDown) {
    Json ledge = floorItem(2, 2, at(0, 0, 2));
    TestGame game(
        campaignOf(
            {room("start", {{"floor", floorItem(6, 6)}, {"ledge", ledge}, {"wendle", player("wendle", at(0, 0, 2))}})}),
        asWendle());
    ItemInPlay& wendle = game.item("wendle");
    game.hold(InputAction::away);
    // Walks until wendle has just begun to drop from the ledge at z 24 (two blocks of 12). The
    // limit of 300 frames ends the loop if it never reaches the edge.
    for (int frame = 0; frame < 300 && wendle.state.box.z > 23.9; ++frame) {
        game.run(10);
    }
    game.release(InputAction::away);
    const double y = wendle.state.box.y;
    game.run(600);
    EXPECT_EQ(wendle.state.box.z, 0);
    // Within one pixel of where it left the ledge, although it was walking at that moment.
    EXPECT_NEAR(wendle.state.box.y, y, 1);
}

TEST(Carrying, WendlePicksUpWhatItStandsOnAndPutsItDownAgain) {
    TestGame game(bigRoom({{"cube", item("portableBlock", at(7, 3, 0), {{"style", "cube"}})}}), asWendle());
    ItemInPlay& wendle = game.item("wendle");
    // Given directly, as the room has no bag to collect.
    wendleState(wendle)->hasBag = true;
    // The cube's cell begins at x 112 (7 * 16) and y 48 (3 * 16), so this box lies within it,
    // resting on the top at z 12.
    wendle.state.box = Box{114, 50, 12, 12, 12, 12};
    game.room().spatialIndex.updateItemSpatialIndex(wendle);
    game.run(50);
    ASSERT_EQ(refName(wendle, wendle.state.free->standingOn), "cube");
    EXPECT_EQ(game.item("cube").state.free->wouldPickUpNext, true);

    game.tap(InputAction::carry);
    // Once the cube is gone nothing holds wendle up, so it needs time to fall to the floor.
    game.run(400);
    EXPECT_FALSE(game.room().items.contains("cube"));
    ASSERT_TRUE(wendleState(wendle)->carrying);
    EXPECT_EQ(wendle.state.box.z, 0);

    game.tap(InputAction::carry);
    game.run(50);
    ASSERT_TRUE(game.room().items.contains("cube"));
    EXPECT_FALSE(wendleState(wendle)->carrying);
    // The cube comes back underneath, which raises wendle by the cube's height of 12.
    EXPECT_EQ(wendle.state.box.z, 12);
    EXPECT_EQ(refName(wendle, wendle.state.free->standingOn), "cube");
}

TEST(Carrying, PutDownIsRefusedUnderAFixedItem) {
    TestGame game(bigRoom({{"cube", item("portableBlock", at(7, 3, 0), {{"style", "cube"}})},
                           {"roof", item("block", at(7, 1, 1), {{"style", "artificial"}})}}),
                  asWendle());
    ItemInPlay& wendle = game.item("wendle");
    wendleState(wendle)->hasBag = true;
    // Moves the cube straight from the room into wendle's hands, so the test does not depend on
    // picking up. The cube must be in the room, as the result is dereferenced without a test.
    wendleState(wendle)->carrying = CarriedItem(std::move(*takeItemFromRoom(game.room(), game.item("cube"))));
    // The roof begins at z 12, right on wendle's head, so there is no space to rise by the height
    // of a cube.
    const Box before = wendle.state.box;
    game.tap(InputAction::carry);
    game.run(50);
    EXPECT_TRUE(wendleState(wendle)->carrying);
    EXPECT_EQ(wendle.state.box, before);
}

TEST(Firing, TheHooterFiresADoughnutFromOneBlockAhead) {
    TestGame game(bigRoom());
    ItemInPlay& tibbit = game.item("tibbit");
    tibbitState(tibbit)->hasHooter = true;
    tibbitState(tibbit)->doughnuts = 2;
    game.tap(InputAction::fire);
    const auto found = std::find_if(game.room().items.begin(), game.room().items.end(),
                                    [](const auto& item) { return item->type == ItemType::firedDoughnut; });
    ASSERT_NE(found, game.room().items.end());
    ItemInPlay& doughnut = **found;
    // "firedDoughnut/", the character's id, "/" and the room time it was fired at: nothing after it.
    const std::string prefix = "firedDoughnut/tibbit/";
    // rfind with position 0 only looks at the start of the text, so this means "begins with the
    // prefix".
    ASSERT_EQ(doughnut.id.rfind(prefix, 0), 0u) << doughnut.id;
    const std::string roomTime = doughnut.id.substr(prefix.size());
    EXPECT_EQ(roomTime.find_first_not_of("0123456789.-e"), std::string::npos) << doughnut.id;
    EXPECT_LE(std::stod(roomTime), game.room().roomTime) << doughnut.id;
    EXPECT_EQ(tibbitState(tibbit)->doughnuts, 1);
    // Characters start facing towards, the direction of falling y, so the shot flies along -y.
    EXPECT_EQ(doughnut.state.vels.get(VelocityKind::fired), (Xyz{0, -0.05, 0}));

    tibbitState(tibbit)->doughnuts = infiniteCount;
    game.run(600);
    game.tap(InputAction::fire);
    // Spending a doughnut must not count down from the infinite value.
    EXPECT_EQ(tibbitState(tibbit)->doughnuts, infiniteCount);
}

TEST(Firing, NoDoughnutsNoShot) {
    TestGame game(bigRoom());
    // With the hooter in hand, the lack of doughnuts is what stops the shot.
    tibbitState(game.item("tibbit"))->hasHooter = true;
    const std::size_t items = game.room().items.size();
    game.tap(InputAction::fire);
    EXPECT_EQ(game.room().items.size(), items);
}

TEST(Swop, ControlPassesToTheOtherCharacterAndEverySwopSaves) {
    TestGame game(bigRoom());
    game.tap(InputAction::swop);
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::wendle);
    EXPECT_EQ(game.events.saves, 1);
    // Naming the controlled character when no join is possible changes nothing but still saves.
    game.tap(InputAction::swopWendle);
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::wendle);
    EXPECT_EQ(game.events.saves, 2);
}

TEST(Swop, TibbitIdleOnWendleJoinsAndSplittingGivesControlToTheOther) {
    TestGame game(bigRoom());
    ItemInPlay& tibbit = game.item("tibbit");
    // wendle starts at x 113, y 17 and is 12 high, so this box overlaps it from above and rests on
    // its head.
    tibbit.state.box = Box{115, 18, 12, 12, 12, 12};
    game.room().spatialIndex.updateItemSpatialIndex(tibbit);
    game.run(100);
    ASSERT_EQ(refName(tibbit, tibbit.state.free->standingOn), "wendle");

    game.tap(InputAction::swop);
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::tibbitWendle);
    EXPECT_EQ(game.state().previousPlayable, CharacterName::tibbit);
    const Box joined = game.item("tibbitWendle").state.box;
    EXPECT_EQ(joined.z, 0);
    // The joined box is as wide as one character and as tall as both: 12 + 12 = 24.
    EXPECT_EQ(joined.size(), (Xyz{12, 12, 24}));
    EXPECT_FALSE(game.room().items.contains("tibbit"));
    // While joined, the halves have no item or room of their own, so tibbit's room is empty.
    EXPECT_FALSE(game.state().roomOf(CharacterName::tibbit));

    game.run(100);
    game.tap(InputAction::swop);
    // tibbit had control before the join, so the split hands it to wendle.
    EXPECT_EQ(game.state().currentCharacterName, CharacterName::wendle);
    EXPECT_EQ(game.item("tibbit").state.box.z, 12);
    EXPECT_EQ(refName(game.item("tibbit"), game.item("tibbit").state.free->standingOn), "wendle");
    EXPECT_EQ(game.state().roomOf(CharacterName::tibbit), game.state().roomOf(CharacterName::wendle));
}

} // namespace
} // namespace tw::test
