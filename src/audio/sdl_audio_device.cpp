// The real output device: SDL's default playback device, pulling 48 kHz stereo float from the mixer.
#include "audio/audio_buffer.h"
#include "audio/audio_device.h"
#include "support/error_chain.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace tw::audio {
namespace {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            throw std::runtime_error(std::string("could not start SDL audio: ") + SDL_GetError());
        }
        SDL_AudioSpec wanted{};
        wanted.freq = sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = channelCount;
        // About 10 ms: short enough that a sound starts in the frame it was asked for.
        wanted.samples = 512;
        wanted.callback = &SdlAudioDevice::callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the hardware wants, the mixer always sees 48 kHz stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error("could not open the audio device: " + reason);
        }
    }

    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void start(AudioRenderer& renderer) override {
        SDL_LockAudioDevice(device_);
        renderer_ = &renderer;
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 0);
    }

    void stop() override {
        SDL_PauseAudioDevice(device_, 1);
        // Taking SDL's device lock waits for a callback in progress, so the renderer is free once this returns.
        SDL_LockAudioDevice(device_);
        renderer_ = nullptr;
        SDL_UnlockAudioDevice(device_);
    }

private:
    static void callback(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        const int frames = length / static_cast<int>(sizeof(float) * channelCount);
        if (self->renderer_ == nullptr) {
            SDL_memset(stream, 0, static_cast<std::size_t>(length));
            return;
        }
        self->renderer_->renderAudio(out, frames);
    }

    SDL_AudioDeviceID device_ = 0;
    AudioRenderer* renderer_ = nullptr;
};

} // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice() {
    try {
        return std::make_unique<SdlAudioDevice>();
    } catch (const std::exception&) {
        throwWithCause("no sound output");
    }
}

} // namespace tw::audio
