// Monsters' sounds by kind: bumps, turns, the hum of an active monster and the noise of walking.
#include "audio/items/generic_item_sounds.h"
#include "audio/items/item_sound_families.h"

#include <cassert>

namespace tw::audio {
namespace {

// Builds a monster's sounds from a table chosen by its kind, then drives them from its state each
// tick. The constructor makes a switch for each table entry that has a sound and leaves the other
// slots empty, and tickSounds skips the empty ones. Activation and generic sounds are made for
// every kind, even one whose table is empty. Facing, activation and walking speed are read afresh
// each tick, while noticing that a value changed is left to the switches.
SoundOptions clang(double gain) {
    return {.soundId = "metalClang", .gain = gain};
}

class MonsterSounds final : public ItemSoundRendererBase {
public:
    MonsterSounds(SoundEngine& engine, const MonsterSoundTable& table) : ItemSoundRendererBase(engine) {
        // Both gains feed the output and stay in use through the switches that are given them as
        // destination. The active loop is scaled to 0.66 so that it sits under turns and steps,
        // which pass at full level.
        const auto turnsAndWalks = throughGain(1);
        const auto loops = throughGain(0.66);
        if (table.turn) {
            addSwitch(turn_, {.change = table.turn}, turnsAndWalks);
        }
        if (table.activeLoop) {
            addSwitch(activeLoop_, {.loop = table.activeLoop}, loops);
        }
        if (table.walkStart || table.walkLoop) {
            // One switch holds both walking sounds, so either may be missing: the homing bot has a
            // start and a loop, the computer bot only a loop.
            addSwitch(walking_, {.start = table.walkStart, .loop = table.walkLoop, .startAndLoopTogether = true},
                      turnsAndWalks);
        }
        addSwitch(activation_, activationSounds());
        GenericSoundChoices generic;
        // Assigned even when the table has no collision sound, so a kind such as the cyberman
        // passes an explicit none to the generic sounds.
        generic.collision = table.collision;
        generic_.emplace(engine, generic, output());
    }

private:
    void tickSounds(const ItemSoundTickContext& context) override {
        const ItemInPlay& item = context.item;
        const MonsterState* state = statePart<MonsterState>(item);
        assert(state && "monster sounds are made only for monsters");
        // Any nonzero speed in the x-y plane counts as walking; the facing alone does not.
        const bool walking = walkingSpeed(item) > 0;
        if (turn_) {
            // Counted from 1 so that every facing reads as on and a turn is a change of value.
            (*turn_)(static_cast<double>(vectorToEightDirection(state->facing)) + 1);
        }
        if (activeLoop_) {
            (*activeLoop_)(state->activated && !state->busyLickingDoughnutsOffFace.value_or(false));
        }
        if (walking_) {
            (*walking_)(walking);
        }
        (*activation_)(state->activated);
        generic_->tick(context, walking);
    }

    // Empties activation_ and generic_ too, which tickSounds uses without a check. That holds
    // because the base class stops calling tickSounds once destroy has run.
    void releaseSounds() override {
        turn_.reset();
        activeLoop_.reset();
        walking_.reset();
        activation_.reset();
        generic_.reset();
    }

    std::optional<SoundSwitch> turn_;
    std::optional<SoundSwitch> activeLoop_;
    std::optional<SoundSwitch> walking_;
    std::optional<SoundSwitch> activation_;
    std::optional<GenericItemSounds> generic_;
};

} // namespace

MonsterSoundTable monsterSoundTable(MonsterKind which) {
    switch (which) {
    case MonsterKind::skiHead:
    case MonsterKind::turtle:
        return {.collision = SoundOptions{.soundId = "softBump"}};
    case MonsterKind::dalek:
        return {.collision = clang(0.1),
                .turn = SoundOptions{.soundId = "mojoTurn", .gain = 0.3},
                .activeLoop = SoundOptions{.soundId = "mojoLoop", .gain = 1}};
    case MonsterKind::homingBot:
        return {.collision = clang(0.2),
                .activeLoop = SoundOptions{.soundId = "lowHum", .randomiseStartPoint = true},
                .walkStart = SoundOptions{.soundId = "detect"},
                .walkLoop = SoundOptions{.soundId = "robotWhirLoop", .gain = 4}};
    case MonsterKind::computerBot:
        return {.collision = clang(0.2),
                .walkLoop =
                    SoundOptions{.soundId = "glitchRobot", .varyPlaybackRate = true, .randomiseStartPoint = true}};
    case MonsterKind::cyberman:
        return {.turn = SoundOptions{.soundId = "jetpackTurnaround", .gain = 1.2},
                .activeLoop = SoundOptions{.soundId = "jetpackLoop", .gain = 0.7}};
    case MonsterKind::emperorsGuardian:
        return {.activeLoop = SoundOptions{.soundId = "jetpackLoop"}};
    case MonsterKind::bubbleRobot:
        return {.activeLoop = SoundOptions{.soundId = "bubbleRobotLoop"}};
    case MonsterKind::helicopterBug:
        return {.activeLoop = SoundOptions{.soundId = "helicopter"}};
    case MonsterKind::monkey:
        return {.turn = SoundOptions{.soundId = "monkeyTurn"}};
    case MonsterKind::elephant:
        return {.turn = SoundOptions{.soundId = "elephantHoot"}};
    // An empty table is a valid answer: these kinds have no turn, loop, walking or collision sound
    // of their own.
    case MonsterKind::elephantHead:
    case MonsterKind::emperor:
        return {};
    }
    return {};
}

// The item must carry a MonsterConfig, since its kind is read straight through the pointer. The
// table is only needed during construction; the renderer keeps no reference to it.
std::unique_ptr<ItemSoundRenderer> createMonsterSounds(SoundEngine& engine, const ItemInPlay& item) {
    const auto* config = configAs<MonsterConfig>(item);
    assert(config && "a monster has a monster config");
    return std::make_unique<MonsterSounds>(engine, monsterSoundTable(config->which));
}

} // namespace tw::audio
