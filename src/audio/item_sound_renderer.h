// The seam for the per-item sound renderers that the rendering side ticks with each item's graphics.
#pragma once

#include "audio/audio_nodes.h"

#include <memory>

namespace tw::audio {

/// What an item sound renderer reads each frame: the item's state and the frame's timing. Defined next to the
/// item renderers, which own the game-state types it refers to; the audio library needs only its name.
struct ItemSoundTickContext;

/// One item's sounds, built from sound switches that feed `output`. The room renderer connects `output` to its
/// room sound output (optionally through a SoundPanner), ticks it after the simulation, and destroys it with
/// the item's renderer; destroying fades out its loops.
class ItemSoundRenderer {
public:
    virtual ~ItemSoundRenderer() = default;
    virtual const std::shared_ptr<GainNode>& output() const = 0;
    virtual void tick(const ItemSoundTickContext& context) = 0;
    virtual void destroy() = 0;
};

} // namespace tw::audio
