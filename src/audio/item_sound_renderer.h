// The seam for the per-item sound renderers that the rendering side ticks with each item's graphics.
#pragma once

#include "audio/audio_nodes.h"

#include <memory>

namespace tw::audio {

/// What an item sound renderer reads each frame: the item's state and the frame's timing. Defined with the
/// renderers in audio/items/item_sound_tick_context.h, which links the game-state types it refers to.
struct ItemSoundTickContext;

/// One item's sounds, built from sound switches that feed `output`. The owner connects `output` to its room
/// sound output (through an ItemSoundPanner unless the item has `noSoundPan`), ticks it after the simulation, and
/// destroys it with the item's renderer; destroying fades out its loops.
class ItemSoundRenderer {
public:
    virtual ~ItemSoundRenderer() = default;
    virtual std::shared_ptr<AudioNode> output() const = 0;
    virtual void tick(const ItemSoundTickContext& context) = 0;
    virtual void destroy() = 0;
};

} // namespace tw::audio
