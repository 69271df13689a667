// The headless device: renders into a buffer when asked.
#include "audio/audio_device.h"

namespace tw::audio {

void HeadlessAudioDevice::start(AudioRenderer& renderer) {
    renderer_ = &renderer;
}

void HeadlessAudioDevice::stop() {
    renderer_ = nullptr;
}

std::vector<float> HeadlessAudioDevice::render(std::size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    if (renderer_ != nullptr && frames > 0) {
        renderer_->renderAudio(out.data(), static_cast<int>(frames));
    }
    return out;
}

} // namespace tw::audio
