// The game thread's handles on audio nodes: gain, stereo panner and buffer source, in the Web Audio manner.
#pragma once

#include "audio/audio_buffer.h"
#include "audio/mixer_node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::audio {

class GraphCore;

/// A node's output feeds at most one destination (connecting again moves it), so the graph is a tree rooted at the
/// context's output. A node holds its destination alive, and the context holds started sources until they end;
/// when the last holder lets go, the mixer is told and the node's memory is freed only after it has let go too.
class AudioNode : public std::enable_shared_from_this<AudioNode> {
public:
    virtual ~AudioNode();
    AudioNode(const AudioNode&) = delete;
    AudioNode& operator=(const AudioNode&) = delete;

    /// Throws when `destination` is a source, belongs to another context, or would close a cycle.
    void connect(const std::shared_ptr<AudioNode>& destination);
    void disconnect();
    const std::shared_ptr<AudioNode>& destination() const { return destination_; }

protected:
    AudioNode(std::shared_ptr<GraphCore> core, NodeKind kind, MixerNode* mixerNode = nullptr);

    GraphCore& core() { return *core_; }
    MixerNode& mixerNode() { return *mixerNode_; }
    const MixerNode& mixerNode() const { return *mixerNode_; }
    double now() const;

private:
    std::shared_ptr<GraphCore> core_;
    MixerNode* mixerNode_;
    bool ownsMixerNode_;
    std::shared_ptr<AudioNode> destination_;
};

class GainNode : public AudioNode {
public:
    GainNode(std::shared_ptr<GraphCore> core, float gain, MixerNode* mixerNode = nullptr);

    /// Holds the gain from the next render quantum on.
    void setGain(float gain);
    /// Ramps linearly from the gain it has now to `gain`, reaching it at context time `endTime` (seconds).
    void linearRampToGain(float gain, double endTime);
    /// The gain last set or ramped towards.
    float targetGain() const { return targetGain_; }

private:
    float targetGain_;
};

/// Which equal-power law a panner applies: that of a stereo input, or that of a mono one (the input folded to mono).
enum class PanInput : std::uint8_t { stereo, mono };

/// Pans its input with the equal-power law; a new pan takes effect at the next render quantum.
class StereoPannerNode : public AudioNode {
public:
    explicit StereoPannerNode(std::shared_ptr<GraphCore> core, PanInput input = PanInput::stereo);

    void setPan(float pan);
    float pan() const { return pan_; }

private:
    float pan_ = 0.0f;
};

/// Plays one buffer once, from a scheduled time and offset, at a playback rate, optionally looping a region.
class BufferSourceNode : public AudioNode {
public:
    BufferSourceNode(std::shared_ptr<GraphCore> core, AudioBufferPtr buffer, std::string label);

    const AudioBufferPtr& buffer() const { return buffer_; }
    /// What is playing, for diagnostics (the sound id for sounds).
    const std::string& label() const { return label_; }

    /// Loops between `loopStart` and `loopEnd` (seconds); a region that is empty or outside the buffer loops all.
    void setLoop(bool loop, double loopStart = 0.0, double loopEnd = 0.0);
    bool loop() const { return loop_; }
    /// Throws std::invalid_argument for a negative or non-finite rate.
    void setPlaybackRate(float rate);
    float playbackRate() const { return playbackRate_; }

    /// Starts at context time `when` (at once when that has passed), `offset` seconds into the buffer.
    /// A source starts only once; a second start throws std::logic_error.
    void start(double when = 0.0, double offset = 0.0);
    /// Stops at context time `when` (at once when that has passed).
    void stop(double when = 0.0);
    bool started() const { return started_; }
    /// A stop has been asked for (it may lie in the future, as at the end of a fade).
    bool stopping() const { return stopping_; }
    /// Set by the mixer when the source has played out or been stopped.
    bool ended() const;
    /// Called on the game thread, in the context's `update`, once the source has ended.
    void onEnded(std::function<void()> callback);

private:
    friend class AudioContext;
    std::vector<std::function<void()>> takeEndedCallbacks() { return std::move(endedCallbacks_); }

    AudioBufferPtr buffer_;
    std::string label_;
    bool loop_ = false;
    float playbackRate_ = 1.0f;
    bool started_ = false;
    bool stopping_ = false;
    std::vector<std::function<void()>> endedCallbacks_;
};

} // namespace tw::audio
