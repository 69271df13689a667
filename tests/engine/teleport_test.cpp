// Teleporting as a player does it: jump on a teleporter, fade out, arrive where the teleporter says (or stay
// when it does not say), fade in.
#include "engine/teleporting.h"
#include "engine_fixture.h"
#include "support/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::test {
namespace {

// Drives the engine directly through TestGame, with no binary involved, on a campaign of two small
// rooms, "pad" and "dest". The helpers build items as JSON, and pads puts tibbit on top of a
// teleporter whose config each test chooses. A test then presses jump, runs the game for a number
// of milliseconds, and reads the room, tibbit's box and the teleporting phase. The run lengths
// matter, since they are picked to land before, inside or after a fade. The expected positions
// follow from tiles of 16 units with tibbit one unit in: tile 1 gives 17, tile 3 gives 49.
Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

/// The warnings given while it lives, instead of the console's.
struct WarningCapture {
    WarningCapture() {
        // The sink keeps this object's address, which is why copying is deleted below. Messages
        // arrive as views and are stored as strings, so they can be compared after the call that
        // gave them has ended.
        previous = log::setWarningSink([this](std::string_view message) { lines.emplace_back(message); });
    }
    // Putting the earlier sink back here also covers a test that leaves early through a failed
    // ASSERT.
    ~WarningCapture() { log::setWarningSink(std::move(previous)); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<std::string> lines;
    log::WarningSink previous;
};

Json teleporter(Json position, Json config) {
    return item("teleporter", std::move(position), std::move(config));
}

/// tibbit stands on teleporter "t" in room "pad" (one unit in from its corner on x and y).
std::shared_ptr<const Campaign> pads(Json teleporterConfig, Json destinationItems) {
    // The teleporter is on the ground and tibbit one level above it on the same tile, so play
    // starts with tibbit at 17, 17, 12, already standing on "t".
    Json pad = room("pad", {{"floor", floorItem(6, 6)},
                            {"t", teleporter(at(1, 1), std::move(teleporterConfig))},
                            {"tibbit", player("tibbit", at(1, 1, 1))}});
    // Each destination gets its floor here, so a test lists only the items it cares about, and an
    // empty object is enough for a bare room.
    destinationItems["floor"] = floorItem(6, 6);
    return campaignOf({pad, room("dest", std::move(destinationItems))});
}

// Null means that no teleport is under way. The pointer leads into the live item, so the tests ask
// again after each run instead of keeping it.
const Teleporting* teleportingOf(TestGame& game) {
    const auto& teleporting = playableFields(game.item("tibbit"))->teleporting;
    return teleporting ? &*teleporting : nullptr;
}

TEST(Teleport, FadesOutForItsPhaseThenArrivesOnTheOtherTeleporterAndFadesIn) {
    TestGame game(pads({{"toRoom", "dest"}}, {{"t2", teleporter(at(3, 3), {{"toRoom", "pad"}})}}));
    game.run(20);
    // Drops what was recorded while the game started, so that the count of two further down covers
    // the teleport alone.
    game.events.actions.clear();
    game.hold(InputAction::jump);
    game.run(20);
    ASSERT_NE(teleportingOf(game), nullptr);
    EXPECT_EQ(teleportingOf(game)->phase, TeleportPhase::out);
    EXPECT_EQ(teleportingOf(game)->otherRoom, "dest");
    // Still on top of the teleporter: the jump key started the fade and did not lift tibbit off.
    EXPECT_EQ(game.item("tibbit").state.box.z, 12);
    // About 620 ms after the key went down the fade out is still running. The 150 ms that follow
    // carry it past the end, so the room changes somewhere between 620 and 770 ms.
    game.run(600);
    EXPECT_EQ(game.room().id, "pad");

    game.run(150);
    ASSERT_EQ(game.room().id, "dest");
    EXPECT_EQ(game.item("tibbit").state.box.position(), (Xyz{49, 49, 12}));
    ASSERT_NE(teleportingOf(game), nullptr);
    EXPECT_EQ(teleportingOf(game)->phase, TeleportPhase::in);
    // The game has run for 790 ms by now, so a value under 20 shows that the fade in is timed from
    // the arrival in the new room.
    EXPECT_LT(teleportingOf(game)->startRoomTime, 20);
    EXPECT_EQ(game.events.actions.size(), 2u);
    EXPECT_EQ(game.events.actions[1].payload, (Json{{"characterName", "tibbit"}, {"roomId", "dest"}}));
    EXPECT_EQ(game.events.saves, 1);

    // The teleporter tibbit landed on leads back to "pad", so a jump still held could start the
    // return trip.
    game.release(InputAction::jump);
    game.run(750);
    EXPECT_EQ(teleportingOf(game), nullptr);
    EXPECT_EQ(game.room().id, "dest");
}

TEST(Teleport, SteppingOffDuringTheFadeOutCancelsIt) {
    TestGame game(pads({{"toRoom", "dest"}}, {{"t2", teleporter(at(3, 3), {{"toRoom", "pad"}})}}));
    game.tap(InputAction::jump);
    ASSERT_NE(teleportingOf(game), nullptr);
    // Moves tibbit from x 17 to 60, clear of the teleporter on tile 1, without any walking input.
    game.item("tibbit").state.box.x = 60;
    // Longer than the 770 ms within which the uncancelled teleport above arrives, so a fade that
    // went on would show as a change of room.
    game.run(1000);
    EXPECT_EQ(teleportingOf(game), nullptr);
    EXPECT_EQ(game.room().id, "pad");
}

TEST(Teleport, ArrivesWhereTheTeleporterSaysOrStaysWhenItCannotTell) {
    struct Case {
        std::string name;
        Json config;
        Json destinationItems;
        std::string roomAfter;
        Xyz positionAfter;
        /// What the console is told when the traveller stays; nothing when it arrives.
        std::vector<std::string> warnings;
    };
    const Json two = {{"t2", teleporter(at(3, 3), {{"toRoom", "pad"}})},
                      {"t3", teleporter(at(4, 4), {{"toRoom", "pad"}})}};
    const std::vector<Case> cases{
        {"toPosition before everything",
         {{"toRoom", "dest"}, {"toPosition", at(2, 2)}, {"toItemId", "b"}},
         two,
         "dest",
         {33, 33, 0}},
        {"on the item named",
         {{"toRoom", "dest"}, {"toItemId", "b"}},
         {{"b", item("block", at(4, 1), {{"style", "artificial"}})}},
         "dest",
         {65, 17, 12}},
        {"kept within a narrow item",
         {{"toRoom", "dest"}, {"toItemId", "tower"}},
         {{"tower", item("block", at(4, 1), {{"style", "tower"}})}},
         "dest",
         {66, 18, 12}},
        {"within the same room", {{"toRoom", "pad"}, {"toPosition", at(4, 4)}}, Json::object(), "pad", {65, 65, 0}},
        {"two teleporters and no target",
         {{"toRoom", "dest"}},
         two,
         "pad",
         {17, 17, 12},
         {"no `config.toPosition` or `config.toItemId` given and multiple teleporters in destination room dest"}},
        {"no teleporter",
         {{"toRoom", "dest"}},
         Json::object(),
         "pad",
         {17, 17, 12},
         {"no teleporters in destination room dest"}},
        {"named item missing",
         {{"toRoom", "dest"}, {"toItemId", "nothing"}},
         Json::object(),
         "pad",
         {17, 17, 12},
         {"no item with id nothing in destination room dest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game, so it catches warnings from the game's construction too and
        // outlives the game.
        WarningCapture warnings;
        TestGame game(pads(c.config, c.destinationItems));
        // Only the start needs the jump: held on, it would jump off wherever the traveller lands.
        game.tap(InputAction::jump);
        // Has to end inside the fade in: long enough for the fade out to finish, too short for the
        // fade in to finish as well, because the phase is checked below.
        game.run(740);
        EXPECT_EQ(game.room().id, c.roomAfter);
        EXPECT_EQ(game.item("tibbit").state.box.position(), c.positionAfter);
        // The store hears of the change and the game saves even when the traveller stayed behind.
        EXPECT_EQ(game.events.saves, 1);
        ASSERT_NE(teleportingOf(game), nullptr);
        EXPECT_EQ(teleportingOf(game)->phase, TeleportPhase::in);
        EXPECT_EQ(warnings.lines, c.warnings);
    }
}

TEST(Teleport, OneWaitingForALiberatedPlanetIsAnOrdinaryBlockUntilThen) {
    const Json config = {{"toRoom", "dest"}, {"activatedOnStoreValue", "planetsLiberated.safari"}};
    const Json destination = {{"t2", teleporter(at(3, 3), {{"toRoom", "pad"}})}};
    TestGame idle(pads(config, destination));
    idle.hold(InputAction::jump);
    idle.run(200);
    EXPECT_EQ(teleportingOf(idle), nullptr);
    // tibbit started at z 12, so being above 20 means the key made it jump as it would from any
    // block.
    EXPECT_GT(idle.item("tibbit").state.box.z, 20);
    idle.run(1000);
    EXPECT_EQ(idle.room().id, "pad");

    GameStartOptions liberated;
    // The same value that the config's "planetsLiberated.safari" names, set before the game
    // starts.
    liberated.progress.planetsLiberated[static_cast<std::size_t>(Planet::safari)] = true;
    TestGame working(pads(config, destination), liberated);
    working.hold(InputAction::jump);
    // Enough for the fade out, but far too short for a trip back through the other teleporter,
    // even though jump stays held.
    working.run(800);
    EXPECT_EQ(working.room().id, "dest");
}

} // namespace
} // namespace tw::test
