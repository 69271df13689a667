// The limiter on the mix's output: whatever the sounds add up to, no sample leaves it beyond its ceiling.
#pragma once

#include "audio/audio_buffer.h"

#include <algorithm>
#include <cmath>

namespace tw::audio {

/// A peak limiter with instant attack and a smooth release. The gain drops at once to what keeps a frame under
/// the ceiling, so nothing clips however many sounds play together; it comes back over about 100 ms, so quiet
/// passages after a loud one are not pumped. Below the ceiling it leaves the mix untouched.
class MasterLimiter {
public:
    static constexpr float ceiling = 0.95f;

    /// Limits `frames` interleaved stereo frames in place.
    void process(float* samples, int frames) {
        for (int i = 0; i < frames; ++i) {
            float& left = samples[2 * i];
            float& right = samples[2 * i + 1];
            const float peak = std::max(std::abs(left), std::abs(right));
            const float target = peak > ceiling ? ceiling / peak : 1.0f;
            gain_ = target < gain_ ? target : target + (gain_ - target) * releaseFactor;
            left *= gain_;
            right *= gain_;
        }
    }

    float gain() const { return gain_; }

private:
    static inline const float releaseFactor = static_cast<float>(std::exp(-1.0 / (0.1 * sampleRate)));
    float gain_ = 1.0f;
};

} // namespace tw::audio
