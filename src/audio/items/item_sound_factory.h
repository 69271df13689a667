// Which sound renderer an item gets, and the panner that places an item's sound across the screen.
#pragma once

#include "audio/items/item_sound_families.h"
#include "audio/sound_panning.h"

#include <memory>

namespace tw::audio {

/// The sound renderer for one item by its type; null for the types that make no sound (walls, floors, portals,
/// timers, ...).
std::unique_ptr<ItemSoundRenderer> createItemSoundRenderer(SoundEngine& engine, const ItemInPlay& item,
                                                           const ItemSoundSettings& settings);

/// Wraps an item's sound renderer: each frame, before ticking it, places its sound by the item's screen x, height
/// and depth (itemSoundPosition).
class ItemSoundPanner final : public ItemSoundRenderer {
public:
    ItemSoundPanner(AudioContext& context, std::unique_ptr<ItemSoundRenderer> inner);

    std::shared_ptr<AudioNode> output() const override { return panner_.output(); }
    void tick(const ItemSoundTickContext& context) override;
    void destroy() override { inner_->destroy(); }

private:
    std::unique_ptr<ItemSoundRenderer> inner_;
    SoundPanner panner_;
};

} // namespace tw::audio
