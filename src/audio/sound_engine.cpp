// playSound, attachGain and stopWithFade over the audio context and the sample cache.
#include "audio/sound_engine.h"

#include <random>
#include <stdexcept>

namespace tw::audio {

SoundEngine::SoundEngine(AudioContext& context, SampleCache& samples, Random random)
    : context_(context), samples_(samples), random_(std::move(random)) {}

SoundEngine::Random SoundEngine::seededRandom(unsigned seed) {
    return [generator = std::make_shared<std::mt19937>(seed)] {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*generator);
    };
}

std::shared_ptr<BufferSourceNode> SoundEngine::playSound(const SoundOptions& options) {
    AudioBufferPtr buffer = samples_.buffer(options.soundId);
    if (!buffer) {
        throw std::runtime_error("sound \"" + options.soundId + "\" is not loaded");
    }
    auto source = context_.createBufferSource(buffer, options.soundId);
    const double duration = buffer->duration();
    // Loops stay clear of the very ends, where the encoder's edges would click.
    const double margin = duration > 0.04 ? 0.02 : 0.0;
    if (options.loop) {
        source->setLoop(true, margin, duration - margin);
    }
    const double rate = options.varyPlaybackRate ? options.playbackRate - 0.05 + random_() * 0.1 : options.playbackRate;
    source->setPlaybackRate(static_cast<float>(rate));
    const double when =
        options.randomDelayMaxMs > 0.0 ? context_.currentTime() + random_() * options.randomDelayMaxMs / 1000 : 0.0;
    double offset = 0.0;
    if (options.loop) {
        offset = options.randomiseStartPoint ? margin + random_() * (duration - 2 * margin) : margin;
    }
    if (options.connectTo) {
        source->connect(options.connectTo);
    }
    source->start(when, offset);
    return source;
}

std::shared_ptr<GainNode> SoundEngine::attachGain(const std::shared_ptr<BufferSourceNode>& source,
                                                  const SoundOptions& options,
                                                  const std::shared_ptr<AudioNode>& destination, bool fadeIn) {
    const auto gainValue = static_cast<float>(options.gain.value_or(1.0));
    auto gain = context_.createGain(gainValue);
    if (options.randomiseStartPoint || fadeIn) {
        gain->setGain(0.0f);
        gain->linearRampToGain(gainValue, context_.currentTime() + soundFadeSeconds);
    }
    source->connect(gain);
    gain->connect(destination);
    return gain;
}

void SoundEngine::stopWithFade(const std::shared_ptr<BufferSourceNode>& source, const std::shared_ptr<GainNode>& gain) {
    // A source that has already been reported ended will not be reported again: let go of both now.
    if (source->ended()) {
        source->disconnect();
        gain->disconnect();
        return;
    }
    const double end = context_.currentTime() + soundFadeSeconds;
    gain->linearRampToGain(0.0f, end);
    source->stop(end);
    // The source owns this callback, so it holds the source by plain pointer; holding it shared would keep it alive.
    source->onEnded([raw = source.get(), gain] {
        raw->disconnect();
        gain->disconnect();
    });
}

void SoundEngine::setMuted(bool muted) {
    muted_ = muted;
    context_.output()->linearRampToGain(muted ? 0.0f : 1.0f, context_.currentTime() + soundFadeSeconds);
}

} // namespace tw::audio
