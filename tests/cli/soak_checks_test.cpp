// What the soak catches in the rooms in play: boxes that are not finite, items beyond their room, standing records
// that one side forgot, and rooms that differ between two runs.
#include "cli/soak_checks.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_state.h"
#include "world_state/standing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::cli {
namespace {

// One room in which a crate rests on a floor and both sides record it, so the checks pass until a
// test damages one thing. The floor and crate pointers refer to items the room holds, so they are
// only good while those items stay in it.
struct Fixture {
    Fixture() {
        room = std::make_shared<RoomState>();
        room->id = "r";
        floor = &put("floor", ItemType::block, {0, 0, 0, 64, 64, 12});
        // The crate starts at z 12, which is the floor's top (0 + 12), so the two touch without
        // overlapping.
        crate = &put("crate", ItemType::portableBlock, {0, 0, 12, 16, 16, 12});
        startStanding(*crate, *floor);
        gameState.roomOf(CharacterName::tibbit) = room;
    }

    ItemInPlay& put(const std::string& id, ItemType type, const Box& box) {
        room->items.put(newItemInPlay(id, type, box));
        return *room->items.find(id);
    }

    // Turns the exception into its text, with an empty string for a room that passes. The same
    // bounds object goes into each call of one fixture, so a test can check the room while it is
    // sound and again after the damage.
    std::string problem() {
        try {
            checkRoomsInPlay(gameState, bounds);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    std::shared_ptr<RoomState> room;
    GameState gameState;
    RoomBounds bounds;
    ItemInPlay* floor = nullptr;
    ItemInPlay* crate = nullptr;
};

TEST(SoakChecks, SoundRoomsPassAndEachBrokenInvariantIsNamed) {
    Fixture sound;
    EXPECT_EQ(sound.problem(), "");

    Fixture notFinite;
    notFinite.problem();
    notFinite.crate->state.box.z = std::nan("");
    EXPECT_NE(notFinite.problem().find("room r: item crate has a box that is not finite"), std::string::npos);

    Fixture fallen;
    fallen.problem();
    // Still a finite number, so this has to be caught by the bounds and not by the finiteness
    // check.
    fallen.crate->state.box.z = -1000;
    EXPECT_NE(fallen.problem().find("room r: item crate at"), std::string::npos);
    EXPECT_NE(fallen.problem().find("left the room's bounds"), std::string::npos);

    Fixture forgotten;
    // Erases the floor's half of the record only. The crate still points at the floor, so the
    // message starts from the crate.
    forgotten.floor->state.stoodOnBy.erase(*forgotten.crate);
    EXPECT_EQ(forgotten.problem(), "item crate stands on floor, which does not list it");

    Fixture stale;
    // The reverse case: the crate forgets, and the floor's list is what remains.
    stale.crate->state.free->standingOn.reset();
    EXPECT_EQ(stale.problem(), "item floor lists crate standing on it, which does not");
}

TEST(SoakChecks, DigestTellsRoomsApartByTheirBoxes) {
    Fixture a;
    Fixture b;
    FrameDigest first;
    FrameDigest second;
    first.add(a.gameState);
    second.add(b.gameState);
    // The fixtures are separate objects with equal content, so equal digests also show that
    // nothing tied to one object, such as its address, enters the value.
    EXPECT_EQ(first.value(), second.value());
    // The crate's x was 0, so the sum is 1e-9 and is not lost to rounding: a digest that rounded
    // boxes to pixels would miss it.
    b.crate->state.box.x += 1e-9;
    FrameDigest moved;
    moved.add(b.gameState);
    EXPECT_NE(first.value(), moved.value());
}

} // namespace
} // namespace tw::cli
