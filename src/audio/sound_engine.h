// Playing sounds by id: sources from the cached samples, their gains, fades, and muting.
#pragma once

#include "audio/audio_context.h"
#include "audio/sample_cache.h"
#include "audio/sound_options.h"

#include <functional>
#include <memory>

namespace tw::audio {

/// Seconds over which sounds fade in and out.
inline constexpr double soundFadeSeconds = 0.1;

class SoundEngine {
public:
    /// A source of uniform numbers in [0, 1) for varied rates, delays and start points.
    using Random = std::function<double()>;

    /// `context` and `samples` must outlive the engine, and the engine every sound switch built on it.
    SoundEngine(AudioContext& context, SampleCache& samples, Random random = seededRandom(1));

    static Random seededRandom(unsigned seed);

    /// A started buffer source for `options`. Throws "sound "<id>" is not loaded" when its buffer is not decoded.
    std::shared_ptr<BufferSourceNode> playSound(const SoundOptions& options);
    /// Puts a gain node with the options' gain between `source` and `destination`. With `randomiseStartPoint`, or
    /// when `fadeIn` is asked for, it starts silent and ramps to the gain over 0.1 s.
    std::shared_ptr<GainNode> attachGain(const std::shared_ptr<BufferSourceNode>& source, const SoundOptions& options,
                                         const std::shared_ptr<AudioNode>& destination, bool fadeIn);
    /// Ramps `gain` to silence over 0.1 s, stops `source` then, and disconnects both once it has ended.
    void stopWithFade(const std::shared_ptr<BufferSourceNode>& source, const std::shared_ptr<GainNode>& gain);

    /// Muting silences the output at once (a short fade) and tells the parts that make sounds not to.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    AudioContext& context() { return context_; }
    SampleCache& samples() { return samples_; }

private:
    AudioContext& context_;
    SampleCache& samples_;
    Random random_;
    bool muted_ = false;
};

} // namespace tw::audio
