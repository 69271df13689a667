// The sound of a game in the window: one audio context on an output device, the samples from the asset table,
// the sound engine, and the main loop's gain node that every room's sounds feed.
#pragma once

#include "audio/audio_context.h"
#include "audio/sample_cache.h"
#include "audio/sound_engine.h"

#include <memory>

namespace tw::app {

/// SDL's default output; when none can be opened, a device that plays nothing, with the reason on the console.
std::unique_ptr<audio::AudioDevice> openSoundOutput();

class GameSound {
public:
    GameSound(std::unique_ptr<audio::AudioDevice> device, bool muted);
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    audio::SoundEngine& engine() { return engine_; }
    audio::AudioContext& context() { return context_; }
    const std::shared_ptr<audio::GainNode>& mainGain() const { return mainGain_; }

    /// Decodes the sounds play and the menus need, once; nothing while muted (unmuting later loads them). Throws
    /// "could not load ..." when one of them cannot be decoded.
    void loadPlaySounds();

    /// Once per frame: hands the frame's changes to the mixer and runs the sounds' timers.
    void update() { context_.update(); }

private:
    audio::AudioContext context_;
    audio::SampleCache samples_;
    audio::SoundEngine engine_;
    std::shared_ptr<audio::GainNode> mainGain_;
    bool loaded_ = false;
};

} // namespace tw::app
