// Lamps, their light beams and the mirrors that turn them.
#include "engine/mechanics/light_beams.h"
#include "mechanics_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {
namespace {

// Builds small rooms around a lamp or a mirror and compares the light beam items and mirror state
// with worked-out boxes and directions. beamsOf follows the chain from the lamp's firstBeam
// through each beam's next and copies what it finds into BeamSeen, so a result taken before a
// change can still be compared after it. Tests that move a mirror or write to lamp or mirror state
// run the game for 10 ms before they read the chain again, because the beams are traced by the
// running game and not by the write itself.
struct BeamSeen {
    std::string id;
    Box box;
    BeamEnd end;
    Xyz direction;
};

/// The lamp's chain, in order.
std::vector<BeamSeen> beamsOf(TestGame& game, std::string_view lampId) {
    std::vector<BeamSeen> beams;
    const ItemInPlay& lamp = game.item(lampId);
    const RoomItems& items = *lamp.membership.owner();
    // Null when the lamp has no beam, as after it is switched off; the loop is then skipped and
    // the result is empty.
    const ItemInPlay* beamOrNull = items.resolve(statePart<LampState>(lamp)->firstBeam);
    while (beamOrNull) {
        const ItemInPlay& beam = *beamOrNull;
        beams.push_back({beam.id, beam.state.box, statePart<LightBeamState>(beam)->end,
                         std::get<LightBeamConfig>(beam.config).direction});
        beamOrNull = items.resolve(statePart<LightBeamState>(beam)->next);
    }
    return beams;
}

Json organicBlock(Json position) {
    return item("block", std::move(position), {{"style", "organic"}});
}

TEST(LightBeams, ALampShinesUpToTheFirstSolidItemFromTheMomentTheRoomIsBuilt) {
    TestGame game(
        mechanismRoom({{"lamp", item("lamp", at(0, 4), {{"direction", "left"}})}, {"block", organicBlock(at(6, 4))}}));
    const auto beams = beamsOf(game, "lamp");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0].id, "lb");
    // The lamp's far face is at x 16 and the block's near face at 6 x 16 = 96, so the beam is 80
    // long. It is 8 wide in the middle of the lamp's row: 64 + 4 = 68.
    EXPECT_EQ(beams[0].box, (Box{16, 68, 2, 80, 8, 8}));
    EXPECT_EQ(beams[0].end, BeamEnd::terminus);
    EXPECT_EQ(beams[0].direction, (Xyz{1, 0, 0}));
    EXPECT_EQ(refName(game.item("lb"), std::get<LightBeamConfig>(game.item("lb").config).source), "lamp");
}

TEST(LightBeams, ABeamThatHitsNothingRuns128Blocks) {
    TestGame game(mechanismRoom({{"lamp", item("lamp", at(2, 6), {{"direction", "towards"}})}}));
    const auto beams = beamsOf(game, "lamp");
    ASSERT_EQ(beams.size(), 1u);
    // A box is stored by its lowest corner, so a beam shining towards -y starts 128 x 16 = 2048
    // units below the lamp's face at y 96. The 8-block floor does not cut it short.
    EXPECT_EQ(beams[0].box, (Box{36, 96 - 2048, 2, 8, 2048, 8}));
    EXPECT_EQ(beams[0].end, BeamEnd::none);
}

struct MirrorCase {
    const char* name;
    const char* orientation;
    /// Moves the mirror across the beam, in units.
    double acrossShift;
    // One entry for each beam in chain order: a single terminus means the mirror stopped the beam,
    // two entries mean it turned.
    std::vector<BeamEnd> ends;
};

class Mirrors : public testing::TestWithParam<MirrorCase> {};

TEST_P(Mirrors, TurnABeamTheyFullyCoverAndStopOneThatMeetsTheirEdge) {
    const MirrorCase& c = GetParam();
    TestGame game(mechanismRoom({{"lamp", item("lamp", at(0, 4), {{"direction", "left"}})},
                                 {"mirror", item("mirror", at(4, 4), {{"orientation", c.orientation}})},
                                 {"north", organicBlock(at(4, 7))},
                                 {"south", organicBlock(at(4, 1))}}));
    ItemInPlay& mirror = game.item("mirror");
    // The beam runs along x, so across it is y. placeAt also updates the spatial index, which a
    // bare write to the box would leave at the old position.
    placeAt(game, mirror, {mirror.state.box.x, mirror.state.box.y + c.acrossShift, 0});
    game.run(10);
    const auto beams = beamsOf(game, "lamp");
    std::vector<BeamEnd> ends;
    for (const auto& beam : beams) {
        ends.push_back(beam.end);
    }
    EXPECT_EQ(ends, c.ends);
    // Stops the test here when the chain is empty, since the next check reads the first element.
    ASSERT_FALSE(beams.empty());
    // The first leg ends at the mirror's face, x 64 = 16 + 48, whether the mirror turns the beam
    // or stops it.
    EXPECT_EQ(beams[0].box, (Box{16, 68, 2, 48, 8, 8}));
    if (beams.size() == 2) {
        // From the mirror's face to the block, centred on the mirror.
        const Box& m = mirror.state.box;
        // Unshifted, the mirror is at y 64: the away leg runs from 80 to the north block at 112,
        // the towards leg from the south block's face at 32 to 64. Shifted by 4, the away leg
        // starts at 84 and is 28 long.
        const Box expected =
            beams[1].direction.y > 0 ? Box{68, m.y + 16, 2, 8, 112 - (m.y + 16), 8} : Box{68, 32, 2, 8, m.y - 32, 8};
        EXPECT_EQ(beams[1].box, expected);
    }
}

// With shift 4 the mirror spans y 68..84, which just contains the band, and that counts as full
// cover. With shift 5 it spans 69..85 and misses the first unit, so the beam stops.
INSTANTIATE_TEST_SUITE_P(
    ByOrientation, Mirrors,
    testing::Values(MirrorCase{"awayLeftTurnsAway", "awayLeft", 0, {BeamEnd::reflectLeft, BeamEnd::terminus}},
                    MirrorCase{"awayRightTurnsTowards", "awayRight", 0, {BeamEnd::reflectRight, BeamEnd::terminus}},
                    // The band is 68..76; a mirror shifted by 5 covers 73..89 of it only.
                    MirrorCase{"edgeOnStops", "awayLeft", 5, {BeamEnd::terminus}},
                    MirrorCase{"justCoveringTurns", "awayLeft", 4, {BeamEnd::reflectLeft, BeamEnd::terminus}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LightBeams, TheChainKeepsItsItemsWhileThePathChangesAndGoesWhenTheLampIsOff) {
    TestGame game(mechanismRoom({{"lamp", item("lamp", at(0, 4), {{"direction", "left"}, {"times", {{"z", 2}}}})},
                                 {"mirror", item("mirror", at(4, 4), {{"orientation", "awayLeft"}})},
                                 {"block", organicBlock(at(4, 7))}}));
    // The mirror is one block tall: the upper beam passes over it and runs on.
    auto beams = beamsOf(game, "lamp");
    // The order is the lower beam up to the mirror, its turned leg up to the block, then the upper
    // beam.
    ASSERT_EQ(beams.size(), 3u);
    // The upper beam lies one 12-unit block above the lower one: 12 + 2 = 14.
    EXPECT_EQ(beams[2].box.z, 14);
    EXPECT_EQ(beams[2].end, BeamEnd::none);
    const std::vector<std::string> ids{beams[0].id, beams[1].id, beams[2].id};

    statePart<MirrorState>(game.item("mirror"))->orientation = Direction::awayRight;
    game.run(10);
    beams = beamsOf(game, "lamp");
    ASSERT_EQ(beams.size(), 3u);
    // Equal ids show that retracing updates the existing beam items in place instead of replacing
    // them.
    EXPECT_EQ((std::vector<std::string>{beams[0].id, beams[1].id, beams[2].id}), ids);
    EXPECT_EQ(beams[1].direction, (Xyz{0, -1, 0}));
    // The turned leg now runs towards -y, where no block stands in its way.
    EXPECT_EQ(beams[1].end, BeamEnd::none);

    statePart<LampState>(game.item("lamp"))->activated = false;
    game.run(10);
    EXPECT_TRUE(beamsOf(game, "lamp").empty());
    // An empty chain alone would not prove this: the beam items must also have left the room.
    for (const std::string& id : ids) {
        EXPECT_FALSE(game.room().items.contains(id));
    }
}

TEST(LightBeams, MirrorsInsideOneAnotherDoNotTrapTheTracing) {
    // Four mirrors a few units apart, each overlapping the face the next leg starts from: every leg after the
    // first has length zero and the turns go round and round.
    TestGame game(mechanismRoom({{"lamp", item("lamp", at(0, 4), {{"direction", "left"}})},
                                 {"a", item("mirror", at(6, 6), {{"orientation", "awayLeft"}})},
                                 {"b", item("mirror", at(6, 6), {{"orientation", "awayRight"}})},
                                 {"c", item("mirror", at(6, 6), {{"orientation", "awayLeft"}})},
                                 {"d", item("mirror", at(6, 6), {{"orientation", "awayRight"}})}}));
    placeAt(game, game.item("a"), {60, 64, 0});
    placeAt(game, game.item("b"), {58, 66, 0});
    placeAt(game, game.item("c"), {56, 64, 0});
    placeAt(game, game.item("d"), {58, 62, 0});
    game.run(10);
    const auto beams = beamsOf(game, "lamp");
    ASSERT_EQ(beams.size(), 1u);
    // c has the nearest face, at x 56 = 16 + 40, so it decides where the first leg ends.
    EXPECT_EQ(beams[0].box, (Box{16, 68, 2, 40, 8, 8}));
    // A reflecting end does not promise a next beam: here the leg after the turn has no length and
    // the chain stops at one item.
    EXPECT_EQ(beams[0].end, BeamEnd::reflectLeft);
}

TEST(Mirrors, ATouchFlipsTheMirrorOnceTheWayThePushTurnsIt) {
    TestGame game(mechanismRoom({{"mirror", item("mirror", at(1, 3), {{"orientation", "awayLeft"}})}}));
    ItemInPlay& tibbit = game.item("tibbit");
    // tibbit walks away into the mirror's towards face, left of its centre, and keeps pushing.
    placeAt(game, tibbit, {16, 30, 0});
    game.hold(InputAction::away);
    game.run(1000);
    const auto& mirror = *statePart<MirrorState>(game.item("mirror"));
    EXPECT_EQ(mirror.orientation, Direction::awayRight);
    EXPECT_EQ(mirror.flipDirection, FlipDirection::anticlockwise);
    ASSERT_TRUE(mirror.flippedAtRoomTime);
    // The flip happened early in the push, while the last-flipped time kept moving on until the
    // end, so lasting contact renews that time without turning the mirror again.
    EXPECT_LT(*mirror.flippedAtRoomTime, 500);
    EXPECT_GT(mirror.lastFlippedAtRoomTime, 990);
}

} // namespace
} // namespace tw::test
