// Movable objects' sounds: the rolling ball, pushed and sliding blocks, drums, and the items with only the generic
// sounds.
#include "audio/items/item_sound_families.h"
#include "audio/items/switched_sounds.h"

namespace tw::audio {
namespace {

// Picks the sounds for objects that roll, slide or get pushed, and for some types that have no
// choices of their own. createObjectSounds switches on the item's type, and for blocks that come
// in several styles also on the config, then a helper fills a SwitchedSounds. Its switches are fed
// by small readers such as rolling, which look at the item's state on each tick. The ball counts
// as rolling when its sliding velocity is non-zero on some axis and it is standing on something,
// so it stops counting as rolling in mid-air.
bool rolling(const ItemSoundTickContext& context) {
    const ItemInPlay& item = context.item;
    const Xyz& sliding = item.state.vels.get(VelocityKind::sliding);
    const bool moving = sliding.x != 0 || sliding.y != 0 || sliding.z != 0;
    return moving && item.state.free && item.state.free->standingOn;
}

std::unique_ptr<ItemSoundRenderer> ballSounds(SoundEngine& engine) {
    const SoundOptions roll{.soundId = "rollingBallLoop", .playbackRate = 0.5, .gain = 4};
    const SoundOptions hit{.soundId = "ballHit", .gain = 0.7, .varyPlaybackRate = true};
    const auto whileRolling = [](const ItemSoundTickContext& context) { return SoundSwitchValue(rolling(context)); };
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    // The same reader serves twice: it drives the rolling loop, and it suppresses the generic
    // pushed sound, which is the same roll, so that the two do not overlap while the ball rolls.
    sounds->add({.loop = roll}, whileRolling)
        .withGeneric({.standingOn = SoundOptions{.soundId = "ballHit"}, .collision = hit, .pushed = roll},
                     whileRolling);
    return sounds;
}

std::unique_ptr<ItemSoundRenderer> genericOnly(SoundEngine& engine, const GenericSoundChoices& choices) {
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    sounds->withGeneric(choices);
    return sounds;
}

std::unique_ptr<ItemSoundRenderer> drumSounds(SoundEngine& engine) {
    const SoundOptions drum{.soundId = "drum"};
    auto sounds = std::make_unique<SwitchedSounds>(engine);
    // The value is whether anything stands on the drum, not how many items do: a second item
    // joining the first leaves it true.
    sounds
        ->add(
            {.start = drum},
            [](const ItemSoundTickContext& context) { return SoundSwitchValue(!context.item.state.stoodOnBy.empty()); })
        .withGeneric({.standingOn = drum});
    return sounds;
}

} // namespace

std::unique_ptr<ItemSoundRenderer> createObjectSounds(SoundEngine& engine, const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::ball:
        return ballSounds(engine);
    case ItemType::pushableBlock:
        return genericOnly(engine, {.standingOn = SoundOptions{.soundId = "metalClang"},
                                    .pushed = SoundOptions{.soundId = "heavyScrape", .gain = 0.4}});
    case ItemType::slidingBlock: {
        const auto* config = configAs<SlidingBlockConfig>(item);
        // Without a config of this type the block falls through to the empty choices below.
        if (config && config->style == SlidingBlockStyle::puck) {
            return genericOnly(
                engine,
                {.collision = SoundOptions{.soundId = "glassClink", .gain = 0.8, .varyPlaybackRate = true},
                 .pushed = SoundOptions{.soundId = "iceSlide", .varyPlaybackRate = true, .randomiseStartPoint = true}});
        }
        return genericOnly(engine, {});
    }
    case ItemType::slidingDeadly:
        return genericOnly(
            engine,
            {.collision =
                 SoundOptions{.soundId = "glassClink", .playbackRate = 1.5, .gain = 0.8, .varyPlaybackRate = true},
             .pushed = SoundOptions{.soundId = "glassClink", .playbackRate = 1.5, .varyPlaybackRate = true}});
    case ItemType::portableBlock: {
        const auto* config = configAs<PortableBlockConfig>(item);
        if (config && config->style == PortableBlockStyle::drum) {
            return drumSounds(engine);
        }
        return genericOnly(engine, {});
    }
    case ItemType::moveableDeadly:
    case ItemType::pickup:
    case ItemType::sceneryCrown:
    case ItemType::sceneryPlayer:
        return genericOnly(engine, {});
    // Null says the type is not handled here, whereas the cases above return a renderer even when
    // its choices are empty.
    default:
        return nullptr;
    }
}

} // namespace tw::audio
