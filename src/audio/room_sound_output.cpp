// The room gain node and its delayed disconnection.
#include "audio/room_sound_output.h"

#include "audio/sound_engine.h"

#include <stdexcept>

namespace tw::audio {

// Gathers a room's item sounds in one gain node, and on destruction hands that node to a timed
// callback so it stays connected for the length of a fade. Items must be connected before destroy,
// which leaves gain_ null.
RoomSoundOutput::RoomSoundOutput(AudioContext& context, const std::shared_ptr<AudioNode>& mainGain)
    : context_(context), gain_(context.createGain()) {
    gain_->connect(mainGain);
}

RoomSoundOutput::~RoomSoundOutput() {
    destroy();
}

void RoomSoundOutput::connectItemSound(const std::shared_ptr<AudioNode>& itemOutput) {
    itemOutput->connect(gain_);
}

void RoomSoundOutput::destroy() {
    if (!gain_) {
        return;
    }
    // The callback owns the node and does not capture this, so the room may be gone when it runs.
    // The move empties gain_, which turns a second destroy, or the destructor after it, into a
    // no-op.
    context_.runAt(context_.currentTime() + soundFadeSeconds, [gain = std::move(gain_)] { gain->disconnect(); });
}

void connectItemSound(RoomSoundOutput* room, const std::shared_ptr<AudioNode>& itemOutput) {
    if (room == nullptr) {
        throw std::logic_error("item renderer has sound, but room renderer does not - this probably means that they "
                               "disagree on if the user has sound muted");
    }
    room->connectItemSound(itemOutput);
}

} // namespace tw::audio
