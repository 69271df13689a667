// The seam between the mixer and whatever consumes its output: the real SDL device or a headless one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tw::audio {

/// Produces the program's sound. Called on the device's thread; must not block or allocate.
class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    /// Writes `frames` stereo frames (48 kHz, interleaved float) to `out`.
    virtual void renderAudio(float* out, int frames) noexcept = 0;
};

/// Pulls audio from a renderer. Chosen once at start-up; the rest of the program never asks which it is.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Begins pulling from `renderer`, which must outlive the device or a call to `stop`.
    virtual void start(AudioRenderer& renderer) = 0;
    /// Stops pulling; when it returns the renderer is no longer called.
    virtual void stop() = 0;
};

/// A device with no hardware behind it: it renders only when asked, on the caller's thread. Used by the tests and
/// the headless tools, and wherever the program runs with no sound card.
class HeadlessAudioDevice : public AudioDevice {
public:
    void start(AudioRenderer& renderer) override;
    void stop() override;
    /// The next `frames` stereo frames (interleaved); silence when not started.
    std::vector<float> render(std::size_t frames);

private:
    AudioRenderer* renderer_ = nullptr;
};

/// The default output device through SDL. Throws when SDL has no audio device to open.
std::unique_ptr<AudioDevice> openSdlAudioDevice();

} // namespace tw::audio
