// The item sound renderer factory and the item sound panner.
#include "audio/items/item_sound_factory.h"

#include "world_state/type_predicates.h"

namespace tw::audio {

std::unique_ptr<ItemSoundRenderer> createItemSoundRenderer(SoundEngine& engine, const ItemInPlay& item,
                                                           const ItemSoundSettings& settings) {
    // The first family that accepts the item wins. Characters and monsters are decided outright,
    // while the mechanism and object factories may return null to pass the item on; a deadly block
    // that isn't a toaster goes through both this way. The last factory's answer is final, null
    // included.
    if (isCharacter(item)) {
        return createCharacterSounds(engine, item, settings);
    }
    if (item.type == ItemType::monster) {
        return createMonsterSounds(engine, item);
    }
    if (auto sounds = createMechanismSounds(engine, item)) {
        return sounds;
    }
    if (auto sounds = createObjectSounds(engine, item)) {
        return sounds;
    }
    return createOneShotSounds(engine, item);
}

ItemSoundPanner::ItemSoundPanner(AudioContext& context, std::unique_ptr<ItemSoundRenderer> inner)
    : inner_(std::move(inner)), panner_(context) {
    // `inner` must not be null, as it is dereferenced here and on every later call. The connection
    // is made once; later ticks only move the panner.
    inner_->output()->connect(panner_.input());
}

void ItemSoundPanner::tick(const ItemSoundTickContext& context) {
    const Box& box = context.item.state.box;
    // The position is taken from the middle of the box: x 4 with width 2 gives 5. Placing comes
    // before the inner tick so that a sound started in this frame starts at the item's present
    // position.
    panner_.place(itemSoundPosition({.centreX = box.x + box.xd / 2,
                                     .centreY = box.y + box.yd / 2,
                                     .centreZ = box.z + box.zd / 2,
                                     .screenX = context.screenX,
                                     .cameraX = context.cameraAngle.x,
                                     .cameraY = context.cameraAngle.y,
                                     .roomExtent = context.roomExtent}));
    inner_->tick(context);
}

} // namespace tw::audio
