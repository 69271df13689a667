// The record that says how to play one sound.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tw::audio {

class AudioNode;

struct SoundOptions {
    std::string soundId;
    double playbackRate = 1.0;
    /// The gain of the sound's own gain node; a node's default of 1 when absent.
    std::optional<double> gain;
    bool loop = false;
    /// Picks the rate at random within ±0.05 of `playbackRate`.
    bool varyPlaybackRate = false;
    /// A loop starts at a random point of its loop region and fades in.
    bool randomiseStartPoint = false;
    /// Starts after a random delay of up to this many milliseconds.
    double randomDelayMaxMs = 0.0;
    /// Where the source's output goes when given.
    std::shared_ptr<AudioNode> connectTo;
};

} // namespace tw::audio
