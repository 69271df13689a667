// Entering a room: door parts, walls, floors under doorways, portals, corner shadows, tunes, settling, and adding
// and removing items afterwards.
#include "room_fixture.h"
#include "support/error_chain.h"
#include "world_state/create_item_in_room.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace fixture;

// Keeps the definition beside the room entered from it. enterRoom receives a pointer to the
// definition, so the two are held together for as long as a test uses the room.
struct Entered {
    RoomDefinition definition;
    std::shared_ptr<RoomState> room;

    // Throws with the missing id, so a test fails with a readable message instead of following a
    // null pointer.
    const ItemInPlay& at(const std::string& id) const {
        const ItemInPlay* found = room->items.find(id);
        if (!found) {
            throw std::runtime_error("no item " + id);
        }
        return *found;
    }
};

// The object is created on the heap before the definition's address is taken, so that address
// stays the same when the result is handed to the caller. A room already set in the inputs is
// overwritten.
std::unique_ptr<Entered> enter(const Json& roomJson, RoomEntryInputs inputs = {}) {
    auto entered = std::make_unique<Entered>();
    entered->definition = parseRoomDefinition(roomJson);
    inputs.room = &entered->definition;
    entered->room = enterRoom(inputs);
    return entered;
}

// The extent of a box along y, given as its two edges, so that neighbouring parts can be compared
// by the edge they share.
struct Span {
    double from, to;
    friend bool operator==(const Span&, const Span&) = default;
};
// GoogleTest uses this to print a mismatch as numbers such as -24..0 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << s.from << ".." << s.to;
}
Span spanY(const ItemInPlay& item) {
    return {item.state.box.y, item.state.box.y + item.state.box.yd};
}

// A block is 16 units wide, so the door at x 3 begins at 48 and the floor of 8 by 8 is 128 units
// each way. The frames stand outside the floor, from y -24 to its edge at 0.
TEST(DoorParts, TowardsDoorOnTheFloorEdgeGrowsTheFloor) {
    const auto e = enter(room("r", {{"f", floor(8, 8)}, {"d", door("towards", at(3, 0))}}));
    EXPECT_EQ(spanY(e->at("d/frameFar")), (Span{-24, 0}));
    EXPECT_EQ(spanY(e->at("d/frameNear")), (Span{-24, 0}));
    EXPECT_EQ(e->at("d/frameNear").state.box.x, 48);
    EXPECT_EQ(e->at("d/frameFar").state.box.x, 72);
    EXPECT_EQ(spanY(e->at("d/portal")), (Span{-24, -8}));
    EXPECT_EQ(e->at("d/portal").state.box.x, 57);
    const auto& floorItem = e->at("f");
    // The floor grows 8 units into the doorway and ends at -8, exactly where the portal's box
    // begins. There is no gap to fall through between the two, and the far edge at 128 doesn't
    // move.
    EXPECT_EQ(spanY(floorItem), (Span{-8, 128}));
    EXPECT_EQ(floorItem.state.box.z, -36);
    const auto& grown = std::get<FloorInPlayConfig>(floorItem.config);
    EXPECT_EQ(grown.doorExpandedSides, std::vector<Xyz>{directionVector(Direction::towards)});
    // The box before growing is kept apart from the grown one, for code that needs the floor's
    // real outline. It starts at z -36 and is 36 high, which puts the walking surface at z 0.
    EXPECT_EQ(grown.naturalFootprint, (Box{0, 0, -36, 128, 128, 36}));
    const auto& frame = std::get<DoorFrameConfig>(e->at("d/frameNear").config);
    EXPECT_TRUE(frame.onFloorEdge);
    EXPECT_EQ(frame.direction, directionVector(Direction::towards));
    const auto& portal = std::get<PortalConfig>(e->at("d/portal").config);
    // Added to the portal's y of -24 this gives -4, four units outside the natural edge. The away
    // door below mirrors it: 136 - 4 = 132, four units beyond 128.
    EXPECT_EQ(portal.relativePoint, (Xyz{0, 20, 0}));
    EXPECT_EQ(portal.toRoom, "elsewhere");
    // The door itself doesn't become an item; its parts carry its id as a prefix. It stands at z
    // 0, so it gets no legs either.
    EXPECT_FALSE(e->room->items.contains("d"));
    EXPECT_FALSE(e->room->items.contains("d/legs"));
    // Each part has its own id, and jsonItemId leads from the portal back to the door in the
    // definition.
    EXPECT_EQ(*e->at("d/portal").jsonItemId, "d");
}

TEST(DoorParts, AwayDoorPortalAndStopMarker) {
    const auto e = enter(room("r", {{"f", floor(8, 8)}, {"d", door("away", at(3, 8))}}));
    EXPECT_EQ(spanY(e->at("d/frameFar")), (Span{128, 152}));
    EXPECT_EQ(spanY(e->at("d/portal")), (Span{136, 152}));
    // The marker fills the 8 units between the natural floor edge at 128 and the portal at 136,
    // the same strip by which the floor grows.
    EXPECT_EQ(spanY(e->at("d/stopAutowalk")), (Span{128, 136}));
    EXPECT_EQ(e->at("d/stopAutowalk").state.box.x, 60);
    EXPECT_EQ(std::get<PortalConfig>(e->at("d/portal").config).relativePoint, (Xyz{0, -4, 0}));
    EXPECT_EQ(spanY(e->at("f")), (Span{0, 136}));
    // The frame top covers z 24 to 48 and this blocker starts at 48, so nothing can pass over the
    // doorway. It is 32 wide, the full width of the door, while the frame top spans just the
    // opening between the two posts.
    EXPECT_EQ(e->at("d/blockerAbove").state.box, (Box{48, 128, 48, 32, 24, 9999}));
    EXPECT_EQ(e->at("d/frameTop").state.box, (Box{56, 128, 24, 16, 24, 24}));
}

TEST(DoorParts, RaisedDoorGetsLegs) {
    const auto e = enter(room("r", {{"f", floor(8, 8)}, {"d", door("left", at(8, 3, 2))}}));
    const auto& legs = e->at("d/legs");
    // A block is 12 units high, so a door at z 2 needs legs of 24. They have the footprint of the
    // doorway, 24 deep and 32 wide.
    EXPECT_EQ(legs.state.box, (Box{128, 48, 0, 24, 32, 24}));
    EXPECT_EQ(std::get<DoorLegsConfig>(legs.config).height, 2);
    // The shadow is moved up by the height of the legs, to their top, where the doorway's own
    // ground is.
    EXPECT_EQ(legs.presentation->shadowOffset, (Xyz{0, 0, 24}));
    // The floor at z = 0 still grows under the raised doorway on its edge.
    EXPECT_EQ(e->at("f").state.box.xd, 136);
}

TEST(DoorParts, NeighbouringFloorStopsTheGrowth) {
    // Floor f ends at y 64 and g begins there, so the strip that f would grow into is already
    // covered. Growing it anyway would make the two floors overlap.
    const auto e = enter(room("r", {{"f", floor(8, 4)}, {"g", floor(8, 4, at(0, 4))}, {"d", door("away", at(3, 4))}}));
    EXPECT_EQ(spanY(e->at("f")), (Span{0, 64}));
}

TEST(DoorParts, NothingCanStandOnFramesPortalsOrWalls) {
    const auto e = enter(room("r", {{"f", floor(8, 8)}, {"d", door("away", at(3, 8))}, {"b", item("ball", at(1, 1))}}));
    auto& ball = *e->room->items.find("b");
    auto& frame = *e->room->items.find("d/frameFar");
    try {
        // The refusal is an exception that names both items, which makes a wrong pairing easy to
        // trace. The ball and the frame needn't touch for this, since the frame's kind alone
        // decides it.
        startStanding(ball, frame);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "b can't stand on d/frameFar - its standingOn is not extensible");
    }
    // The frame top doesn't carry the read-only mark that the towards wall has in the next test.
    EXPECT_FALSE(e->at("d/frameTop").state.stoodOnByReadOnly);
}

TEST(Walls, SitOutsideTheFloorOnTheirSide) {
    const auto e = enter(room(
        "r",
        {{"t", wall("towards", at(0, 0), 8)}, {"a", wall("away", at(0, 8), 8)}, {"r", wall("right", at(0, 0), 3)}}));
    // A wall lies on the outer side of the line it is placed on, so it takes no space from the
    // room: towards at y 0 fills -16 to 0, and away at y 8 fills 128 to 144. The height of 9999
    // keeps anything from getting over.
    EXPECT_EQ(e->at("t").state.box, (Box{0, -16, 0, 128, 16, 9999}));
    EXPECT_EQ(e->at("a").state.box, (Box{0, 128, 0, 128, 16, 9999}));
    EXPECT_EQ(e->at("r").state.box, (Box{-16, 0, 0, 16, 48, 9999}));
    // The shadow texture is mirrored for the towards wall and left as it is for the right one.
    EXPECT_TRUE(e->at("t").presentation->shadowCastTexture->flipX);
    EXPECT_FALSE(e->at("r").presentation->shadowCastTexture->flipX);
    EXPECT_TRUE(e->at("t").state.stoodOnByReadOnly);
}

TEST(ItemsFromDefinition, SizesAndPlacement) {
    const auto e = enter(room(
        "r", {{"tower", item("block", at(1, 1), {{"style", "tower"}})},
              {"tall", item("block", at(0, 0), {{"style", "organic"}, {"times", {{"z", 3}}}})},
              {"split", item("block", at(4, 4),
                             {{"style", "organic"}, {"times", {{"x", 2}}}, {"disappearing", {{"on", "stand"}}}})},
              {"button", item("button", at(2, 2), {{"type", "in-store"}, {"action", "nextSpritesOption"}})},
              {"scroll", item("pickup", at(3, 3), {{"gives", "scroll"}, {"source", "inline"}, {"markdown", "hi"}})}}));
    // The tower is narrower than its block and is set in from the edge: block 1 starts at 16, and
    // an inset of 2 puts it at 18.
    EXPECT_EQ(e->at("tower").state.box, (Box{18, 18, 0, 11, 11, 12}));
    // Repeating an ordinary block makes one larger item, here 3 times 12 units high, and not three
    // items.
    EXPECT_EQ(e->at("tall").state.box, (Box{0, 0, 0, 16, 16, 36}));
    // A repeated block that disappears is split instead, so that each piece can vanish by itself.
    // The pieces take their place in the grid as a suffix, and the plain id no longer exists.
    EXPECT_FALSE(e->room->items.contains("split"));
    EXPECT_EQ(e->at("split_0_0_0").state.box, (Box{64, 64, 0, 16, 16, 12}));
    EXPECT_EQ(e->at("split_1_0_0").state.box, (Box{80, 64, 0, 16, 16, 12}));
    EXPECT_EQ(*e->at("split_1_0_0").jsonItemId, "split");
    EXPECT_EQ(e->at("split_1_0_0").state.disappearing->on, DisappearOn::stand);
    EXPECT_EQ(e->at("button").state.box, (Box{32, 32, 0, 15, 15, 2}));
    // The scroll is 4 units deep and centred in its block along y: 48 plus half of the remaining
    // 12 gives 54.
    EXPECT_EQ(e->at("scroll").state.box, (Box{48, 54, 0, 16, 4, 13}));
    EXPECT_EQ(e->at("scroll").presentation->shadowCastTexture->textureId, "shadow.scroll");
    EXPECT_TRUE(e->at("tall").presentation->castsWholeShadows);
}

// A collected pickup is matched by its item id, a read scroll by its page name and a crown by its
// planet. The crown works the other way round from the two others, since progress makes it appear.
TEST(ItemsFromDefinition, SkipsCollectedPickupsReadScrollsAndUnliberatedCrowns) {
    const Json r =
        room("r", {{"life", item("pickup", at(1, 1), {{"gives", "extra-life"}})},
                   {"page", item("pickup", at(2, 2), {{"gives", "scroll"}, {"source", "manual"}, {"page", "intro"}})},
                   {"crown", item("sceneryCrown", at(3, 3), {{"planet", "safari"}})}});
    const auto fresh = enter(r);
    EXPECT_TRUE(fresh->room->items.contains("life"));
    EXPECT_TRUE(fresh->room->items.contains("page"));
    EXPECT_FALSE(fresh->room->items.contains("crown"));

    // The inputs hold plain pointers to the collected set and to the progress, so both have to
    // outlive the call that enters the room.
    const IdSet collected{"life"};
    GameProgress progress;
    progress.scrollsRead.insert("intro");
    progress.planetsLiberated[static_cast<std::size_t>(Planet::safari)] = true;
    RoomEntryInputs inputs;
    inputs.pickupsCollected = &collected;
    inputs.progress = &progress;
    const auto again = enter(r, inputs);
    EXPECT_FALSE(again->room->items.contains("life"));
    EXPECT_FALSE(again->room->items.contains("page"));
    EXPECT_TRUE(again->room->items.contains("crown"));
}

TEST(ItemsFromDefinition, TeleporterBringsItsHelpText) {
    const auto e = enter(room("r", {{"t", item("teleporter", at(2, 2), {{"toRoom", "x"}, {"times", {{"x", 2}}}})}}));
    const auto& help = e->at("t-help");
    EXPECT_EQ(help.type, ItemType::emitter);
    // The help text starts at the top of the teleporter, 12 units up, and spans both of its
    // repeats along x, hence the width of 32.
    EXPECT_EQ(help.state.box.z, 12);
    EXPECT_NEAR(help.state.box.zd, 1.2, 1e-9);
    EXPECT_EQ(help.state.box.xd, 32);
    const auto& emitter = std::get<EmitterState>(help.state.typeState);
    EXPECT_EQ(emitter.period, 8000);
    // The last emission is put at -6000, before the room began. With a period of 8000 the first
    // text is therefore due at room time 2000 and not after a full period.
    EXPECT_EQ(emitter.lastEmittedAtRoomTime, 2000 - 8000);
    EXPECT_EQ(emitter.emits.type, ItemType::floatingText);
}

TEST(VerticalPortals, NeedFloorsAndLinks) {
    const Json meta = {{"subRooms", {{"*", {{"above", {{"room", "up"}}}, {"below", {{"room", "down"}}}}}}}};
    // The links above and below exist, but without a floor there is no area for a portal to cover,
    // so neither is made.
    const auto noFloor =
        enter(room("r", {{"b", item("block", at(0, 0), {{"style", "organic"}})}}, "jail", {{"meta", meta}}));
    EXPECT_FALSE(noFloor->room->items.contains("portal/toRoomBelow/*"));
    EXPECT_FALSE(noFloor->room->items.contains("portal/toRoomAbove/*"));

    const auto withFloor = enter(room("r", {{"f", floor(4, 2)}}, "jail", {{"meta", meta}, {"height", 12}}));
    const auto& below = withFloor->at("portal/toRoomBelow/*");
    // Four by two blocks give the 64 by 32 area, taken from the floor. The relative point is the
    // middle of that area, and its z of 24 added to the portal's -24 gives 0, the level of the
    // floor.
    EXPECT_EQ(below.state.box, (Box{0, 0, -24, 64, 32, 12}));
    EXPECT_EQ(std::get<PortalConfig>(below.config).relativePoint, (Xyz{32, 16, 24}));
    EXPECT_EQ(std::get<PortalConfig>(below.config).direction, directionVector(Direction::down));
    // The room is 12 blocks high, and 12 times 12 units puts the upper portal at z 144.
    EXPECT_EQ(withFloor->at("portal/toRoomAbove/*").state.box, (Box{0, 0, 144, 64, 32, 12}));
    EXPECT_EQ(withFloor->at("portal/toRoomAbove/*").presentation->renders, false);
    // The order of the items is checked as well: the portal below comes first in the room, ahead
    // of the floor.
    EXPECT_EQ(withFloor->room->items.begin()->get()->id, "portal/toRoomBelow/*");
}

TEST(CornerShadows, WhereSideAndFrontWallsMeetBesideDoors) {
    const auto e = enter(room("r", {{"wr", wall("right", at(0, 0), 3)},
                                    {"dr", door("right", at(0, 3))},
                                    {"wt", wall("towards", at(0, 0), 3)},
                                    {"dt", door("towards", at(3, 0))}}));
    const auto& shadow = e->at("extraCornerShadow-0,0");
    // The box fills the outer corner behind both walls, reaching from -12 to 0 in x and y, where
    // neither wall's own box lies.
    EXPECT_EQ(shadow.state.box, (Box{-12, -12, 0, 12, 12, 12}));
    EXPECT_EQ(shadow.type, ItemType::blocker);
    EXPECT_EQ(shadow.presentation->hintShadowDirections,
              (std::vector<Xyz>{directionVector(Direction::right), directionVector(Direction::towards)}));

    // The same corner without the door on the right side. Walls that meet aren't enough for the
    // extra shadow.
    const auto noDoor = enter(room(
        "r",
        {{"wr", wall("right", at(0, 0), 3)}, {"wt", wall("towards", at(0, 0), 3)}, {"dt", door("towards", at(3, 0))}}));
    EXPECT_FALSE(noDoor->room->items.contains("extraCornerShadow-0,0"));
}

// Mute wins over a new game, and a new game over the tune setting. After those, a previous planet
// is needed, and sparse also wants it to differ from this room's planet.
TEST(RoomEntryTune, FollowsSettingsAndPlanets) {
    const Json start = room("r", {{"p", player("tibbit", at(1, 1))}}, "safari");
    struct Case {
        const char* name;
        bool muted;
        bool newGame;
        RoomEntryTunes tunes;
        std::optional<std::string> previous;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"new game fanfare", false, true, RoomEntryTunes::sparse, std::nullopt, "fanfare"},
        {"muted", true, true, RoomEntryTunes::always, "jail", std::nullopt},
        {"no previous room", false, false, RoomEntryTunes::always, std::nullopt, std::nullopt},
        {"sparse same planet", false, false, RoomEntryTunes::sparse, "safari", std::nullopt},
        {"sparse other planet", false, false, RoomEntryTunes::sparse, "jail", "safari"},
        {"always", false, false, RoomEntryTunes::always, "safari", "safari"},
        {"never", false, false, RoomEntryTunes::never, "jail", std::nullopt},
    };
    for (const Case& c : cases) {
        RoomEntryInputs inputs;
        inputs.settings.soundMuted = c.muted;
        inputs.settings.roomEntryTunes = c.tunes;
        inputs.isNewGame = c.newGame;
        inputs.previousPlanet = c.previous;
        const auto e = enter(start, inputs);
        const ItemInPlay* sound = e->room->items.find("roomEntrySound");
        // No expected tune means that there is no sound item at all, not a silent one. The
        // continue also keeps the checks below from using a null pointer.
        if (!c.expected) {
            EXPECT_EQ(sound, nullptr) << c.name;
            continue;
        }
        // ASSERT ends the whole test and not just this row, because the lines below read through
        // the pointer.
        ASSERT_NE(sound, nullptr) << c.name;
        const auto& config = std::get<SoundEffectConfig>(sound->config);
        EXPECT_EQ(config.soundId, *c.expected) << c.name;
        EXPECT_EQ(config.playbackRate, 1.2);
        EXPECT_TRUE(sound->presentation->noSoundPan);
        // Entering the room just adds the item. It isn't marked as played yet.
        EXPECT_FALSE(std::get<SoundEffectState>(sound->state.typeState).played);
    }
    RoomEntryInputs jail;
    jail.settings.roomEntryTunes = RoomEntryTunes::always;
    jail.previousPlanet = "safari";
    // The setting is always and a previous planet is given, yet no tune is added, so those two
    // alone don't guarantee one.
    EXPECT_FALSE(enter(room("j", Json::object()), jail)->room->items.contains("roomEntrySound"));
}

TEST(RoomEntry, CharactersOnlyInANewGameAndEverythingSettles) {
    const Json r = room(
        "r",
        {{"f", floor(4, 4)},
         {"b", item("block", at(1, 1), {{"style", "organic"}})},
         {"p", player("wendle", at(1, 1, 1))},
         {"t", item("timer", at(0, 0), {{"period", 1000}, {"initialSetting", "left"}, {"modifies", Json::array()}})}});
    // The default inputs aren't those of a new game, so the player in the definition is left out.
    const auto old = enter(r);
    EXPECT_FALSE(old->room->items.contains("wendle"));

    RoomEntryInputs inputs;
    inputs.isNewGame = true;
    inputs.settings.infiniteLives = true;
    const auto e = enter(r, inputs);
    const auto& wendle = e->at("wendle");
    EXPECT_EQ(wendle.state.box, (Box{17, 17, 12, 12, 12, 12}));
    // Wendle is placed at z 12, right on top of the block, and is standing on it as soon as the
    // room is entered, with no tick run. The link is kept on both sides: his standingOn and the
    // block's stoodOnBy have to agree.
    EXPECT_EQ(refName(wendle, wendle.state.free->standingOn), "b");
    EXPECT_TRUE(e->at("b").state.stoodOnBy.contains(wendle));
    // Infinite lives are stored as an infinite number, so taking one away leaves the count
    // unchanged.
    EXPECT_TRUE(std::isinf(wendleState(wendle)->lives));
    // The timer is among the items but takes no part in spatial lookups, unlike the floor.
    EXPECT_FALSE(e->room->spatialIndex.contains(e->at("t")));
    EXPECT_TRUE(e->room->spatialIndex.contains(e->at("f")));
    // This box lies far below the room and reaches from -64 to 160 in x and y, well past the
    // floor's 0 to 64, so an item that falls off an edge still lands in it. It comes last in the
    // item order.
    EXPECT_EQ(e->at("outOfBounds").state.box, (Box{-64, -64, -120, 224, 224, 12}));
    EXPECT_EQ(e->room->items.snapshot().back()->id, "outOfBounds");
    EXPECT_EQ(e->room->roomTime, 0);
    EXPECT_EQ(e->room->progression, 0);
}

// Adds its beam while the room is still being entered, which means that the hook has to be called
// with a room that already accepts new items.
void castOneBeam(RoomState& room, ItemInPlay& lamp) {
    auto beam = std::make_unique<ItemInPlay>();
    beam->id = "lb";
    beam->type = ItemType::lightBeam;
    beam->state.box = lamp.state.box;
    addItemToRoom(room, std::move(beam));
}

TEST(RoomEntry, LampsCastThroughTheEngineHook) {
    RoomEntryInputs inputs;
    inputs.castLampBeams = castOneBeam;
    const auto e = enter(room("r", {{"l", item("lamp", at(0, 0), {{"direction", "away"}})}}), inputs);
    EXPECT_TRUE(e->room->items.contains("lb"));
}

TEST(RoomItemsInPlay, AddRemoveAndReplace) {
    const auto e = enter(
        room("r", {{"f", floor(4, 4)}, {"b", item("pushableBlock", at(1, 1))}, {"s", item("spring", at(1, 1, 1))}}));
    RoomState& room = *e->room;
    ItemInPlay& block = *room.items.find("b");
    const ItemInPlay& s = *room.items.find("s");
    // The rest of the test depends on the spring having settled on the block, so it stops here if
    // that failed.
    ASSERT_EQ(refName(s, s.state.free->standingOn), "b");

    removeItemFromRoom(room, block);
    EXPECT_FALSE(room.items.contains("b"));
    EXPECT_FALSE(room.spatialIndex.contains(block));
    EXPECT_FALSE(isInRoom(room, block)); // still alive in departedItems
    // Removal unlinks the block from both neighbours: the spring above stands on nothing, though
    // it remembers what it stood on, and the floor below forgets the block.
    EXPECT_FALSE(s.state.free->standingOn);
    EXPECT_EQ(refName(s, s.state.free->previousStandingOn), "b");
    EXPECT_TRUE(room.items.find("f")->state.stoodOnBy.empty());
    // Ends the life of the removed block, so the reference to it must not be used after this line.
    // The checks above have to come first.
    releaseDepartedItems(room);

    ItemInPlay& bubbles =
        createItemInRoom({nullptr, &room, ItemType::bubbles,
                          Json{{"style", "white"}, {"was", {{"type", "disappearing"}}}}, Xyz{10, 20, 30}, "b/0,0,0"});
    // The id is made of the type, a slash and the given name.
    EXPECT_EQ(bubbles.id, "bubbles/b/0,0,0");
    EXPECT_EQ(bubbles.state.box, (Box{10, 20, 30, 12, 12, 12}));
    // Creating the item moves the room's progression from 0 to 1 and stamps the item with the new
    // value, which marks it as just changed.
    EXPECT_EQ(bubbles.state.movedOrResizedOnProgression, 1);
    EXPECT_EQ(room.progression, 1);

    // The copy keeps the id, and that makes adding it a replacement: the old item leaves the
    // spatial index, and a lookup by id finds the copy at x 200. It goes to the end of the order.
    auto replacement = std::make_unique<ItemInPlay>(bubbles);
    replacement->state.box.x = 200;
    const ItemInPlay* old = &bubbles;
    addItemToRoom(room, std::move(replacement));
    EXPECT_FALSE(room.spatialIndex.contains(*old));
    EXPECT_EQ(room.items.find("bubbles/b/0,0,0")->state.box.x, 200);
    EXPECT_EQ(room.items.snapshot().back()->id, "bubbles/b/0,0,0");
}

TEST(RoomItemsInPlay, CreatingNothingFails) {
    const auto e = enter(room("r", Json::object()));
    GameState state;
    // The new pickup's id would be "pickup/x", the type followed by the name. With that id already
    // collected in room "r" the pickup is skipped, and since a reference has to be returned, the
    // call throws.
    state.pickupsCollected["r"].insert("pickup/x");
    try {
        createItemInRoom({&state, e->room.get(), ItemType::pickup, Json{{"gives", "shield"}}, Xyz{}, "x"});
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "failed to generate any items");
    }
}

} // namespace
} // namespace tw
