// The audio thread's half of the graph: applies the game thread's queued changes and mixes the node tree.
#pragma once

#include "audio/audio_device.h"
#include "audio/master_limiter.h"
#include "audio/mixer_node.h"
#include "audio/spsc_queue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tw::audio {

/// One change to the graph, recorded on the game thread and applied at the start of the next render quantum.
/// Times are absolute frames of the mixer's clock.
struct MixerCommand {
    enum class Type : std::uint8_t {
        connect,         // node's output feeds `target`
        disconnect,      // node's output feeds nothing
        setGain,         // value
        rampGain,        // value at `frame` (the ramp runs from now)
        setPan,          // value
        start,           // at `frame`, from `value` frames into the buffer
        stop,            // at `frame`
        setPlaybackRate, // value
        setLoop,         // loop on (`value` != 0) between `loopStart` and `loopEnd` frames
        release,         // the game thread let go: unlink and mark `released`
    };
    Type type = Type::disconnect;
    MixerNode* node = nullptr;
    MixerNode* target = nullptr;
    double value = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    std::int64_t frame = 0;
};

/// Runs on the device's thread. It takes no lock and allocates nothing: nodes arrive already allocated, inputs are
/// linked intrusively, and a released node is only marked, to be freed later by the game thread.
class Mixer : public AudioRenderer {
public:
    Mixer();

    /// Whether the master limiter runs on the output (on unless turned off before the device starts).
    void setLimited(bool limited) { limited_ = limited; }

    /// The root of the tree, whose output is the device's.
    MixerNode& master() { return master_; }

    /// Game thread. False when the queue is full; the caller keeps the command and tries again later.
    bool enqueue(const MixerCommand& command) { return commands_.push(command); }

    /// The mixer's clock: frames of every quantum mixed so far.
    std::int64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    void renderAudio(float* out, int frames) noexcept override;

private:
    void applyCommands(std::int64_t now);
    void apply(const MixerCommand& command, std::int64_t now);
    void mixQuantum();
    void mixNode(MixerNode& node, float* into, std::int64_t quantumStart);
    void mixInputs(MixerNode& node, std::int64_t quantumStart);
    template <typename Gains>
    void mixPanned(MixerNode& node, const Gains& gains, float* into, std::int64_t quantumStart);
    void playSource(MixerNode& source, float* into, std::int64_t quantumStart);
    void endSource(MixerNode& source);
    void link(MixerNode& node, MixerNode& parent);
    void unlink(MixerNode& node);
    void addActive(MixerNode& source);
    void removeActive(MixerNode& source);

    SpscQueue<MixerCommand, 8192> commands_;
    MixerNode master_{NodeKind::gain};
    MasterLimiter limiter_;
    bool limited_ = true;
    MixerNode* firstActive_ = nullptr;
    std::array<float, renderQuantum * channelCount> quantum_{};
    int quantumRead_ = renderQuantum;
    std::int64_t quantumIndex_ = 0;
    std::atomic<std::int64_t> framesMixed_{0};
};

} // namespace tw::audio
