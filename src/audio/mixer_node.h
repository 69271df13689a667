// The audio thread's view of one node of the graph, and the parameters it automates per frame.
#pragma once

#include "audio/audio_buffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

namespace tw::audio {

/// Frames mixed in one go, as in the Web Audio model; scheduled changes land on exact frames inside it.
inline constexpr int renderQuantum = 128;

inline constexpr std::int64_t neverFrame = std::numeric_limits<std::int64_t>::max();

/// A value that is either held or ramping linearly between two frames.
struct RampedParam {
    float value = 1.0f;
    float rampFrom = 1.0f;
    float rampTo = 1.0f;
    std::int64_t rampStartFrame = 0;
    std::int64_t rampEndFrame = 0;
    bool ramping = false;

    void set(float v) {
        value = v;
        ramping = false;
    }

    /// Ramps from whatever the value is at `fromFrame` to `target` at `endFrame`.
    void rampToward(float target, std::int64_t fromFrame, std::int64_t endFrame) {
        const float start = valueAt(fromFrame);
        if (endFrame <= fromFrame) {
            set(target);
            return;
        }
        rampFrom = start;
        rampTo = target;
        rampStartFrame = fromFrame;
        rampEndFrame = endFrame;
        ramping = true;
    }

    float valueAt(std::int64_t frame) const {
        if (!ramping) {
            return value;
        }
        if (frame >= rampEndFrame) {
            return rampTo;
        }
        const double t =
            static_cast<double>(frame - rampStartFrame) / static_cast<double>(rampEndFrame - rampStartFrame);
        return static_cast<float>(rampFrom + (rampTo - rampFrom) * t);
    }

    /// Settles a finished ramp so later quanta take the cheap path.
    void settle(std::int64_t frame) {
        if (ramping && frame >= rampEndFrame) {
            set(rampTo);
        }
    }
};

enum class NodeKind : std::uint8_t { gain, stereoPanner, monoPanner, bufferSource };

/// Owned by the game thread (allocated and freed there); linked into the mixer's tree only by the audio thread.
/// Inputs form an intrusive list so that connecting never allocates inside the device callback.
struct MixerNode {
    explicit MixerNode(NodeKind k) : kind(k) {}

    NodeKind kind;

    // Tree links, touched by the audio thread only.
    MixerNode* parent = nullptr;
    MixerNode* firstInput = nullptr;
    MixerNode* nextSibling = nullptr;
    MixerNode* prevSibling = nullptr;

    // Gain and panner.
    RampedParam gain;
    float pan = 0.0f;
    std::array<float, renderQuantum * channelCount> mix{};

    // Buffer source. The buffer reference is dropped on the game thread, when the node is freed.
    AudioBufferPtr buffer;
    double position = 0.0;
    double offsetFrames = 0.0;
    float playbackRate = 1.0f;
    bool loop = false;
    double loopStartFrame = 0.0;
    double loopEndFrame = 0.0;
    std::int64_t startFrame = neverFrame;
    std::int64_t stopFrame = neverFrame;
    bool started = false;
    MixerNode* nextActive = nullptr;
    MixerNode* prevActive = nullptr;
    bool inActiveList = false;
    std::int64_t renderedQuantum = -1;

    /// Set by the audio thread, read by the game thread.
    std::atomic<bool> ended{false};
    std::atomic<bool> released{false};
};

} // namespace tw::audio
