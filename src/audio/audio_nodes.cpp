// Game-thread handles on audio nodes: every change becomes a command for the mixer.
#include "audio/audio_nodes.h"

#include "audio/graph_core.h"

#include <cmath>
#include <stdexcept>

namespace tw::audio {
namespace {
// Rounds to the nearest frame of the mixer's clock: 0.5 s becomes frame 24000.
std::int64_t toFrame(double seconds) {
    return std::llround(seconds * sampleRate);
}
} // namespace

// A mixer node passed in is borrowed, as the context's output borrows the mixer's master; without
// one, a node is created here and owned. The initialiser reads the member `core_`, since the
// parameter has already been moved from.
AudioNode::AudioNode(std::shared_ptr<GraphCore> core, NodeKind kind, MixerNode* mixerNode)
    : core_(std::move(core)), mixerNode_(mixerNode != nullptr ? mixerNode : core_->createNode(kind)),
      ownsMixerNode_(mixerNode == nullptr) {}

AudioNode::~AudioNode() {
    if (ownsMixerNode_) {
        core_->releaseNode(mixerNode_);
    }
}

double AudioNode::now() const {
    return static_cast<double>(core_->nowFrame()) / sampleRate;
}

void AudioNode::connect(const std::shared_ptr<AudioNode>& destination) {
    if (!destination) {
        throw std::invalid_argument("cannot connect an audio node to nothing");
    }
    if (destination->core_ != core_) {
        throw std::invalid_argument("cannot connect audio nodes of different audio contexts");
    }
    if (destination->mixerNode_->kind == NodeKind::bufferSource) {
        throw std::invalid_argument("a buffer source has no input to connect to");
    }
    // Each node has at most one destination, so following that single chain finds any cycle. With
    // A feeding B, B.connect(A) starts at A, reaches B, which is `this`, and throws; connecting a
    // node to itself fails on the first step. The check comes before any change, so a refused
    // connection leaves the old one in place.
    for (const AudioNode* node = destination.get(); node != nullptr; node = node->destination_.get()) {
        if (node == this) {
            throw std::invalid_argument("connecting these audio nodes would make a cycle");
        }
    }
    destination_ = destination;
    core_->send({.type = MixerCommand::Type::connect, .node = mixerNode_, .target = destination->mixerNode_});
}

void AudioNode::disconnect() {
    if (!destination_) {
        return;
    }
    // Sent before the handle is dropped: if this was the destination's last holder, the reset
    // destroys it and queues its release, which must come after the disconnect.
    core_->send({.type = MixerCommand::Type::disconnect, .node = mixerNode_});
    destination_.reset();
}

GainNode::GainNode(std::shared_ptr<GraphCore> core, float gain, MixerNode* mixerNode)
    : AudioNode(std::move(core), NodeKind::gain, mixerNode), targetGain_(gain) {
    // Nothing is mixed before the first quantum, so the mixer's copy can be set directly.
    this->mixerNode().gain.set(gain);
}

void GainNode::setGain(float gain) {
    targetGain_ = gain;
    core().send({.type = MixerCommand::Type::setGain, .node = &mixerNode(), .value = gain});
}

// `targetGain_` takes the ramp's end value at once, so during the ramp it differs from the gain
// being heard.
void GainNode::linearRampToGain(float gain, double endTime) {
    targetGain_ = gain;
    core().send({.type = MixerCommand::Type::rampGain, .node = &mixerNode(), .value = gain, .frame = toFrame(endTime)});
}

StereoPannerNode::StereoPannerNode(std::shared_ptr<GraphCore> core, PanInput input)
    : AudioNode(std::move(core), input == PanInput::mono ? NodeKind::monoPanner : NodeKind::stereoPanner) {}

void StereoPannerNode::setPan(float pan) {
    pan_ = pan;
    core().send({.type = MixerCommand::Type::setPan, .node = &mixerNode(), .value = pan});
}

BufferSourceNode::BufferSourceNode(std::shared_ptr<GraphCore> core, AudioBufferPtr buffer, std::string label)
    : AudioNode(std::move(core), NodeKind::bufferSource), buffer_(std::move(buffer)), label_(std::move(label)) {
    // The base class is already built here, so throwing still runs its destructor, which releases
    // the mixer node.
    if (!buffer_) {
        throw std::invalid_argument("a buffer source needs a buffer");
    }
    // Written directly rather than by command, because no command has yet told the mixer about
    // this node. The loop region starts out ending at the buffer's end.
    mixerNode().buffer = buffer_;
    mixerNode().loopEndFrame = static_cast<double>(buffer_->frames());
}

// Loop points are sent as fractional frames, not rounded: 0.25 s becomes 12000.0. The default
// region of 0 to 0 is empty and so means the whole buffer.
void BufferSourceNode::setLoop(bool loop, double loopStart, double loopEnd) {
    loop_ = loop;
    core().send({.type = MixerCommand::Type::setLoop,
                 .node = &mixerNode(),
                 .value = loop ? 1.0 : 0.0,
                 .loopStart = loopStart * sampleRate,
                 .loopEnd = loopEnd * sampleRate});
}

void BufferSourceNode::setPlaybackRate(float rate) {
    // NaN compares false with `< 0`, so it takes the isfinite test to reject it. Zero is accepted.
    if (!std::isfinite(rate) || rate < 0.0f) {
        throw std::invalid_argument("playback rate " + std::to_string(rate) + " is not a finite, non-negative number");
    }
    playbackRate_ = rate;
    core().send({.type = MixerCommand::Type::setPlaybackRate, .node = &mixerNode(), .value = rate});
}

void BufferSourceNode::start(double when, double offset) {
    if (started_) {
        throw std::logic_error("buffer source \"" + label_ + "\" was already started");
    }
    started_ = true;
    core().send({.type = MixerCommand::Type::start,
                 .node = &mixerNode(),
                 .value = offset * sampleRate,
                 .frame = toFrame(when)});
    // The context's list now shares ownership, so a caller may drop its handle while the sound
    // plays; `AudioContext::update` removes the entry once `ended()` is true. shared_from_this
    // needs the node to be held by a shared_ptr, as `createBufferSource` makes it.
    core().playing.push_back(std::static_pointer_cast<BufferSourceNode>(shared_from_this()));
}

// Only asks for the stop: `stopping()` turns true now, `ended()` when the mixer sets its flag.
void BufferSourceNode::stop(double when) {
    stopping_ = true;
    core().send({.type = MixerCommand::Type::stop, .node = &mixerNode(), .frame = toFrame(when)});
}

bool BufferSourceNode::ended() const {
    return mixerNode().ended.load(std::memory_order_acquire);
}

// Callbacks run in the order added. `update` takes them once, when it drops the ended source from
// the playing list, so one added after that is never called.
void BufferSourceNode::onEnded(std::function<void()> callback) {
    endedCallbacks_.push_back(std::move(callback));
}

} // namespace tw::audio
