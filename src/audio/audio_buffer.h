// Decoded sample data as the mixer plays it: 48 kHz, stereo, interleaved 32-bit float.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tw::audio {

inline constexpr int sampleRate = 48000;
inline constexpr int channelCount = 2;

struct AudioBuffer {
    /// Interleaved left, right, left, right...
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / channelCount; }
    double duration() const { return static_cast<double>(frames()) / sampleRate; }
};

/// Buffers are decoded once and shared by every source that plays them.
using AudioBufferPtr = std::shared_ptr<const AudioBuffer>;

} // namespace tw::audio
