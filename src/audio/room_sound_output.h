// A room's gain node: every item sound of the room renderer feeds it, and it outlives the room by 100 ms.
#pragma once

#include "audio/audio_context.h"

#include <memory>

namespace tw::audio {

class RoomSoundOutput {
public:
    /// A gain node connected to `mainGain` (the main loop's gain).
    RoomSoundOutput(AudioContext& context, const std::shared_ptr<AudioNode>& mainGain);
    /// Destroys the output if `destroy` was not called.
    ~RoomSoundOutput();
    RoomSoundOutput(const RoomSoundOutput&) = delete;
    RoomSoundOutput& operator=(const RoomSoundOutput&) = delete;

    const std::shared_ptr<GainNode>& gain() const { return gain_; }

    /// Connects an item's sound output to the room.
    void connectItemSound(const std::shared_ptr<AudioNode>& itemOutput);

    /// The gain node is disconnected 100 ms from now, so that fades started by the room's items complete.
    void destroy();

private:
    AudioContext& context_;
    std::shared_ptr<GainNode> gain_;
};

/// Connects an item's sound to its room, raising the error for an item with sound in a room without
/// ("item renderer has sound, but room renderer does not - ...") when the two disagree about muting.
void connectItemSound(RoomSoundOutput* room, const std::shared_ptr<AudioNode>& itemOutput);

} // namespace tw::audio
