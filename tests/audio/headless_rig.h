// A headless audio context for tests: renders on demand and runs the game-thread bookkeeping around it.
#pragma once

#include "audio/audio_context.h"

#include <memory>
#include <vector>

namespace tw::audio::testing {

struct HeadlessRig {
    explicit HeadlessRig(OutputLimit limit = OutputLimit::raw) {
        auto owned = std::make_unique<HeadlessAudioDevice>();
        device = owned.get();
        context = std::make_unique<AudioContext>(std::move(owned), limit);
    }

    /// One game frame's worth of work around `frames` of mixing.
    std::vector<float> render(std::size_t frames) {
        context->update();
        auto out = device->render(frames);
        context->update();
        return out;
    }

    HeadlessAudioDevice* device;
    std::unique_ptr<AudioContext> context;
};

/// A buffer whose left sample at frame i is i and right sample is -i, so that output shows the play position.
inline AudioBufferPtr positionBuffer(std::size_t frames) {
    auto buffer = std::make_shared<AudioBuffer>();
    for (std::size_t i = 0; i < frames; ++i) {
        buffer->samples.push_back(static_cast<float>(i));
        buffer->samples.push_back(-static_cast<float>(i));
    }
    return buffer;
}

/// A buffer holding the same stereo frame throughout.
inline AudioBufferPtr constantBuffer(std::size_t frames, float left, float right) {
    auto buffer = std::make_shared<AudioBuffer>();
    for (std::size_t i = 0; i < frames; ++i) {
        buffer->samples.push_back(left);
        buffer->samples.push_back(right);
    }
    return buffer;
}

} // namespace tw::audio::testing
