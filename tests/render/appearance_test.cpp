// Appearance choices: which texture or animation an item shows for its state and the camera, checked on the
// frame table alone (no GL: the sheet has no texture, sprites keep their ids as labels).
#include "render/colour/sprite_sheet.h"
#include "render/items/appearance.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/item_shadows.h"
#include "render/items/shadow_masks.h"
#include "render/room/structure_appearances.h"
#include "render/sprites/sprite_assets.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// Builds items by hand, draws them through the appearance functions and reads back the frame,
// animation, mirroring, tint or speed of the nodes. The fixture holds the room, camera frame,
// sheet and factory from which a render context is made. turn() sets the camera, draw() builds an
// item once, and shown() and mirrored() read the result. Tests about change over time keep a
// renderer instead and tick it after altering the item, the room or the camera.
class AppearanceTest : public ::testing::Test {
protected:
    AppearanceTest()
        : table(sprites::loadFrameTable("Cubewright")), sheet(nullptr, table, cellsOf(table), {}, table.meta, {}),
          factory(sheet, nullptr, 1) {
        room.id = "testRoom";
        // The planet shows up in expected names such as "tower.grimhold"; the moonbase test
        // replaces it.
        room.planet = "grimhold";
        room.color = {"white", RoomShade::basic};
    }

    // Runs inside the constructor's initialiser list, before sheet and factory exist, so it works
    // from its argument alone.
    static std::unordered_map<std::string, sprites::Frame> cellsOf(const sprites::FrameTable& t) {
        return {t.frames.begin(), t.frames.end()};
    }

    // Quarter turns, clockwise, from the default camera. Turns 1 and 3 give angles with x equal to
    // 0, and those count as flipped. The number must not be negative, because it indexes the table
    // through a remainder.
    void turn(int quarters) {
        static const Xy angles[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        frame.cameraAngle = frame.quarterAngle = angles[quarters % 4];
        frame.flipped = frame.quarterAngle.x == 0;
    }

    // Each call builds anew from the fixture's present state, so a change to frame or to the item
    // shows in the next draw. A type without an appearance family gives null, while the tests
    // dereference the result at once.
    std::unique_ptr<gfx::Node> draw(ItemInPlay& item, bool reflection = false) {
        const ItemRenderContext context{general, room, item, frame, sheet, factory, filters, reflection};
        const AppearanceFamily* family = itemAppearanceFamily(item.type);
        return family ? family->build(context) : nullptr;
    }

    /// The id a drawn sprite was asked to show: its animation's id, or its texture's.
    static std::string shown(const gfx::Node& node) {
        if (node.kind() == gfx::NodeKind::animatedSprite) {
            return "animation " + node.label;
        }
        if (node.kind() == gfx::NodeKind::sprite) {
            return node.label;
        }
        // A container answers for its first child, and so on down; later children are not looked
        // at, and an empty container gives empty text.
        return node.children().empty() ? "" : shown(*node.children().front());
    }
    // Follows first children down to a sprite. Unlike shown(), it needs one to be there: a
    // container must have a child, and a node of another kind is cast to Sprite.
    static bool mirrored(const gfx::Node& node) {
        return node.kind() != gfx::NodeKind::container ? static_cast<const gfx::Sprite&>(node).flipX
                                                       : mirrored(*node.children().front());
    }

    // Members are built in the order of declaration. The sheet is made from the table and the
    // factory from the sheet, so these three must stay in this order.
    sprites::FrameTable table;
    SpriteSheet sheet;
    SpriteFactory factory;
    RenderGeneral general;
    RoomState room;
    RoomFrame frame;
    FilterCache filters;
};

// Makes an item 16 by 16 and 12 high at the origin, always with the id "item". A test that puts
// several into one room has to give each its own id and box. The state must be the alternative of
// TypeState that belongs to the type.
ItemInPlay makeItem(ItemType type, InPlayConfig config, TypeState state = {}) {
    ItemInPlay item;
    item.id = "item";
    item.type = type;
    item.config = std::move(config);
    item.state.typeState = std::move(state);
    item.state.box = {0, 0, 0, 16, 16, 12};
    return item;
}

TEST_F(AppearanceTest, BlocksByStyleRoomShadeAndDisappearing) {
    ItemInPlay organic = makeItem(ItemType::block, ItemConfig{BlockConfig{BlockStyle::organic, {}, {}}});
    EXPECT_EQ(shown(*draw(organic)), "block.organic");
    frame.dimmed = true;
    EXPECT_EQ(shown(*draw(organic)), "block.organic.dark");
    // Suffixes add up: the dark frame of a dimmed room comes first, then the disappearing one.
    organic.state.disappearing = Disappearing{};
    EXPECT_EQ(shown(*draw(organic)), "block.organic.dark.disappearing");
    // The frame is still dimmed, yet artificial and tower blocks keep their plain names. The tower
    // is named after the room's planet.
    ItemInPlay artificial = makeItem(ItemType::block, ItemConfig{BlockConfig{BlockStyle::artificial, {}, {}}});
    EXPECT_EQ(shown(*draw(artificial)), "block.artificial");
    ItemInPlay tower = makeItem(ItemType::block, ItemConfig{BlockConfig{BlockStyle::tower, {}, {}}});
    EXPECT_EQ(shown(*draw(tower)), "tower.grimhold");
}

TEST_F(AppearanceTest, TeleporterWaitingOnAStoreValueLooksLikeAnArtificialBlock) {
    TeleporterState waiting;
    // The value it waits for is all that sets this teleporter apart from the working one below.
    waiting.activatedOnStoreValue = "planetsLiberated.safari";
    ItemInPlay teleporter = makeItem(ItemType::teleporter, ItemConfig{TeleporterConfig{}}, waiting);
    EXPECT_EQ(shown(*draw(teleporter)), "block.artificial");
    ItemInPlay working = makeItem(ItemType::teleporter, ItemConfig{TeleporterConfig{}}, TeleporterState{});
    EXPECT_EQ(shown(*draw(working)), "teleporter");
    // Something standing on a working teleporter turns the still frame into the flashing
    // animation.
    working.state.stoodOnBy.insert(ItemRef::named("tibbit"));
    EXPECT_EQ(shown(*draw(working)), "animation teleporter.flashing");
}

TEST_F(AppearanceTest, MonstersFacingsVariantsAndMirroring) {
    MonsterState active;
    active.activated = true;
    active.facing = {0, 1, 0};
    const auto monster = [&](MonsterKind which, MonsterState state) {
        MonsterConfig config;
        config.which = which;
        return makeItem(ItemType::monster, ItemConfig{config}, state);
    };
    ItemInPlay dalek = monster(MonsterKind::dalek, active);
    ItemInPlay bug = monster(MonsterKind::helicopterBug, active);
    EXPECT_EQ(shown(*draw(dalek)), "animation dalek");
    EXPECT_FALSE(mirrored(*draw(dalek)));
    // The quarter turn mirrors the dalek but leaves the helicopter bug as it was, although both
    // have the same state.
    turn(1);
    EXPECT_TRUE(mirrored(*draw(dalek)));
    EXPECT_FALSE(mirrored(*draw(bug)));
    // The directions in the names below hold for the unturned camera.
    turn(0);
    MonsterState licking = active;
    // Licking replaces the usual animation with a still frame for the facing; {0, -1, 0} is d6.
    licking.busyLickingDoughnutsOffFace = true;
    licking.facing = {0, -1, 0};
    ItemInPlay turtle = monster(MonsterKind::turtle, licking);
    EXPECT_EQ(shown(*draw(turtle)), "turtle.d6.1.doughnutted");
    // activated keeps its default here, and that gives the deactivated frame.
    MonsterState asleep;
    asleep.facing = {-1, 0, 0};
    ItemInPlay elephant = monster(MonsterKind::elephantHead, asleep);
    EXPECT_EQ(shown(*draw(elephant)), "elephant.d4.deactivated");
    // A reflection mirrors the facing first: right becomes away.
    EXPECT_EQ(shown(*draw(elephant, true)), "elephant.d2.mirrorReflection");
}

TEST_F(AppearanceTest, CharacterFramesFollowActionFacingAndJump) {
    const auto character = [&](CharacterAction action, Xyz facing, ItemType type = ItemType::tibbit) {
        TibbitState state;
        state.playable.action = action;
        state.playable.visualFacingVector = facing;
        // The joined character has a state type of its own, so the same playable fields are copied
        // into that.
        if (type == ItemType::tibbitWendle) {
            TibbitWendleState both;
            both.playable = state.playable;
            return makeItem(type, EmptyConfig{}, both);
        }
        return makeItem(type, EmptyConfig{}, state);
    };
    ItemInPlay walking = character(CharacterAction::moving, {0, -1, 0});
    EXPECT_EQ(shown(*draw(walking)), "animation tibbit.walking.d6");
    // Facings with both x and y set have directions of their own: {1, 1, 0} is d1.
    ItemInPlay idle = character(CharacterAction::idle, {1, 1, 0});
    EXPECT_EQ(shown(*draw(idle)), "animation tibbit.idle.d1");
    ItemInPlay jumping = character(CharacterAction::jumping, {0, 1, 0});
    EXPECT_EQ(shown(*draw(jumping)), "tibbit.walking.d2.2");
    // A jump without upward speed showed walking frame 2 above; a gravity velocity of 0.3 upwards
    // selects frame 1.
    Vels rising;
    rising.set(VelocityKind::gravity, {0, 0, 0.3});
    jumping.state.vels = rising;
    EXPECT_EQ(shown(*draw(jumping)), "tibbit.walking.d2.1");
    // The fade-out has no direction in its name, so the facing does not matter.
    ItemInPlay dying = character(CharacterAction::death, {0, 1, 0});
    EXPECT_EQ(shown(*draw(dying)), "animation tibbit.fadeOut");
    // A quarter turn clockwise turns awayLeft to towardsLeft (d7), drawn mirrored as d3.
    turn(1);
    const auto turned = draw(idle);
    EXPECT_EQ(shown(*turned), "animation tibbit.idle.d3");
    EXPECT_TRUE(mirrored(*turned));
    turn(0);
    // Riding on wendle, tibbit does not walk.
    ItemInPlay combined = character(CharacterAction::moving, {0, -1, 0}, ItemType::tibbitWendle);
    const auto both = draw(combined);
    // One drawing for each half, wendle first and tibbit second. Both keep the facing d6.
    ASSERT_EQ(both->children().size(), 2u);
    EXPECT_EQ(shown(*both->children()[0]), "animation wendle.walking.d6");
    EXPECT_EQ(shown(*both->children()[1]), "animation tibbit.idle.d6");
}

TEST_F(AppearanceTest, PickupsByWhatTheyGive) {
    const struct {
        PickupGives gives;
        const char* shows;
    } cases[] = {{PickupGives::extraLife, "whiteRabbit.extra-life"},
                 {PickupGives::hooter, "hooter"},
                 {PickupGives::scroll, "scroll"},
                 {PickupGives::reincarnation, "animation fish"}};
    for (const auto& c : cases) {
        PickupConfig config;
        config.gives = c.gives;
        ItemInPlay pickup = makeItem(ItemType::pickup, ItemConfig{config});
        EXPECT_EQ(shown(*draw(pickup)), c.shows);
    }
    // The crown takes its name from the planet in its own config: the room is on grimhold, the
    // crown is safari's.
    PickupConfig crown;
    crown.gives = PickupGives::crown;
    crown.planet = Planet::safari;
    ItemInPlay item = makeItem(ItemType::pickup, ItemConfig{crown});
    EXPECT_EQ(shown(*draw(item)), "crown.safari");
}

TEST_F(AppearanceTest, RepeatedItemsAreOneSpritePerCellFarCellsFirst) {
    BlockConfig config;
    // 2 by 3 by 1 makes six cells, labelled from 1. The farthest, (2,3,1), must be the first child
    // so that nearer cells are drawn over it.
    config.times = {2, 3, 1};
    ItemInPlay block = makeItem(ItemType::block, ItemConfig{config});
    const auto drawn = draw(block);
    ASSERT_EQ(drawn->children().size(), 6u);
    EXPECT_EQ(drawn->children().front()->label, "(2,3,1)");
    EXPECT_EQ(drawn->children().back()->label, "(1,1,1)");
}

// Gathers the labels depth first. Containers are walked through, but their own labels are left
// out, so the list holds drawn pieces only.
void collectLabels(const gfx::Node& node, std::vector<std::string>& labels) {
    if (node.kind() != gfx::NodeKind::container) {
        labels.push_back(node.label);
    }
    for (const auto& child : node.children()) {
        collectLabels(*child, labels);
    }
}

TEST_F(AppearanceTest, MoonbaseWindowsAreClearBesideAFloorThatRunsPastTheWall) {
    room.planet = "moonbase";
    turn(2); // the towards wall is a far wall in this view
    ItemInPlay wall = makeItem(
        ItemType::wall,
        ItemConfig{WallConfig{
            Direction::towards, {WallTile::coil, WallTile::window1, WallTile::window2, WallTile::window3}, {}}});
    wall.id = "wall";
    // Four tiles of 16 fill x from 32 to 96. y runs from -16 to 0, so the wall's face lies at y =
    // 0.
    wall.state.box = {32, -16, 0, 64, 16, 48};
    struct Case {
        Box footprint;
        FloorType type;
        bool clear;
    };
    // A window is clear when a real floor starts on the face and lies wholly beside the wall. The
    // first floor covers x 0 to 32 and stops where the wall starts; the second begins at 96, where
    // it ends. The fourth covers x 16 to 48 and so overlaps the wall from 32 to 48, and the last
    // starts at y = 16, away from the face.
    for (const auto& [footprint, type, clear] : {
             Case{{0, 0, 0, 32, 64, 0}, FloorType::standable, true},   // its edge on the wall's face, beside it
             Case{{96, 0, 0, 32, 64, 0}, FloorType::deadly, true},     // the same past the other end
             Case{{0, 0, 0, 32, 64, 0}, FloorType::none, false},       // no floor to speak of
             Case{{16, 0, 0, 32, 64, 0}, FloorType::standable, false}, // running under part of the wall
             Case{{0, 16, 0, 32, 64, 0}, FloorType::standable, false}, // its edge clear of the wall's face
         }) {
        // A new room for each case, so that the floor of an earlier case cannot decide the
        // outcome.
        RoomState floors;
        floors.planet = "moonbase";
        auto floor = std::make_unique<ItemInPlay>(
            makeItem(ItemType::floor, FloorInPlayConfig{FloorConfig{type, Planet::moonbase, {}}, {}, footprint}));
        // The box repeats the footprint given in the config, so both describe the same rectangle.
        floor->state.box = footprint;
        floors.items.put(std::move(floor));
        const ItemRenderContext context{general, floors, wall, frame, sheet, factory, filters};
        std::vector<std::string> labels;
        // Walls are drawn by the room's appearance families, and this context uses floors as its
        // room, so draw() does not fit here.
        collectLabels(*roomAppearanceFamily(ItemType::wall)->build(context), labels);
        const auto has = [&](const std::string& id) { return std::ranges::count(labels, id) > 0; };
        const std::string at = " with the floor at " + std::to_string(footprint.x) + "," + std::to_string(footprint.y);
        EXPECT_EQ(has("moonbase.wall.window-clear.d2"), clear) << at;
        // The two looks exclude each other: a wall with clear windows must not keep the ordinary
        // window frame.
        EXPECT_EQ(has("moonbase.wall.window1.d2"), !clear) << at;
        EXPECT_TRUE(has("moonbase.wall.coil.d2")) << at;
        // Clear windows have no screens in them.
        EXPECT_EQ(has("moonbase.wall.screen.window3.d2"), !clear) << at;
    }
}

TEST_F(AppearanceTest, WholeShadowNeedsFullCoverAndOverhangOnTwoSides) {
    // Adds a block both to the room and to its spatial index. The room takes ownership, so the raw
    // pointer is how the test moves the block later.
    const auto block = [&](const std::string& id, Box box) {
        auto item = std::make_unique<ItemInPlay>(makeItem(ItemType::block, ItemConfig{BlockConfig{}}));
        item->id = id;
        item->state.box = box;
        item->shadowCastTexture = ShadowCastTexture{"shadow.fullBlock"};
        item->castsWholeShadows = true;
        ItemInPlay* raw = item.get();
        room.items.put(std::move(item));
        room.spatialIndex.addItem(*raw);
        return raw;
    };
    // The receiver covers 16 to 32 in x and y, and its top is at 12; the casters hang above it.
    ItemInPlay* receiver = block("receiver", {16, 16, 0, 16, 16, 12});
    // One caster exactly over it overhangs no side.
    ItemInPlay* exact = block("exact", {16, 16, 24, 16, 16, 12});
    gfx::Node graphics;
    const ItemRenderContext context{general, room, *receiver, frame, sheet, factory, filters};
    ItemShadowRenderer shadows(context, graphics);
    // White means no shading. The caster covers the receiver completely, but full cover alone is
    // not enough.
    shadows.tick(true);
    EXPECT_EQ(graphics.tint, 0xffffffu);
    // Two casters, each overhanging a different side, that together cover it.
    room.spatialIndex.removeItem(*exact);
    // Now x 8 to 24, past the receiver's low side. The other caster takes x 24 to 40, past the
    // high side, and the two meet at 24, so 16 to 32 is covered without a gap. Their heights
    // differ; cover counts as seen from above.
    exact->state.box = {8, 16, 24, 16, 16, 12};
    room.spatialIndex.addItem(*exact);
    ItemInPlay* other = block("other", {24, 16, 36, 16, 16, 12});
    // Moved on after the casters change and before the tick that has to notice them.
    ++room.progression;
    shadows.tick(false);
    EXPECT_EQ(graphics.tint, 0xabababu);
    // A gap in the cover leaves it in the light.
    room.spatialIndex.removeItem(*other);
    // Now y 20 to 36, which uncovers x 24 to 32 between y 16 and 20. That small strip is enough to
    // bring back the white tint.
    other->state.box = {24, 20, 36, 16, 16, 12};
    room.spatialIndex.addItem(*other);
    ++room.progression;
    shadows.tick(false);
    EXPECT_EQ(graphics.tint, 0xffffffu);
}

TEST_F(AppearanceTest, FacingMasksTurnWithTheCreatureAndTheCamera) {
    MonsterConfig turtleConfig;
    turtleConfig.which = MonsterKind::turtle;
    // Turns a mask into text: the id, then " mirrored" and " raised" where they apply, or "none"
    // when the item has no mask.
    const auto mask = [&](ItemInPlay& item) {
        const ItemRenderContext context{general, room, item, frame, sheet, factory, filters};
        const auto found = shadowMaskOf(context);
        return found ? found->id + (found->flipX ? " mirrored" : "") + (found->raise ? " raised" : "") : "none";
    };
    // The turtle's four facings share two masks, d2 and d4; the other two facings are these
    // mirrored.
    const struct {
        Xyz facing;
        int turns;
        const char* mask;
    } monsters[] = {{{0, 1, 0}, 0, "shadowMask.turtle.d2"},
                    {{1, 0, 0}, 0, "shadowMask.turtle.d2 mirrored"},
                    {{-1, 0, 0}, 0, "shadowMask.turtle.d4"},
                    {{0, -1, 0}, 0, "shadowMask.turtle.d4 mirrored"},
                    // A quarter turn clockwise shows the away-facing turtle facing left.
                    {{0, 1, 0}, 1, "shadowMask.turtle.d2 mirrored"}};
    for (const auto& c : monsters) {
        MonsterState state;
        state.facing = c.facing;
        ItemInPlay turtle = makeItem(ItemType::monster, ItemConfig{turtleConfig}, state);
        turn(c.turns);
        EXPECT_EQ(mask(turtle), c.mask) << c.facing.x << "," << c.facing.y << " turned " << c.turns;
    }
    turn(0);
    // Diagonal facings have masks too: {-1, -1, 0} is d5 and {1, -1, 0} is d3 mirrored. Falling
    // switches wendle to a separate mask, and the joined pair uses tibbit's mask, raised.
    const struct {
        ItemType type;
        Xyz facing;
        CharacterAction action;
        const char* mask;
    } characters[] = {{ItemType::tibbit, {0, 1, 0}, CharacterAction::idle, "shadowMask.tibbit.d2"},
                      {ItemType::tibbit, {1, 0, 0}, CharacterAction::idle, "shadowMask.tibbit.d2 mirrored"},
                      {ItemType::wendle, {-1, -1, 0}, CharacterAction::idle, "shadowMask.wendle.d5"},
                      {ItemType::wendle, {1, -1, 0}, CharacterAction::idle, "shadowMask.wendle.d3 mirrored"},
                      {ItemType::wendle, {0, -1, 0}, CharacterAction::falling, "shadowMask.wendle.falling.d4 mirrored"},
                      {ItemType::tibbitWendle, {-1, 0, 0}, CharacterAction::idle, "shadowMask.tibbit.d4 raised"}};
    for (const auto& c : characters) {
        PlayableFields playable;
        playable.action = c.action;
        playable.visualFacingVector = c.facing;
        // The state has to hold the alternative that matches the type, so the same playable fields
        // are wrapped in three ways.
        TypeState state;
        if (c.type == ItemType::tibbit) {
            TibbitState t;
            t.playable = playable;
            state = t;
        } else if (c.type == ItemType::wendle) {
            WendleState w;
            w.playable = playable;
            state = w;
        } else {
            TibbitWendleState both;
            both.playable = playable;
            state = both;
        }
        ItemInPlay character = makeItem(c.type, EmptyConfig{}, state);
        EXPECT_EQ(mask(character), c.mask);
    }
    // In its default state charles gets d4 mirrored, the same direction that {0, -1, 0} gave the
    // turtle above.
    ItemInPlay charles = makeItem(ItemType::charles, EmptyConfig{}, CharlesState{});
    EXPECT_EQ(mask(charles), "shadowMask.charles.d4 mirrored raised");
    ItemInPlay spring = makeItem(ItemType::spring, EmptyConfig{});
    EXPECT_EQ(mask(spring), "shadowMask.spring.bounce");
    MonsterConfig bugConfig;
    bugConfig.which = MonsterKind::helicopterBug;
    ItemInPlay bug = makeItem(ItemType::monster, ItemConfig{bugConfig}, MonsterState{});
    EXPECT_EQ(mask(bug), "none");
}

TEST_F(AppearanceTest, MirrorFacingTheViewerReflectsItemsInFrontOfIt) {
    // Moves an item into the room and its spatial index under its own id and box; the room owns it
    // from then on.
    const auto put = [&](ItemInPlay item, const std::string& id, Box box) {
        auto owned = std::make_unique<ItemInPlay>(std::move(item));
        owned->id = id;
        owned->state.box = box;
        ItemInPlay* raw = owned.get();
        room.items.put(std::move(owned));
        room.spatialIndex.addItem(*raw);
        return raw;
    };
    MirrorState awayRight;
    awayRight.orientation = Direction::awayRight;
    ItemInPlay* mirror =
        put(makeItem(ItemType::mirror, ItemConfig{MirrorConfig{}}, awayRight), "mirror", {48, 48, 0, 16, 16, 12});
    MonsterState facingAway;
    facingAway.facing = {0, 1, 0};
    MonsterConfig dalek;
    // The kind is the elephant head, so the reflection's frame below is an elephant one.
    dalek.which = MonsterKind::elephantHead;
    // With the glass on the diagonal, x + y tells the depth. The mirror has 96; inFront has 64 and
    // is nearer the viewer, behind has 128, and aside has 96 as well, level with the glass. Only
    // inFront may be reflected.
    put(makeItem(ItemType::monster, ItemConfig{dalek}, facingAway), "inFront", {32, 32, 0, 16, 16, 12});
    put(makeItem(ItemType::monster, ItemConfig{dalek}, facingAway), "behind", {64, 64, 0, 16, 16, 12});
    put(makeItem(ItemType::monster, ItemConfig{dalek}, facingAway), "aside", {80, 16, 0, 16, 16, 12});
    const ItemRenderContext context{general, room, *mirror, frame, sheet, factory, filters};
    gfx::Node parent;
    ItemLeafRenderer renderer(mirrorAppearance, context, parent);
    renderer.tick();
    // Stays null when the mirror draws no reflections, which the assertion below reports before
    // anything is dereferenced.
    const gfx::Node* reflections = nullptr;
    for (const auto& child : renderer.drawing()->children()) {
        if (child->label == "reflections") {
            reflections = child.get();
        }
    }
    ASSERT_NE(reflections, nullptr) << "an awayRight mirror faces the default camera";
    ASSERT_EQ(reflections->children().size(), 1u);
    const gfx::Node& reflection = *reflections->children().front();
    EXPECT_EQ(reflection.label, "reflection inFront");
    // Mirrored in the diagonal plane of the glass, away turns to right; drawn with the reflection variant.
    EXPECT_EQ(shown(reflection), "elephant.d4.mirrorReflection");
    EXPECT_LT(reflection.zIndex, 0);
    // Turned a quarter, the mirror looks aside and shows no reflections.
    turn(1);
    // The same renderer is ticked again and has to notice the new camera angle by itself.
    renderer.tick();
    for (const auto& child : renderer.drawing()->children()) {
        EXPECT_NE(child->label, "reflections");
    }
}

TEST_F(AppearanceTest, ConveyorRunsDownOverAQuarterSecondOnceItLosesItsLoad) {
    ConveyorConfig config;
    // One by two cells, so each reading below has two speeds.
    config.times = {1, 2, 1};
    ItemInPlay conveyor = makeItem(ItemType::conveyor, ItemConfig{config}, ConveyorState{});
    conveyor.state.stoodOnBy.insert(ItemRef::named("tibbit"));
    const ItemRenderContext context{general, room, conveyor, frame, sheet, factory, filters};
    gfx::Node parent;
    ItemLeafRenderer renderer(mechanismAppearance, context, parent);
    // Reads the speed of each belt and reports a belt that is not playing as 0, whatever speed it
    // still has set.
    const auto speeds = [&] {
        std::vector<double> found;
        for (const auto& cell : renderer.drawing()->children()) {
            const auto& belt = static_cast<const gfx::AnimatedSprite&>(*cell);
            found.push_back(belt.playing() ? belt.animationSpeed : 0);
        }
        return found;
    };
    room.roomTime = 1000;
    // The moment up to which the belt was stood on. The slowing down is counted from here.
    conveyor.state.stoodOnUntilRoomTime = 1000;
    renderer.tick();
    // Kept to compare addresses later: a rebuild would put another node in its place.
    const gfx::Node* built = renderer.drawing();
    EXPECT_EQ(speeds(), (std::vector<double>{0.5, 0.5}));
    conveyor.state.stoodOnBy.clear();
    // Half way through, the speed has eased to 1 - (1/2)^2 of full.
    room.roomTime = 1125;
    renderer.tick();
    EXPECT_EQ(renderer.drawing(), built) << "slowing down is not a rebuild";
    // 125 of 250 ms gives 1 - 0.25 = 0.75, and 0.75 of the full speed 0.5 is 0.375.
    EXPECT_EQ(speeds(), (std::vector<double>{0.375, 0.375}));
    room.roomTime = 1250;
    renderer.tick();
    // After the whole 250 ms the factor is 1 - 1 = 0, so the belts stand still.
    EXPECT_EQ(speeds(), (std::vector<double>{0, 0}));
    // A disabled belt stands still whatever rides on it.
    conveyor.state.stoodOnBy.insert(ItemRef::named("tibbit"));
    std::get<ConveyorState>(conveyor.state.typeState).disabled = true;
    renderer.tick();
    EXPECT_EQ(speeds(), (std::vector<double>{0, 0}));
}

TEST_F(AppearanceTest, CharactersShineWhileTheirShieldLasts) {
    // Walks the whole drawing with a stack and lists each visible shine. A shine that is only
    // hidden does not count. The number of frames tells the two kinds of art apart: 12 belong to
    // the joined character.
    const auto shines = [](const gfx::Node& node) {
        std::vector<std::string> shown;
        std::vector<const gfx::Node*> stack{&node};
        while (!stack.empty()) {
            const gfx::Node* at = stack.back();
            stack.pop_back();
            if (at->label == "shine" && at->visible) {
                shown.push_back(static_cast<const gfx::AnimatedSprite&>(*at).frames().size() == 12 ? "inSymbio"
                                                                                                   : "alone");
            }
            for (const auto& child : at->children()) {
                stack.push_back(child.get());
            }
        }
        return shown;
    };
    TibbitState alone;
    // 70000 - 20000 leaves the shield 50 seconds old, within its minute.
    alone.tibbit.gameTime = 70000;
    alone.tibbit.shieldCollectedAt = 20000;
    ItemInPlay tibbit = makeItem(ItemType::tibbit, EmptyConfig{}, alone);
    const ItemRenderContext context{general, room, tibbit, frame, sheet, factory, filters};
    gfx::Node parent;
    ItemLeafRenderer renderer(playableAppearance, context, parent);
    renderer.tick();
    EXPECT_EQ(shines(*renderer.drawing()), (std::vector<std::string>{"alone"}));
    // 80001 - 20000 is 60001 ms, just past the minute. This changes the item's own copy of the
    // state; alone keeps its 70000 and is used again below.
    std::get<TibbitState>(tibbit.state.typeState).tibbit.gameTime = 80001;
    renderer.tick();
    EXPECT_TRUE(shines(*renderer.drawing()).empty()) << "the shield lasts a minute";
    // Joined, both halves shine with the combined character's art.
    TibbitWendleState joined;
    // Only tibbit's part is given a shield, yet both halves are expected to shine.
    joined.tibbit = alone.tibbit;
    ItemInPlay both = makeItem(ItemType::tibbitWendle, EmptyConfig{}, joined);
    const ItemRenderContext bothContext{general, room, both, frame, sheet, factory, filters};
    ItemLeafRenderer bothRenderer(playableAppearance, bothContext, parent);
    bothRenderer.tick();
    EXPECT_EQ(shines(*bothRenderer.drawing()), (std::vector<std::string>{"inSymbio", "inSymbio"}));
}

TEST(SpriteSheetTest, AVariantTheOptionDoesNotMakeUsesTheBaseFrame) {
    const sprites::FrameTable table = sprites::loadFrameTable("Quince");
    const SpriteSheet sheet(nullptr, table, {table.frames.begin(), table.frames.end()}, {"Quince", false}, table.meta,
                            {});
    const SheetFrame* variant = sheet.frame("tibbit.standing.d2.sceneryPlayer");
    ASSERT_NE(variant, nullptr);
    // Compares pointers: the fallback returns the very same entry as the base name.
    EXPECT_EQ(variant, sheet.frame("tibbit.standing.d2"));
    // These two questions do not fall back, so a caller can still find out that a variant was not
    // made.
    EXPECT_FALSE(sheet.hasTexture("dalek.dark.1"));
    EXPECT_FALSE(sheet.hasAnimation("dalek.dark"));
    // Frames copied mirrored from another keep the mirroring.
    EXPECT_TRUE(sheet.frame("tibbit.walking.d6.1")->flipX);
}

} // namespace
} // namespace tw::render
