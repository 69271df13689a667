// The item sound renderers driven by item states set by hand: which sounds start on which change of state.
#include "audio/items/room_item_sounds.h"
#include "item_sound_rig.h"
#include "support/error_chain.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

namespace tw::audio {
namespace {

using Labels = std::vector<std::string>;
using testing::ItemSoundRig;

// Call this after the previous frame and right before the one that should see the hit: frame adds
// 16 to the room time before it ticks, so with the clock at 32 the stamp is 48, which is what that
// tick reads. The item must have free state, because it is dereferenced without a check.
void collideNow(ItemSoundRig& rig, ItemInPlay& item, const std::string& with) {
    // Stamped with the room time the next frame reaches.
    item.state.free->collidedWith = {rig.room.roomTime + 16, ItemRefSet{}};
    // The assignment above starts with an empty set, so the item has collided with exactly one
    // thing, however many collisions were set before.
    item.state.free->collidedWith.by.insert(ItemRef::named(with));
}

// The whole sequence runs with footsteps on and off. Only the walking step expects a different
// result, which pins the setting to the footsteps and leaves the jump and landing sounds
// unaffected by it.
TEST(CharacterSounds, FootstepsWhileWalkingThenAJumpThenALanding) {
    for (const bool noFootsteps : {false, true}) {
        ItemSoundRig rig;
        ItemInPlay& wendle = rig.add("wendle", ItemType::wendle);
        wendle.state.free->standingOn = ItemRef::named("floor");
        auto sounds = rig.soundsOf(wendle, {.noFootsteps = noFootsteps});
        // Standing still starts nothing, so whatever the next frame reports was caused by the
        // walking set up below.
        EXPECT_EQ(rig.frame(*sounds, wendle), Labels{});

        wendle.state.vels.set(VelocityKind::walking, {0, 0.03, 0});
        // The box is moved by hand along with the velocity, since nothing in the rig moves items:
        // frame only ticks the sounds and mixes.
        wendle.state.box.y += 0.5;
        EXPECT_EQ(rig.frame(*sounds, wendle), noFootsteps ? Labels{} : Labels{"wendleWalk"}) << noFootsteps;

        PlayableFields& playable = *playableFields(wendle);
        playable.jumped = true;
        wendle.state.free->standingOn.reset();
        wendle.state.box.z = 2;
        wendle.state.vels.set(VelocityKind::gravity, {0, 0, 0.2});
        // The rig sorts labels by character code, where capitals come before small letters, so
        // JumpStart is listed ahead of Jumping. Expected lists have to be written in that order.
        EXPECT_EQ(rig.frame(*sounds, wendle), (Labels{"wendleJumpStart", "wendleJumping"}));
        // The lookup skips sources that are already stopping, so footsteps that are still fading
        // out count as gone.
        EXPECT_TRUE(rig.playing("wendleWalk").empty()) << "no footsteps in the air";

        wendle.state.box.z = 0;
        wendle.state.vels.set(VelocityKind::gravity, {});
        wendle.state.vels.set(VelocityKind::walking, {});
        wendle.state.free->standingOn = ItemRef::named("floor");
        // The landing needs the support restored and the collision stamped for the same frame.
        // Each of the two accounts for one of the bumps expected below.
        collideNow(rig, wendle, "floor");
        // Landing on the floor is both a landing and a collision.
        EXPECT_EQ(rig.frame(*sounds, wendle), (Labels{"softBump", "softBump"}));
        EXPECT_TRUE(rig.playing("wendleJumping").empty());
    }
}

// Unlike the jump test, the jumped flag is left alone here: support is lost, the box drops and
// gravity points down, and only the fall loop may start.
TEST(CharacterSounds, WalkingOffALedgeStopsTheFootstepsAndStartsTheFallLoop) {
    struct Case {
        ItemType type;
        std::string fall;
    };
    // The same ledge gives a different loop for each character, and the walking label is built
    // from the type name, so a row needs only the type and the fall sound.
    for (const Case& c : {Case{ItemType::tibbit, "glide"}, Case{ItemType::wendle, "fall"}}) {
        ItemSoundRig rig;
        ItemInPlay& character = rig.add(std::string(itemTypeName(c.type)), c.type, {16, 16, 24, 12, 12, 12});
        character.state.free->standingOn = ItemRef::named("block");
        character.state.vels.set(VelocityKind::walking, {0.03, 0, 0});
        auto sounds = rig.soundsOf(character);
        // The walking velocity was set before the first frame, so the footsteps start at once,
        // with no earlier frame at rest needed.
        EXPECT_EQ(rig.frame(*sounds, character), Labels{std::string(itemTypeName(c.type)) + "Walk"});
        character.state.box.x += 0.5;
        // This frame keeps the character walking on the block so that the footsteps are well under
        // way before the ledge. What it starts is not checked.
        rig.frame(*sounds, character);

        character.state.free->standingOn.reset();
        character.state.box.z -= 1;
        character.state.vels.set(VelocityKind::gravity, {0, 0, -0.1});
        EXPECT_EQ(rig.frame(*sounds, character), Labels{c.fall});
        EXPECT_TRUE(rig.playing(std::string(itemTypeName(c.type)) + "Walk").empty());
    }
}

// One character goes through all the changes in turn on the same renderer, so each step also shows
// that the sounds of earlier steps are not started again.
TEST(CharacterSounds, AccentDeathCarryingAndTeleporting) {
    struct Case {
        ItemType type;
        std::string accent;
        bool carries;
    };
    for (const Case& c : {Case{ItemType::tibbit, "tibbitAccent", false}, Case{ItemType::wendle, "wendleAccent", true},
                          Case{ItemType::tibbitWendle, "tibbitWendleAccent", true}}) {
        ItemSoundRig rig;
        ItemInPlay& character = rig.add(std::string(itemTypeName(c.type)), c.type);
        character.state.free->standingOn = ItemRef::named("floor");
        // A character without tibbit state gives null here and its wendle state is used instead.
        // The fields are shared by both kinds, so the rest of the test need not know which one it
        // got.
        CharacterFields* fields = tibbitState(character);
        if (!fields) {
            fields = wendleState(character);
        }
        // Just switched to: the accent sounds on the very first frame.
        fields->gameTime = 100;
        // Equal times mean that zero game time has passed since the switch. The later jump to 900
        // puts the switch 800 in the past, and the accent must not sound again.
        fields->switchedToAt = 100;
        auto sounds = rig.soundsOf(character);
        EXPECT_EQ(rig.frame(*sounds, character), Labels{c.accent});
        fields->gameTime = 900;
        EXPECT_EQ(rig.frame(*sounds, character), Labels{});

        if (c.carries) {
            // Picking up and putting down use the same sound and differ only in rate, 0.95 against
            // 1.05, so the label alone cannot tell them apart.
            wendleState(character)->carrying = CarriedItem(ItemInPlay{});
            EXPECT_EQ(rig.frame(*sounds, character), Labels{"carry"});
            EXPECT_FLOAT_EQ(rig.playing("carry").back()->playbackRate(), 0.95f);
            wendleState(character)->carrying.reset();
            EXPECT_EQ(rig.frame(*sounds, character), Labels{"carry"});
            // The pick-up tone lasts about 0.3 s and only one or two 16 ms frames have passed, so
            // two carry sources are playing by now. The last one in the list is the one that was
            // just started.
            EXPECT_FLOAT_EQ(rig.playing("carry").back()->playbackRate(), 1.05f);
        }

        PlayableFields& playable = *playableFields(character);
        playable.teleporting = Teleporting{TeleportPhase::out, "elsewhere", 0};
        EXPECT_EQ(rig.frame(*sounds, character), Labels{"teleportOut"});
        // The phase goes straight from out to in without a frame between teleports, so the change
        // of phase by itself has to start the second sound.
        playable.teleporting->phase = TeleportPhase::in;
        EXPECT_EQ(rig.frame(*sounds, character), Labels{"teleportIn"});
        playable.teleporting.reset();
        playable.action = CharacterAction::death;
        EXPECT_EQ(rig.frame(*sounds, character), Labels{"uhOh"});
        // The action is still death, but nothing starts: the sound belongs to the change into
        // death and not to being in it.
        EXPECT_EQ(rig.frame(*sounds, character), Labels{});
    }
}

// The two halves of the combined character supply different sounds, so this guards against taking
// both the footsteps and the jump from one of them.
TEST(CharacterSounds, TheCombinedCharacterWalksAsWendleAndJumpsAsTibbit) {
    ItemSoundRig rig;
    ItemInPlay& joined = rig.add("tibbitWendle", ItemType::tibbitWendle, {16, 16, 0, 12, 12, 24});
    joined.state.free->standingOn = ItemRef::named("floor");
    auto sounds = rig.soundsOf(joined);
    rig.frame(*sounds, joined);
    joined.state.vels.set(VelocityKind::walking, {0, 0.03, 0});
    EXPECT_EQ(rig.frame(*sounds, joined), Labels{"wendleWalk"});
    playableFields(joined)->jumped = true;
    joined.state.free->standingOn.reset();
    joined.state.box.z = 1;
    joined.state.vels.set(VelocityKind::gravity, {0, 0, 0.2});
    EXPECT_EQ(rig.frame(*sounds, joined), (Labels{"tibbitJumpStart", "tibbitJumping"}));
}

// Each row is one monster taken through the steps in column order, with the earlier changes left
// in place: by the collision it is active, facing left and walking. An empty column means the step
// is run and must be silent, not that it is skipped.
TEST(MonsterSounds, EachKindActivatesTurnsWalksAndBumpsWithItsOwnSounds) {
    struct Case {
        MonsterKind which;
        Labels activated;
        Labels turned;
        Labels walked;
        Labels collided;
    };
    // The lists hold only what a step starts. A loop begun on activation keeps playing through the
    // later steps but is not listed again, because the rig reports new sources only.
    const Case cases[] = {
        {MonsterKind::dalek, {"activate", "mojoLoop"}, {"mojoTurn"}, {}, {"metalClang"}},
        {MonsterKind::homingBot, {"activate", "lowHum"}, {}, {"detect", "robotWhirLoop"}, {"metalClang"}},
        {MonsterKind::computerBot, {"activate"}, {}, {"glitchRobot"}, {"metalClang"}},
        {MonsterKind::cyberman, {"activate", "jetpackLoop"}, {"jetpackTurnaround"}, {}, {}},
        {MonsterKind::emperorsGuardian, {"activate", "jetpackLoop"}, {}, {}, {}},
        {MonsterKind::bubbleRobot, {"activate", "bubbleRobotLoop"}, {}, {}, {}},
        {MonsterKind::helicopterBug, {"activate", "helicopter"}, {}, {}, {}},
        {MonsterKind::monkey, {"activate"}, {"monkeyTurn"}, {}, {}},
        {MonsterKind::elephant, {"activate"}, {"elephantHoot"}, {}, {}},
        {MonsterKind::skiHead, {"activate"}, {}, {}, {"softBump"}},
        {MonsterKind::turtle, {"activate"}, {}, {}, {"softBump"}},
        {MonsterKind::emperor, {"activate"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::string name(enumName(c.which));
        ItemSoundRig rig;
        ItemInPlay& monster = rig.add("monster", ItemType::monster);
        // The kind is set before the renderer is made, so the renderer never sees the monster with
        // its default config.
        monster.config = ItemConfig{MonsterConfig{.which = c.which}};
        monster.state.free->standingOn = ItemRef::named("floor");
        // The get throws if the item does not hold monster state. The reference stays good for the
        // whole case because the fields are changed in place and the variant is never assigned
        // anew.
        auto& state = std::get<MonsterState>(monster.state.typeState);
        state.activated = false;
        auto sounds = rig.soundsOf(monster);
        // An inactive monster is silent, and this frame comes first so that activation is seen as
        // a change. The platform test shows that something already active on its first frame gives
        // no activation sound.
        EXPECT_EQ(rig.frame(*sounds, monster), Labels{}) << name;
        state.activated = true;
        EXPECT_EQ(rig.frame(*sounds, monster), c.activated) << name;
        state.facing = directionVector(Direction::left);
        EXPECT_EQ(rig.frame(*sounds, monster), c.turned) << name;
        monster.state.vels.set(VelocityKind::walking, {0.02, 0, 0});
        EXPECT_EQ(rig.frame(*sounds, monster), c.walked) << name;
        collideNow(rig, monster, "wall");
        EXPECT_EQ(rig.frame(*sounds, monster), c.collided) << name;
        // The monster is still active here, so it is this flag alone that has to silence the
        // loops.
        state.busyLickingDoughnutsOffFace = true;
        rig.frame(*sounds, monster);
        // All five loops are looked up for every monster rather than only its own, which saves a
        // further table column. For a kind that never had the loop the check simply holds.
        for (const char* loop : {"mojoLoop", "lowHum", "jetpackLoop", "bubbleRobotLoop", "helicopter"}) {
            EXPECT_TRUE(rig.playing(loop).empty()) << name << " licking doughnuts still plays " << loop;
        }
    }
}

// Scraping needs two things at once: someone other than the support acting on the block, and the
// block really moving. Each of the three pushes changes one of them.
TEST(GenericItemSounds, APushedBlockScrapesOnlyWhileItMovesAndARollingBallRollsInstead) {
    ItemSoundRig rig;
    ItemInPlay& block = rig.add("block", ItemType::pushableBlock);
    block.state.free->standingOn = ItemRef::named("floor");
    auto sounds = rig.soundsOf(block);
    rig.frame(*sounds, block);
    // Sets up a push for the next frame only. The captures are by reference, so the stamp is
    // worked out from the clock at the time of the call, and the helper has to be called again
    // before each frame that should count as pushed.
    const auto pushBy = [&](const std::string& by, double dx) {
        block.state.actedOnAt = {rig.room.roomTime + 16, ItemRefSet{}, true, false};
        block.state.actedOnAt.by.insert(ItemRef::named(by));
        block.state.box.x += dx;
    };
    pushBy("tibbit", 0.5);
    EXPECT_EQ(rig.frame(*sounds, block), Labels{"heavyScrape"});
    pushBy("tibbit", 0);
    rig.frame(*sounds, block);
    EXPECT_TRUE(rig.playing("heavyScrape").empty()) << "pushed against a wall it does not move";
    // The floor is also what the block stands on, so although the box moves by the same 0.5 as in
    // the first push, nobody but the support has acted on it.
    pushBy("floor", 0.5);
    EXPECT_EQ(rig.frame(*sounds, block), Labels{}) << "carried along by its support only";

    ItemInPlay& ball = rig.add("ball", ItemType::ball);
    ball.state.free->standingOn = ItemRef::named("floor");
    auto ballSounds = rig.soundsOf(ball);
    rig.frame(*ballSounds, ball);
    // The speed and the step agree: 0.05 times the 16 ms frame is the 0.8 the box is moved by
    // below.
    ball.state.vels.set(VelocityKind::sliding, {0.05, 0, 0});
    ball.state.actedOnAt = {rig.room.roomTime + 16, ItemRefSet{}, true, false};
    ball.state.actedOnAt.by.insert(ItemRef::named("tibbit"));
    ball.state.box.x += 0.8;
    EXPECT_EQ(rig.frame(*ballSounds, ball), Labels{"rollingBallLoop"});
    EXPECT_FLOAT_EQ(rig.playing("rollingBallLoop")[0]->playbackRate(), 0.5f);
}

// The stander is never taken off the conveyor, so the end sound can only come from disabling it.
TEST(MechanismSounds, AConveyorStartsLoopsAndEndsWhileStoodOnAndEnabled) {
    ItemSoundRig rig;
    ItemInPlay& conveyor = rig.add("conveyor", ItemType::conveyor);
    auto sounds = rig.soundsOf(conveyor);
    rig.frame(*sounds, conveyor);
    conveyor.state.stoodOnBy.insert(ItemRef::named("tibbit"));
    EXPECT_EQ(rig.frame(*sounds, conveyor), Labels{"conveyorStart"});
    EXPECT_FLOAT_EQ(rig.playing("conveyorStart")[0]->playbackRate(), 2.0f);
    // The 0.3 s start sound ends, and the loop follows it.
    for (int frame = 0; frame < 20; ++frame) {
        // At double rate the 0.3 s tone is over in 0.15 s, a little more than nine frames. Twenty
        // frames make 320 ms, which leaves ample room for the handover to the loop.
        rig.frame(*sounds, conveyor);
    }
    // This looks at the whole context and not at one label, so it also shows that the start sound
    // is gone and that just one loop is running.
    EXPECT_EQ(rig.audible(), Labels{"conveyorLoop"});
    std::get<ConveyorState>(conveyor.state.typeState).disabled = true;
    EXPECT_EQ(rig.frame(*sounds, conveyor), Labels{"conveyorEnd"});
    EXPECT_TRUE(rig.playing("conveyorLoop").empty());
}

// The two switches take their position from different places: the one in the room from its own
// state, the other from the user setting named by its path.
TEST(MechanismSounds, SwitchesClickHigherToLeftAndInStoreOnesFollowTheSetting) {
    ItemSoundRig rig;
    ItemInPlay& inRoom = rig.add("switch", ItemType::switchItem);
    ItemInPlay& inStore = rig.add("crtSwitch", ItemType::switchItem);
    inStore.config = ItemConfig{SwitchConfig{.type = SwitchScope::inStore, .path = "displaySettings.crtFilter"}};
    bool crtFilter = false;
    // The flag is captured by reference, so changing the local variable is enough for the next
    // tick to see a new setting. Any other path reads as false.
    rig.userSetting = [&](std::string_view path) { return path == "displaySettings.crtFilter" && crtFilter; };
    auto inRoomSounds = rig.soundsOf(inRoom);
    auto inStoreSounds = rig.soundsOf(inStore);
    rig.frame(*inRoomSounds, inRoom);
    // Both switches get a frame before anything changes, so the clicks below come from a change
    // and not from first sight of a position.
    rig.frame(*inStoreSounds, inStore);

    std::get<SwitchState>(inRoom.state.typeState).setting = Setting::right;
    EXPECT_EQ(rig.frame(*inRoomSounds, inRoom), Labels{"switchClick"});
    EXPECT_FLOAT_EQ(rig.playing("switchClick").back()->playbackRate(), 0.95f);
    std::get<SwitchState>(inRoom.state.typeState).setting = Setting::left;
    EXPECT_EQ(rig.frame(*inRoomSounds, inRoom), Labels{"switchClick"});
    EXPECT_FLOAT_EQ(rig.playing("switchClick").back()->playbackRate(), 1.05f);

    // The room switch has moved twice by now, yet the other one stays quiet because its setting
    // has not changed.
    EXPECT_EQ(rig.frame(*inStoreSounds, inStore), Labels{});
    crtFilter = true;
    EXPECT_EQ(rig.frame(*inStoreSounds, inStore), Labels{"switchClick"});
}

// Each row turns on one condition: who is standing there, whether the teleporter waits for a
// planet to be liberated, whether that planet is, and which kind of teleporter it is.
TEST(MechanismSounds, TheTeleporterSirenNeedsACharacterOnAWorkingTeleporter) {
    struct Case {
        const char* what;
        ItemType type;
        std::string stander;
        std::optional<std::string> activatedOnStoreValue;
        bool liberated;
        Labels expected;
        // Compared only when a siren is expected, so the value in the silent rows has no effect.
        float rate;
    };
    const Case cases[] = {
        {"character on teleporter", ItemType::teleporter, "tibbit", {}, false, {"teleportWarningSiren"}, 1.0f},
        {"block on teleporter", ItemType::teleporter, "block", {}, false, {}, 1.0f},
        {"not yet liberated", ItemType::teleporter, "wendle", "planetsLiberated.safari", false, {}, 1.0f},
        {"liberated", ItemType::teleporter, "wendle", "planetsLiberated.safari", true, {"teleportWarningSiren"}, 1.0f},
        {"portable", ItemType::portableTeleporter, "wendle", {}, false, {"teleportWarningSiren"}, 1.25f},
    };
    for (const Case& c : cases) {
        ItemSoundRig rig;
        rig.add("tibbit", ItemType::tibbit);
        rig.add("wendle", ItemType::wendle);
        // The reference in stoodOnBy is just a name. Every possible stander is therefore put in
        // the room under the id the table uses, so that the name matches an item of the right
        // type.
        rig.add("block", ItemType::block);
        ItemInPlay& teleporter = rig.add("teleporter", c.type);
        std::get<TeleporterState>(teleporter.state.typeState).activatedOnStoreValue = c.activatedOnStoreValue;
        // Set in every case, but it can matter only to the rows whose teleporter names this
        // planet. The cast is the index of the planet in the progress array.
        rig.progress.planetsLiberated[static_cast<std::size_t>(Planet::safari)] = c.liberated;
        auto sounds = rig.soundsOf(teleporter);
        rig.frame(*sounds, teleporter);
        teleporter.state.stoodOnBy.insert(ItemRef::named(c.stander));
        EXPECT_EQ(rig.frame(*sounds, teleporter), c.expected) << c.what;
        if (!c.expected.empty()) {
            EXPECT_FLOAT_EQ(rig.playing("teleportWarningSiren")[0]->playbackRate(), c.rate) << c.what;
        }
    }
}

// One rotor source runs throughout and has its rate changed while playing, which is why the later
// frames report no new sounds.
TEST(MechanismSounds, ALiftRotorSpeedsUpWithItsClimbAndGetsLouderAsItsSpeedChanges) {
    ItemSoundRig rig;
    ItemInPlay& lift = rig.add("lift", ItemType::lift);
    auto sounds = rig.soundsOf(lift);
    EXPECT_EQ(rig.frame(*sounds, lift), Labels{"helicopter"});
    // Keeps a shared pointer of its own, so the source can still be examined after the renderer
    // has been destroyed.
    const auto rotor = rig.playing("helicopter")[0];
    EXPECT_FLOAT_EQ(rotor->playbackRate(), 1.0f);
    lift.state.vels.set(VelocityKind::lift, {0, 0, 0.1});
    EXPECT_EQ(rig.frame(*sounds, lift), Labels{});
    EXPECT_FLOAT_EQ(rotor->playbackRate(), 1.3f);
    lift.state.vels.set(VelocityKind::lift, {0, 0, -0.4});
    rig.frame(*sounds, lift);
    // Climbing at 0.1 added 0.3 to the resting rate of 1. The same proportion at -0.4 would give 1
    // - 1.2 = -0.2, but the rate expected is 0.5, so a fast descent still leaves the rotor turning
    // forwards.
    EXPECT_FLOAT_EQ(rotor->playbackRate(), 0.5f);
    sounds->destroy();
    // Destroying the renderer asks the source to stop. The flag is checked instead of the list of
    // playing sources, as a source may stay in that list while it fades.
    EXPECT_TRUE(rotor->stopping());
}

// Several mechanisms share one rig and one context. That works because frame compares the sources
// before and after a single tick, so sounds left over from an earlier item are not counted for the
// next.
TEST(MechanismSounds, ButtonsTogglesSpringsAndActivation) {
    ItemSoundRig rig;
    ItemInPlay& button = rig.add("button", ItemType::button);
    auto buttonSounds = rig.soundsOf(button);
    rig.frame(*buttonSounds, button);
    std::get<ButtonState>(button.state.typeState).pressed = true;
    EXPECT_EQ(rig.frame(*buttonSounds, button), Labels{"buttonOn"});
    std::get<ButtonState>(button.state.typeState).pressed = false;
    EXPECT_EQ(rig.frame(*buttonSounds, button), Labels{"buttonOff"});

    ItemInPlay& toaster = rig.add("toaster", ItemType::deadlyBlock);
    toaster.config = ItemConfig{DeadlyBlockConfig{.style = DeadlyBlockStyle::toaster}};
    auto toasterSounds = rig.soundsOf(toaster);
    rig.frame(*toasterSounds, toaster);
    // For the toaster, disabled means popped up, so turning it on gives the pop-up sound and
    // turning it off the push-down.
    std::get<DeadlyBlockState>(toaster.state.typeState).disabled = true;
    EXPECT_EQ(rig.frame(*toasterSounds, toaster), Labels{"toasterPopUp"});
    std::get<DeadlyBlockState>(toaster.state.typeState).disabled = false;
    EXPECT_EQ(rig.frame(*toasterSounds, toaster), Labels{"toasterPushDown"});
    ItemInPlay& volcano = rig.add("volcano", ItemType::deadlyBlock);
    volcano.config = ItemConfig{DeadlyBlockConfig{}};
    // A deadly block with the default config has no sound at all. The factory says so with a null
    // renderer, which the rig passes on without connecting anything, so callers must check before
    // ticking.
    EXPECT_EQ(rig.soundsOf(volcano), nullptr);

    // A bounce: the stander leaves and the spring's stood-on time has moved on. Standing still on it is silent.
    ItemInPlay& spring = rig.add("spring", ItemType::spring);
    auto springSounds = rig.soundsOf(spring);
    rig.frame(*springSounds, spring);
    // The second round shows that the renderer is ready for another bounce once the spring has
    // been left.
    for (int bounce = 0; bounce < 2; ++bounce) {
        spring.state.stoodOnBy.insert(ItemRef::named("tibbit"));
        spring.state.stoodOnUntilRoomTime = rig.room.roomTime + 16;
        EXPECT_EQ(rig.frame(*springSounds, spring), Labels{});
        // The stood-on time moves on while the stander is still there, as it does on every frame
        // of standing. That must not be taken for a bounce.
        spring.state.stoodOnUntilRoomTime = rig.room.roomTime + 16;
        EXPECT_EQ(rig.frame(*springSounds, spring), Labels{});
        spring.state.stoodOnBy.clear();
        // The time has to move on in the same frame that the stander goes. In the frame after this
        // one the spring is just as empty but the time stays put, and nothing sounds.
        spring.state.stoodOnUntilRoomTime = rig.room.roomTime + 16;
        EXPECT_EQ(rig.frame(*springSounds, spring), Labels{"springBoing"}) << bounce;
        EXPECT_EQ(rig.frame(*springSounds, spring), Labels{});
    }

    ItemInPlay& platform = rig.add("platform", ItemType::movingPlatform);
    std::get<MovingPlatformState>(platform.state.typeState).activated = true;
    auto platformSounds = rig.soundsOf(platform);
    // The platform was active before its first frame, so only the loop starts. A room entered with
    // machines already running would otherwise open with a burst of activation sounds.
    EXPECT_EQ(rig.frame(*platformSounds, platform), Labels{"lowerSmallMotorLoop"})
        << "no activation sound on the first frame";
    std::get<MovingPlatformState>(platform.state.typeState).activated = false;
    EXPECT_EQ(rig.frame(*platformSounds, platform), Labels{"deactivate"});
    EXPECT_TRUE(rig.playing("lowerSmallMotorLoop").empty());
}

// The sound depends on what the bubbles replaced and, for a pickup, also on what it gave. Rows
// with an empty list stand for things that vanish silently.
TEST(OneShotSounds, BubblesSoundByWhatVanished) {
    struct Case {
        BubblesWas was;
        Labels expected;
    };
    const Case cases[] = {
        {{BubblesWasType::pickup, PickupGives::reincarnation}, {"collectedItem"}},
        {{BubblesWasType::pickup, PickupGives::bag}, {"collectedItem"}},
        {{BubblesWasType::pickup, PickupGives::extraLife}, {"collectedRabbit"}},
        {{BubblesWasType::pickup, PickupGives::shield}, {"collectedRabbit"}},
        {{BubblesWasType::pickup, PickupGives::crown}, {"fanfare"}},
        {{BubblesWasType::pickup, PickupGives::scroll}, {}},
        {{BubblesWasType::disappearing, {}}, {"destroy"}},
        {{BubblesWasType::firedDoughnut, {}}, {"doughnutSplat"}},
        {{BubblesWasType::hushPuppy, {}}, {"hushPuppyVanish"}},
    };
    for (const Case& c : cases) {
        ItemSoundRig rig;
        ItemInPlay& bubbles = rig.add("bubbles", ItemType::bubbles);
        bubbles.config = ItemConfig{BubblesConfig{.was = c.was}};
        auto sounds = rig.soundsOf(bubbles);
        if (c.expected.empty()) {
            // Silence shows up as having no renderer, not as a renderer that starts nothing, so
            // there is nothing to tick for this row.
            EXPECT_EQ(sounds, nullptr);
            continue;
        }
        // Bubbles need no change of state: their sound starts on the very first frame, and the
        // second frame shows that it is not repeated.
        EXPECT_EQ(rig.frame(*sounds, bubbles), c.expected);
        EXPECT_EQ(rig.frame(*sounds, bubbles), Labels{}) << "only once";
    }
}

// The three rows are the default sound, a sound named by the config, and silence, for which no
// renderer is made.
TEST(OneShotSounds, EmittersSoundOnEachEmissionUnlessTheirSoundIsNull) {
    struct Case {
        std::optional<std::string> sound;
        bool silent;
        Labels expected;
    };
    const Case cases[] = {
        {{}, false, {"emit"}},
        {"door", false, {"door"}},
        {{}, true, {}},
    };
    for (const Case& c : cases) {
        ItemSoundRig rig;
        ItemInPlay& emitter = rig.add("emitter", ItemType::emitter);
        EmitterConfig config;
        config.sound = c.sound;
        config.silent = c.silent;
        emitter.config = ItemConfig{config};
        auto sounds = rig.soundsOf(emitter);
        if (c.expected.empty()) {
            EXPECT_EQ(sounds, nullptr) << c.silent;
            continue;
        }
        auto& state = std::get<EmitterState>(emitter.state.typeState);
        EXPECT_EQ(rig.frame(*sounds, emitter), Labels{});
        // An emission is known only by its time stamp. It is set to the room time of the coming
        // frame, and since it then stays the same, the frame after that is silent.
        state.lastEmittedAtRoomTime = rig.room.roomTime + 16;
        EXPECT_EQ(rig.frame(*sounds, emitter), c.expected);
        EXPECT_EQ(rig.frame(*sounds, emitter), Labels{});
    }
}

// Playing once is kept up in two ways: the renderer does not repeat itself, and the item's state
// tells a new renderer that the sound has already been played.
TEST(OneShotSounds, ASoundEffectPlaysOncePerVisitAndFadesWhenTheRoomGoes) {
    ItemSoundRig rig;
    ItemInPlay& tune = rig.add("roomEntrySound", ItemType::soundEffect, {});
    tune.config = SoundEffectConfig{"safari", 1, 1.2};
    auto sounds = rig.soundsOf(tune);
    EXPECT_EQ(rig.frame(*sounds, tune), Labels{"safari"});
    // What is recorded is the id of the item, not of its sound, so two items using the same tune
    // would be told apart.
    EXPECT_EQ(rig.played, Labels{"roomEntrySound"});
    EXPECT_FLOAT_EQ(rig.playing("safari")[0]->playbackRate(), 1.2f);
    EXPECT_EQ(rig.frame(*sounds, tune), Labels{});
    sounds->destroy();
    EXPECT_TRUE(rig.playing("safari").empty());

    // Rebuilt (as after a pause) once it has played: silent.
    std::get<SoundEffectState>(tune.state.typeState).played = true;
    // The new renderer has no memory of the first one, so only the played flag in the item's state
    // can keep it silent.
    auto rebuilt = rig.soundsOf(tune);
    EXPECT_EQ(rig.frame(*rebuilt, tune), Labels{});
}

// Of the four items only the character and the lift have renderers, hence the count of two. The
// floor and the wall are there to show that silent items are passed over.
TEST(RoomItemSounds, OneRendererPerSoundingItemMadeAndDestroyedAsItemsComeAndGo) {
    ItemSoundRig rig;
    rig.add("floor", ItemType::floor, {0, 0, -12, 128, 128, 12});
    rig.add("wall", ItemType::wall);
    rig.add("tibbit", ItemType::tibbit).state.free->standingOn = ItemRef::named("floor");
    rig.add("lift", ItemType::lift);
    RoomSoundOutput roomOutput(*rig.context, rig.context->output());
    const ScreenXOf screenX = [](const Xyz& point, const Xy&) { return point.y - point.x; };
    RoomItemSounds sounds(rig.engine, &roomOutput, {}, screenX);
    // The same frame is ticked again after the lift has been taken away and must give a lower
    // count, so it has to refer to the live room and not to a copy.
    const RoomSoundFrame frame{.gameState = rig.gameState, .room = rig.room, .deltaMS = 16};
    sounds.tick(frame);
    EXPECT_EQ(sounds.soundingItemCount(), 2u);
    EXPECT_EQ(rig.playing("helicopter").size(), 1u);
    // Nobody tells the sounds about the removal. The next tick has to notice that the item is gone
    // and let its renderer go.
    rig.room.items.take("lift");
    sounds.tick(frame);
    EXPECT_EQ(sounds.soundingItemCount(), 1u);
    EXPECT_TRUE(rig.playing("helicopter").empty()) << "the departed lift's rotor fades";

    RoomItemSounds paused(rig.engine, &roomOutput, {.paused = true}, screenX);
    paused.tick(frame);
    // While paused neither item gets a renderer, although both had one in the same room before.
    EXPECT_EQ(paused.soundingItemCount(), 0u);

    // A missing room output is accepted on construction and raised only by the tick that finds an
    // item with sound, so just the tick is inside the try.
    RoomItemSounds withoutRoomOutput(rig.engine, nullptr, {}, screenX);
    try {
        withoutRoomOutput.tick(frame);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "item renderer has sound, but room renderer does not - this probably "
                                             "means that they disagree on if the user has sound muted");
    }
    // Muting applies to the whole engine, so it comes after every check that needs sound. With it
    // on, the missing room output is no longer an error, as no item has a renderer to connect.
    rig.engine.setMuted(true);
    RoomItemSounds muted(rig.engine, nullptr, {}, screenX);
    muted.tick(frame);
    EXPECT_EQ(muted.soundingItemCount(), 0u);
}

TEST(RoomItemSounds, ANonFinitePositionIsRaisedWithTheItem) {
    ItemSoundRig rig;
    rig.add("lift", ItemType::lift, {0, 0, NAN, 16, 16, 12});
    RoomSoundOutput roomOutput(*rig.context, rig.context->output());
    // The screen position given here is always finite, so the error can only come from the NaN in
    // the lift's box.
    RoomItemSounds sounds(rig.engine, &roomOutput, {}, [](const Xyz&, const Xy&) { return 0.0; });
    try {
        sounds.tick({.gameState = rig.gameState, .room = rig.room, .deltaMS = 16});
        FAIL() << "no error";
    } catch (const std::exception& error) {
        const auto chain = errorChainMessages(error);
        // An assertion that ends the test, since the two lines below index into the chain. The
        // outer message names the item and the inner one gives the cause.
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ(chain[0], "could not tick the sounds of item \"lift\"");
        // Only the start of the message is pinned, which leaves the details after the semicolon
        // free to change.
        EXPECT_TRUE(chain[1].starts_with("y position for sound rendering is not finite;")) << chain[1];
    }
}

} // namespace
} // namespace tw::audio
