// The audio context: node factory, per-frame bookkeeping and the tie between mixer and device.
#include "audio/audio_context.h"

#include "audio/graph_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace tw::audio {

AudioContext::AudioContext(std::unique_ptr<AudioDevice> device, OutputLimit limit)
    : core_(std::make_shared<GraphCore>()), output_(std::make_shared<GainNode>(core_, 1.0f, &core_->mixer.master())),
      device_(std::move(device)) {
    if (!device_) {
        throw std::invalid_argument("an audio context needs a device");
    }
    core_->mixer.setLimited(limit == OutputLimit::limited);
    device_->start(core_->mixer);
}

AudioContext::~AudioContext() {
    device_->stop();
    core_->detach();
}

double AudioContext::currentTime() const {
    return static_cast<double>(core_->nowFrame()) / sampleRate;
}

std::shared_ptr<GainNode> AudioContext::createGain(float gain) {
    return std::make_shared<GainNode>(core_, gain);
}

std::shared_ptr<StereoPannerNode> AudioContext::createStereoPanner(PanInput input) {
    return std::make_shared<StereoPannerNode>(core_, input);
}

std::shared_ptr<BufferSourceNode> AudioContext::createBufferSource(AudioBufferPtr buffer, std::string label) {
    return std::make_shared<BufferSourceNode>(core_, std::move(buffer), std::move(label));
}

void AudioContext::runAt(double time, std::function<void()> callback) {
    core_->timers.push_back({std::llround(time * sampleRate), std::move(callback)});
}

void AudioContext::update() {
    core_->flush();

    std::vector<std::shared_ptr<BufferSourceNode>> ended;
    std::erase_if(core_->playing, [&](const std::shared_ptr<BufferSourceNode>& source) {
        if (!source->ended()) {
            return false;
        }
        ended.push_back(source);
        return true;
    });
    // Callbacks may start or stop other sounds, so they run only after the list has been settled. One that throws
    // does not cost the others their turn (a lost callback would leave its nodes connected): the first error is
    // raised once all have run.
    std::exception_ptr firstError;
    const auto run = [&](const std::function<void()>& callback) {
        try {
            callback();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    };
    for (const auto& source : ended) {
        for (auto& callback : source->takeEndedCallbacks()) {
            run(callback);
        }
    }

    const std::int64_t now = core_->nowFrame();
    std::vector<GraphCore::Timer> due;
    std::erase_if(core_->timers, [&](GraphCore::Timer& timer) {
        if (timer.frame > now) {
            return false;
        }
        due.push_back(std::move(timer));
        return true;
    });
    for (auto& timer : due) {
        run(timer.run);
    }

    ended.clear();
    due.clear();
    core_->flush();
    core_->collect();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

const std::vector<std::shared_ptr<BufferSourceNode>>& AudioContext::playingSources() const {
    return core_->playing;
}

} // namespace tw::audio
