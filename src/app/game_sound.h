// The sound of a game in the window: one audio context on an output device, the samples from the asset table,
// the sound engine, and the main loop's gain node that every room's sounds feed.
#pragma once

#include "audio/audio_context.h"
#include "audio/sample_cache.h"
#include "audio/sound_engine.h"

#include <memory>
#include <optional>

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

    /// Starts reading the sounds play and the menus need on the sample cache's workers, once; nothing while
    /// muted. They stay compressed until each is first played. The game calls it after its first frame is on
    /// screen, so that loading never holds that frame back.
    void startLoadingGameplaySounds();
    /// True once the sounds of play are loaded (at once while muted, false before they were asked for). Throws
    /// "could not load ..." when one of them could not be decoded; starting again then asks for them again.
    bool gameplaySoundsReady();
    /// The same for the menus' sounds.
    bool menuSoundsReady();

    /// Once per frame: hands the frame's changes to the mixer and runs the sounds' timers.
    void update() { context_.update(); }

private:
    audio::AudioContext context_;
    audio::SampleCache samples_;
    /// A group's load from its start until it is collected, then its readiness.
    struct GroupLoad {
        std::optional<audio::SoundLoad> load;
        bool loaded = false;
    };
    bool ready(GroupLoad& group);

    GroupLoad gameplay_;
    GroupLoad menus_;
    audio::SoundEngine engine_;
    std::shared_ptr<audio::GainNode> mainGain_;
};

} // namespace tw::app
