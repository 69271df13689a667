// The room mechanisms' sounds: switches, buttons, conveyors, lifts, teleporters, moving platforms, charles, lamps,
// toasters and springs.
#include "audio/items/generic_item_sounds.h"
#include "audio/items/item_sound_families.h"
#include "audio/items/switched_sounds.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tw::audio {
namespace {

/// The lift's rotor: always turning, faster while the lift climbs, louder while its speed changes.
class LiftSounds final : public ItemSoundRendererBase {
public:
    explicit LiftSounds(SoundEngine& engine) : ItemSoundRendererBase(engine) {}

private:
    // One looping source is started and then retuned every tick, instead of a switch starting and
    // stopping it. While `source_` is empty, each tick tries to start it again with the current
    // rate and gain.
    void tickSounds(const ItemSoundTickContext& context) override {
        const double velocity = context.item.state.vels.get(VelocityKind::lift).z;
        // Change of velocity per millisecond. The first frame has no earlier velocity to compare
        // with and counts as no change; the lower bound on the divisor prevents a division by zero
        // when no game time has passed.
        const double change = first_ ? 0 : std::abs(velocity - previousVelocity_) / std::max(context.deltaMS, 0.0001);
        // At rest the rate is 1; a velocity of 0.1 gives 1.3 and -0.1 gives 0.7. The floor of 0.5
        // is reached at about -0.167, so a fast descent can't bring the rate to zero or below.
        const double rate = std::max(0.5, 1 + 3 * velocity);
        // A steady velocity gives 0.5, a change of 0.000013 gives 0.75, and 0.000026 or more gives
        // the full 1.
        const double gain = std::min(1.0, 0.5 + 0.5 * change / 0.000026);
        if (!source_) {
            SoundOptions rotor{.soundId = "helicopter", .playbackRate = rate, .gain = gain, .loop = true};
            source_ = engine().playSound(rotor);
            gain_ = engine().attachGain(source_, rotor, output(), false);
        } else {
            source_->setPlaybackRate(static_cast<float>(rate));
            gain_->setGain(static_cast<float>(gain));
        }
        previousVelocity_ = velocity;
        first_ = false;
    }

    void releaseSounds() override {
        // The lift may be destroyed before its rotor ever started, in which case there is nothing
        // to fade.
        if (source_) {
            engine().stopWithFade(source_, gain_);
        }
    }

    std::shared_ptr<BufferSourceNode> source_;
    std::shared_ptr<GainNode> gain_;
    double previousVelocity_ = 0;
    bool first_ = true;
};

bool standsOnIt(const ItemSoundTickContext& context) {
    return !context.item.state.stoodOnBy.empty();
}

bool teleporterWorks(const ItemSoundTickContext& context) {
    const auto* teleporter = statePart<TeleporterState>(context.item);
    // A teleporter with no state part, or with no store value to depend on, works unconditionally.
    if (!teleporter || !teleporter->activatedOnStoreValue) {
        return true;
    }
    constexpr std::string_view prefix = "planetsLiberated.";
    const std::string_view path = *teleporter->activatedOnStoreValue;
    // A path without the prefix, or with a planet name that doesn't parse, leaves `planet` empty,
    // and the teleporter then counts as not working. For a path that does match, the text after
    // the prefix is what gets parsed.
    const auto planet = path.starts_with(prefix) ? parseEnum<Planet>(path.substr(prefix.size())) : std::nullopt;
    return planet && context.progress && context.progress->isLiberated(*planet);
}

bool characterStandsOnIt(const ItemSoundTickContext& context) {
    const ItemRefSet& standers = context.item.state.stoodOnBy;
    return std::any_of(standers.begin(), standers.end(), [&](const ItemRef& ref) {
        // A reference may fail to resolve to an item in the room; it is passed over, and the
        // remaining standers are still checked.
        const ItemInPlay* stander = context.room.items.resolve(ref);
        return stander && isCharacter(*stander);
    });
}

Setting switchSetting(const ItemSoundTickContext& context) {
    const auto* config = configAs<SwitchConfig>(context.item);
    // The user setting is used only if the scope is in-store, a path is configured and a reader
    // was supplied. If one of these is missing, the switch falls back to its own state, and to
    // left if it has none.
    if (config && config->type == SwitchScope::inStore && config->path && context.userSetting) {
        return (*context.userSetting)(*config->path) ? Setting::right : Setting::left;
    }
    const auto* state = statePart<SwitchState>(context.item);
    return state ? state->setting : Setting::left;
}

// An item without this state part reads as activated, so it sounds as if it were permanently on.
// The button and conveyor readers below take the opposite default and read a missing state as off.
template <class State> SwitchedSounds::Reader activatedOf() {
    return [](const ItemSoundTickContext& context) {
        const auto* state = statePart<State>(context.item);
        return SoundSwitchValue(!state || state->activated);
    };
}

SoundSwitchBehaviour servo() {
    return {.start = SoundOptions{.soundId = "servoStart", .gain = 0.5},
            .loop = SoundOptions{.soundId = "servoLoop", .gain = 0.5},
            .stop = SoundOptions{.soundId = "servoStop", .gain = 0.5}};
}

/// Charles's servo runs while a joystick moved it during this frame.
class JoystickWatch {
public:
    // Call this once per tick: it opens and closes its own frame memory, so a second call in the
    // same tick would find the stamp no longer newer than the remembered time and return false.
    bool movedThisFrame(const ItemSoundTickContext& context) {
        const auto& free = context.item.state.free;
        const double at = free ? free->controlledWithJoystickAtRoomTime : neverTime;
        memory_.beginFrame(context.item, context.room.roomTime);
        // An item that was never moved by joystick is ruled out before its stamp is compared with
        // any room time.
        const bool moved = at != neverTime && memory_.inThisFrame(at, context.room.roomTime);
        memory_.endFrame(context.item, context.room.roomTime);
        return moved;
    }

private:
    ItemFrameMemory memory_;
};

std::unique_ptr<ItemSoundRenderer> charlesSounds(SoundEngine& engine) {
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    // Both objects are shared because the readers outlive this function, and copies of a reader
    // must go on seeing the same memory and flag.
    auto watch = std::make_shared<JoystickWatch>();
    auto servoRuns = std::make_shared<bool>(false);
    // The servo's reader stores its answer in `servoRuns`, and the predicate given to
    // `withGeneric` reads it instead of asking the watch a second time. This relies on the servo
    // being read first in each tick; in the other order the predicate would see the previous
    // frame's answer.
    sounds
        ->add(servo(),
              [watch, servoRuns](const ItemSoundTickContext& context) {
                  *servoRuns = watch->movedThisFrame(context);
                  return SoundSwitchValue(*servoRuns);
              })
        .add(activationSounds(), activatedOf<CharlesState>())
        .withGeneric({.collision = SoundOptions{.soundId = "metalClang", .gain = 0.3},
                      .pushed = SoundOptions{.soundId = "heavyScrape", .gain = 0.4}},
                     [servoRuns](const ItemSoundTickContext&) { return SoundSwitchValue(*servoRuns); });
    return sounds;
}

std::unique_ptr<ItemSoundRenderer> springSounds(SoundEngine& engine) {
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    // Empty until the first tick, so a spring that was stood on before its renderer existed does
    // not sound as soon as it appears.
    auto previous = std::make_shared<std::optional<double>>();
    // A bounce: whoever stood on the spring has just left it.
    sounds
        ->add({.start = SoundOptions{.soundId = "springBoing"}},
              [previous](const ItemSoundTickContext& context) {
                  const double until = context.item.state.stoodOnUntilRoomTime;
                  // With the time going from 500 to 900 and nobody left on the spring this is true
                  // for one tick; on the next, 900 equals 900 and it is false again. If somebody
                  // still stands there the change is stored without a bounce, so it can't sound
                  // later.
                  const bool bounced = previous->has_value() && **previous != until && !standsOnIt(context);
                  *previous = until;
                  return SoundSwitchValue(bounced);
              })
        .withGeneric({});
    return sounds;
}

std::unique_ptr<ItemSoundRenderer> teleporterSounds(SoundEngine& engine, bool portable) {
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    sounds->add({.loop = SoundOptions{.soundId = "teleportWarningSiren", .playbackRate = portable ? 1.25 : 1.0}},
                [](const ItemSoundTickContext& context) {
                    // The siren is a loop without start or stop sounds, and it needs both
                    // conditions: a character on a teleporter that doesn't work yet, or another
                    // item on a working one, leaves it silent.
                    return SoundSwitchValue(teleporterWorks(context) && characterStandsOnIt(context));
                });
    // Only the portable kind gets the generic rules, with their default sounds for falling,
    // landing and being pushed.
    if (portable) {
        sounds->withGeneric({});
    }
    return sounds;
}

} // namespace

std::unique_ptr<ItemSoundRenderer> createMechanismSounds(SoundEngine& engine, const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::switchItem: {
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        // Right counts as on, so going from left to right clicks slightly lower (0.95) and going
        // back slightly higher (1.05), using the same sample.
        sounds->add({.start = SoundOptions{.soundId = "switchClick", .playbackRate = 0.95},
                     .stop = SoundOptions{.soundId = "switchClick", .playbackRate = 1.05}},
                    [](const ItemSoundTickContext& context) {
                        return SoundSwitchValue(switchSetting(context) == Setting::right);
                    });
        return sounds;
    }
    case ItemType::button: {
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        sounds->add({.start = SoundOptions{.soundId = "buttonOn"}, .stop = SoundOptions{.soundId = "buttonOff"}},
                    [](const ItemSoundTickContext& context) {
                        const auto* state = statePart<ButtonState>(context.item);
                        return SoundSwitchValue(state && state->pressed);
                    });
        return sounds;
    }
    case ItemType::conveyor: {
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        sounds->add({.start = SoundOptions{.soundId = "conveyorStart", .playbackRate = 2},
                     .loop = SoundOptions{.soundId = "conveyorLoop", .playbackRate = 2},
                     .stop = SoundOptions{.soundId = "conveyorEnd", .playbackRate = 2}},
                    [](const ItemSoundTickContext& context) {
                        const auto* state = statePart<ConveyorState>(context.item);
                        // Anything standing on the belt makes it run, not just characters.
                        // Disabling it or clearing it ends the loop through the same value.
                        return SoundSwitchValue(state && !state->disabled && standsOnIt(context));
                    });
        return sounds;
    }
    case ItemType::lift:
        return std::make_unique<LiftSounds>(engine);
    case ItemType::teleporter:
        return teleporterSounds(engine, false);
    case ItemType::portableTeleporter:
        return teleporterSounds(engine, true);
    case ItemType::movingPlatform: {
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        // Two switches follow the same activated state: one plays the activation and deactivation
        // sounds, the other loops the motor. The generic rules keep their default fall and landing
        // sounds, but the scrape is turned off explicitly because leaving `pushed` out would bring
        // back its default.
        sounds->add(activationSounds(), activatedOf<MovingPlatformState>())
            .add({.loop = SoundOptions{.soundId = "lowerSmallMotorLoop", .gain = 0.5, .randomiseStartPoint = true}},
                 activatedOf<MovingPlatformState>(), 0.8)
            .withGeneric({.pushed = std::nullopt});
        return sounds;
    }
    case ItemType::charles:
        return charlesSounds(engine);
    case ItemType::lamp: {
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        sounds->add(activationSounds(), activatedOf<LampState>());
        return sounds;
    }
    case ItemType::deadlyBlock: {
        const auto* config = configAs<DeadlyBlockConfig>(item);
        // Null here is not a failure: it tells the factory that this family has no sounds for the
        // block, and the next one is asked.
        if (!config || config->style != DeadlyBlockStyle::toaster) {
            return nullptr;
        }
        auto sounds = std::make_unique<SwitchedSounds>(engine);
        sounds->add(
            {.start = SoundOptions{.soundId = "toasterPushDown"}, .stop = SoundOptions{.soundId = "toasterPopUp"}},
            [](const ItemSoundTickContext& context) {
                const auto* state = statePart<DeadlyBlockState>(context.item);
                // On means not disabled, so the push-down sound belongs to becoming deadly again
                // and the pop-up to being disabled. A block without the state part counts as on.
                return SoundSwitchValue(!state || !state->disabled);
            },
            2);
        return sounds;
    }
    case ItemType::spring:
        return springSounds(engine);
    default:
        return nullptr;
    }
}

} // namespace tw::audio
