// The generic item sounds: four switches over what the tick recorded about the item's movement.
#include "audio/items/generic_item_sounds.h"

#include <algorithm>

namespace tw::audio {
namespace {

SoundSwitchBehaviour loopOf(const SoundOptions& options) {
    return {.loop = options};
}

SoundSwitchBehaviour startOf(const SoundOptions& options) {
    return {.start = options};
}

} // namespace

GenericSoundValues genericSoundValues(const ItemSoundTickContext& context, const ItemFrameMemory& memory) {
    const ItemInPlay& item = context.item;
    GenericSoundValues values;
    // An item without free state keeps all four values false, so its switches are told "off"
    // rather than being skipped.
    if (!item.state.free) {
        return values;
    }
    const FreeItemState& free = *item.state.free;
    const ItemRef& support = free.standingOn;
    const auto isSupport = [&](const ItemRef& ref) { return context.room.items.same(ref, support); };
    values.falling = isFalling(item, memory);
    values.collided = memory.newCollision(item);
    // Landing is a collision first: the stamp must have changed and the support must be among the
    // things hit. An item that stands on the same block with an unchanged stamp therefore doesn't
    // land again.
    values.landed =
        values.collided && support && std::any_of(free.collidedWith.by.begin(), free.collidedWith.by.end(), isSupport);

    const ActedOnAt& acted = item.state.actedOnAt;
    const bool actedInXYThisFrame = acted.actedInXY && memory.inThisFrame(acted.roomTime, context.room.roomTime);
    // A support that carries its rider also appears in `acted.by`, so an item acted on by its
    // support alone does not scrape. One other reference in the set is enough.
    const bool byOtherThanSupport =
        std::any_of(acted.by.begin(), acted.by.end(), [&](const ItemRef& ref) { return !support || !isSupport(ref); });
    const Box& before = memory.previousBox();
    // Exact comparison with last frame's box: an item pressed against something that won't give
    // way is acted on, yet its x and y stay equal and it counts as not pushed.
    const bool moved = item.state.box.x != before.x || item.state.box.y != before.y;
    values.pushed = actedInXYThisFrame && support && byOtherThanSupport && moved;
    return values;
}

GenericItemSounds::GenericItemSounds(SoundEngine& engine, const GenericSoundChoices& choices,
                                     const std::shared_ptr<AudioNode>& destination) {
    // A choice left empty leaves its switch empty, and `tick` then skips that rule for the life of
    // the object.
    if (choices.fall) {
        fall_.emplace(engine, loopOf(*choices.fall), destination);
    }
    if (choices.standingOn) {
        standingOn_.emplace(engine, startOf(*choices.standingOn), destination);
    }
    if (choices.collision) {
        collision_.emplace(engine, startOf(*choices.collision), destination);
    }
    if (choices.pushed) {
        pushed_.emplace(engine, loopOf(*choices.pushed), destination);
    }
}

void GenericItemSounds::tick(const ItemSoundTickContext& context, bool suppressPushed) {
    // The order matters: `beginFrame` fills the memory on the first tick, the values compare the
    // item with that memory, and `endFrame` then overwrites it. Calling `endFrame` before the
    // values are read would make every comparison find no change.
    memory_.beginFrame(context.item, context.room.roomTime);
    const GenericSoundValues values = genericSoundValues(context, memory_);
    if (fall_) {
        (*fall_)(values.falling);
    }
    if (standingOn_) {
        (*standingOn_)(values.landed);
    }
    if (collision_) {
        (*collision_)(values.collided);
    }
    // While suppressed the switch still receives false instead of not being called, so a scrape
    // that is already looping is told to end.
    if (pushed_) {
        (*pushed_)(values.pushed && !suppressPushed);
    }
    memory_.endFrame(context.item, context.room.roomTime);
}

SoundSwitchBehaviour activationSounds() {
    return {.start = SoundOptions{.soundId = "activate", .varyPlaybackRate = true, .randomDelayMaxMs = 100},
            .stop = SoundOptions{.soundId = "deactivate", .randomDelayMaxMs = 100}};
}

} // namespace tw::audio
