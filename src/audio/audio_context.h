// The program's one audio context: makes nodes, owns the output, and connects the mixer to a device.
#pragma once

#include "audio/audio_device.h"
#include "audio/audio_nodes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::audio {

class GraphCore;

/// Whether the output passes through the master limiter (what is played) or leaves as mixed (graph tests that
/// read back exact sums).
enum class OutputLimit : std::uint8_t { limited, raw };

class AudioContext {
public:
    /// Starts `device` pulling from this context's mixer.
    explicit AudioContext(std::unique_ptr<AudioDevice> device, OutputLimit limit = OutputLimit::limited);
    /// Stops the device; nodes still held elsewhere stay valid but are silent.
    ~AudioContext();
    AudioContext(const AudioContext&) = delete;
    AudioContext& operator=(const AudioContext&) = delete;

    /// Seconds of sound mixed so far; times given to nodes are on this clock.
    double currentTime() const;

    /// The master gain, whose output is the device's.
    const std::shared_ptr<GainNode>& output() const { return output_; }

    std::shared_ptr<GainNode> createGain(float gain = 1.0f);
    std::shared_ptr<StereoPannerNode> createStereoPanner(PanInput input = PanInput::stereo);
    std::shared_ptr<BufferSourceNode> createBufferSource(AudioBufferPtr buffer, std::string label = {});

    /// Runs `callback` in `update` once the context's time reaches `time`.
    void runAt(double time, std::function<void()> callback);

    /// Called once per game frame: passes pending changes to the mixer, reports ended sources (dropping the
    /// context's hold on them), runs due timers and frees nodes the mixer has let go of. When callbacks throw, the
    /// first error is raised after all of them have run.
    void update();

    /// Sources started and not yet reported ended, oldest first.
    const std::vector<std::shared_ptr<BufferSourceNode>>& playingSources() const;

    AudioDevice& device() { return *device_; }

private:
    std::shared_ptr<GraphCore> core_;
    std::shared_ptr<GainNode> output_;
    std::unique_ptr<AudioDevice> device_;
};

} // namespace tw::audio
