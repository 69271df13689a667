// The sound-effect items of the room on screen (the room-entry tune, door sounds): each played once.
#pragma once

#include "audio/sound_engine.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw {
struct RoomState;
}

namespace tw::app {

/// Plays every sound-effect item of the room on screen once, as soon as its sample is decoded (loading it on
/// demand), and marks it played; what still sounds when the room goes fades out. Nothing plays while muted.
class RoomSoundEffects {
public:
    RoomSoundEffects(audio::SoundEngine& engine, std::shared_ptr<audio::AudioNode> destination);
    ~RoomSoundEffects();
    RoomSoundEffects(const RoomSoundEffects&) = delete;
    RoomSoundEffects& operator=(const RoomSoundEffects&) = delete;

    /// Once per frame, after the simulation, with the room on screen (null for none).
    void frame(const std::shared_ptr<RoomState>& room);

private:
    struct Playing {
        std::shared_ptr<audio::BufferSourceNode> source;
        std::shared_ptr<audio::GainNode> gain;
    };

    /// True once the sound can be played now; false while it loads. Throws when it could not be loaded.
    bool ready(const std::string& soundId);
    void fadeOutAll();

    audio::SoundEngine& engine_;
    std::shared_ptr<audio::AudioNode> destination_;
    std::shared_ptr<RoomState> room_;
    std::map<std::string, std::shared_future<audio::AudioBufferPtr>> loading_;
    std::vector<Playing> playing_;
};

} // namespace tw::app
