// Mixing cost: 64 looping voices, each through its gain and panner into a room gain, as a share of one core.
#include "audio/audio_context.h"
#include "audio/sound_panning.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace tw::audio {
namespace {

AudioBufferPtr noiseBuffer(std::size_t frames) {
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->samples.resize(frames * 2);
    unsigned state = 12345;
    for (float& sample : buffer->samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 0.2f - 0.1f;
    }
    return buffer;
}

/// Counter "coreFraction": seconds of CPU per second of sound mixed (the target is below 0.05).
void BM_Mix64Voices(benchmark::State& state) {
    auto owned = std::make_unique<HeadlessAudioDevice>();
    HeadlessAudioDevice* device = owned.get();
    AudioContext context(std::move(owned));
    auto room = context.createGain(0.8f);
    room->connect(context.output());
    const AudioBufferPtr buffer = noiseBuffer(48000);
    std::vector<std::unique_ptr<SoundPanner>> panners;
    for (int voice = 0; voice < 64; ++voice) {
        auto panner = std::make_unique<SoundPanner>(context);
        panner->output()->connect(room);
        panner->place({0.3 * (voice % 8 - 4) / 4.0, 0.1, -0.2});
        auto gain = context.createGain(0.5f);
        gain->connect(panner->input());
        // Rates off 1 so that every voice interpolates, as varied and pitched sounds do.
        auto source = context.createBufferSource(buffer);
        source->setLoop(true, 0.02, 0.98);
        source->setPlaybackRate(0.8f + 0.4f * static_cast<float>(voice) / 64.0f);
        source->connect(gain);
        source->start(0.0, 0.01 * voice);
        panners.push_back(std::move(panner));
    }
    constexpr std::size_t framesPerIteration = 4800;
    std::size_t frames = 0;
    for (auto _ : state) {
        context.update();
        benchmark::DoNotOptimize(device->render(framesPerIteration));
        frames += framesPerIteration;
    }
    state.counters["coreFraction"] = benchmark::Counter(static_cast<double>(frames) / sampleRate,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tw::audio
