// Mixing the node tree one render quantum at a time on the device's thread.
#include "audio/mixer.h"

#include "audio/stereo_pan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tw::audio {

// Renders a tree of nodes to interleaved stereo in fixed quanta, whatever number of frames is
// asked for. Each quantum first applies the queued commands, so the tree changes only between
// quanta, then mixes recursively from the master node, every node adding its output to its
// parent's buffer. Started sources are also kept in an active list, through which those not
// reached from the master still advance. The atomic frame count and the ended and released flags
// carry progress back to other threads.
Mixer::Mixer() {
    master_.gain.set(1.0f);
}

// Leftover frames wait in the quantum buffer for the next call. With a quantum of 128 and a
// request for 200, it copies 128, mixes again, copies 72 and keeps 56.
void Mixer::renderAudio(float* out, int frames) noexcept {
    int written = 0;
    while (written < frames) {
        if (quantumRead_ == renderQuantum) {
            mixQuantum();
            quantumRead_ = 0;
        }
        const int count = std::min(frames - written, renderQuantum - quantumRead_);
        std::memcpy(out + static_cast<std::ptrdiff_t>(written) * channelCount,
                    quantum_.data() + static_cast<std::ptrdiff_t>(quantumRead_) * channelCount,
                    sizeof(float) * static_cast<std::size_t>(count * channelCount));
        quantumRead_ += count;
        written += count;
    }
}

void Mixer::mixQuantum() {
    const std::int64_t quantumStart = framesMixed_.load(std::memory_order_relaxed);
    applyCommands(quantumStart);
    // Nodes add to their target rather than overwrite it, so it must start at zero.
    quantum_.fill(0.0f);
    mixNode(master_, quantum_.data(), quantumStart);
    if (limited_) {
        limiter_.process(quantum_.data(), renderQuantum);
    }
    // Sources cut off from the output still run, so that they end on time and their owners hear about it.
    for (MixerNode* source = firstActive_; source != nullptr;) {
        // Read before playing, because a source that ends is taken off the list and loses its next
        // pointer.
        MixerNode* next = source->nextActive;
        // The stamp shows that the tree has already played this source in this quantum; playing it
        // again would advance it twice.
        if (source->renderedQuantum != quantumIndex_) {
            playSource(*source, nullptr, quantumStart);
        }
        source = next;
    }
    // Raised only after the sweep, which compares stamps with the current index.
    ++quantumIndex_;
    framesMixed_.store(quantumStart + renderQuantum, std::memory_order_release);
}

void Mixer::applyCommands(std::int64_t now) {
    while (auto command = commands_.pop()) {
        apply(*command, now);
    }
}

void Mixer::apply(const MixerCommand& command, std::int64_t now) {
    MixerNode& node = *command.node;
    switch (command.type) {
    case MixerCommand::Type::connect:
        // A node has a single parent, so connecting moves it rather than adding a second output.
        unlink(node);
        link(node, *command.target);
        break;
    case MixerCommand::Type::disconnect:
        unlink(node);
        break;
    case MixerCommand::Type::setGain:
        node.gain.set(static_cast<float>(command.value));
        break;
    case MixerCommand::Type::rampGain:
        // The ramp begins at the start of this quantum and ends at the frame the command names.
        node.gain.rampToward(static_cast<float>(command.value), now, command.frame);
        break;
    case MixerCommand::Type::setPan:
        node.pan = static_cast<float>(command.value);
        break;
    case MixerCommand::Type::start: {
        node.started = true;
        node.startFrame = command.frame;
        const double frames = static_cast<double>(node.buffer->frames());
        node.position = std::clamp(command.value, 0.0, frames);
        // An offset at or past the loop's end enters at its start: with a loop from 100 to 500, an
        // offset of 600 becomes 100. An offset before the loop plays on into it.
        if (node.loop && node.position >= node.loopEndFrame) {
            node.position = node.loopStartFrame;
        }
        addActive(node);
        break;
    }
    case MixerCommand::Type::stop:
        node.stopFrame = command.frame;
        break;
    case MixerCommand::Type::setPlaybackRate:
        node.playbackRate = static_cast<float>(command.value);
        break;
    case MixerCommand::Type::setLoop: {
        node.loop = command.value != 0.0;
        const double frames = static_cast<double>(node.buffer->frames());
        // In a buffer of 1000 frames, points 200 and 200 make no region, so the loop becomes 0 to
        // 1000. This also keeps the loop length above zero for the wrap in playSource, unless the
        // buffer is empty.
        const bool usable =
            command.loopStart >= 0.0 && command.loopStart < command.loopEnd && command.loopEnd <= frames;
        // As in Web Audio, loop points that make no region loop the whole buffer.
        node.loopStartFrame = usable ? command.loopStart : 0.0;
        node.loopEndFrame = usable ? command.loopEnd : frames;
        break;
    }
    case MixerCommand::Type::release:
        unlink(node);
        // Each unlink moves firstInput on to the next sibling, which ends the loop and leaves no
        // input pointing at this node.
        while (node.firstInput != nullptr) {
            unlink(*node.firstInput);
        }
        removeActive(node);
        // Stored last: a thread that reads true with acquire ordering also sees the node detached
        // from the tree and the active list.
        node.released.store(true, std::memory_order_release);
        break;
    }
}

void Mixer::mixNode(MixerNode& node, float* into, std::int64_t quantumStart) {
    switch (node.kind) {
    case NodeKind::bufferSource:
        playSource(node, into, quantumStart);
        return;
    case NodeKind::gain: {
        // The gain is settled even with nothing to mix, just as after mixing, so a ramp does not
        // depend on having inputs.
        if (node.firstInput == nullptr) {
            node.gain.settle(quantumStart + renderQuantum);
            return;
        }
        mixInputs(node, quantumStart);
        if (!node.gain.ramping) {
            const float gain = node.gain.value;
            for (int i = 0; i < renderQuantum * channelCount; ++i) {
                into[i] += node.mix[i] * gain;
            }
        } else {
            // During a ramp the gain is worked out per frame, and both channels of a frame share
            // it.
            for (int i = 0; i < renderQuantum; ++i) {
                const float gain = node.gain.valueAt(quantumStart + i);
                into[2 * i] += node.mix[2 * i] * gain;
                into[2 * i + 1] += node.mix[2 * i + 1] * gain;
            }
        }
        node.gain.settle(quantumStart + renderQuantum);
        return;
    }
    case NodeKind::stereoPanner:
        mixPanned(node, StereoPanGains::forPan(node.pan), into, quantumStart);
        return;
    case NodeKind::monoPanner:
        mixPanned(node, MonoPanGains::forPan(node.pan), into, quantumStart);
        return;
    }
}

// Sums the inputs, then pans frame by frame. The gains type is a template parameter, so the stereo
// and mono panners share this loop.
template <typename Gains>
void Mixer::mixPanned(MixerNode& node, const Gains& gains, float* into, std::int64_t quantumStart) {
    if (node.firstInput == nullptr) {
        return;
    }
    mixInputs(node, quantumStart);
    for (int i = 0; i < renderQuantum; ++i) {
        float left = 0.0f;
        float right = 0.0f;
        gains.apply(node.mix[2 * i], node.mix[2 * i + 1], left, right);
        into[2 * i] += left;
        into[2 * i + 1] += right;
    }
}

// Each node sums into its own buffer, so the recursion into deeper nodes cannot disturb a sum in
// progress.
void Mixer::mixInputs(MixerNode& node, std::int64_t quantumStart) {
    node.mix.fill(0.0f);
    for (MixerNode* input = node.firstInput; input != nullptr;) {
        // A source that ends while mixing stays linked, so reading the sibling afterwards is safe.
        MixerNode* next = input->nextSibling;
        mixNode(*input, node.mix.data(), quantumStart);
        input = next;
    }
}

// Adds one quantum of the source to the target. With a null target it only advances the position,
// so start, stop and end fall on the same frames as when heard.
void Mixer::playSource(MixerNode& source, float* into, std::int64_t quantumStart) {
    source.renderedQuantum = quantumIndex_;
    if (!source.started || source.ended.load(std::memory_order_relaxed)) {
        return;
    }
    const AudioBuffer& buffer = *source.buffer;
    const float* samples = buffer.samples.data();
    const std::size_t frames = buffer.frames();
    if (frames == 0) {
        endSource(source);
        return;
    }
    const double rate = source.playbackRate;
    const double loopStart = source.loopStartFrame;
    const double loopEnd = source.loopEndFrame;
    // Rounded up so that a fractional end keeps its last partial frame: an end of 99.5 gives 100,
    // and frame 99 is then blended with the loop's start.
    const auto loopEndIndex = static_cast<std::size_t>(std::ceil(loopEnd));
    const auto loopStartIndex = static_cast<std::size_t>(loopStart);
    double position = source.position;
    for (int i = 0; i < renderQuantum; ++i) {
        const std::int64_t frame = quantumStart + i;
        // Waiting leaves the position alone, so a sound can begin partway through a quantum from
        // its exact offset.
        if (frame < source.startFrame) {
            continue;
        }
        // The stop frame itself is not played. A stop at or before the start takes effect only
        // when the start frame is reached, and then nothing is heard.
        if (frame >= source.stopFrame || (!source.loop && position >= static_cast<double>(frames))) {
            source.position = position;
            endSource(source);
            return;
        }
        if (into != nullptr) {
            // Linear interpolation between neighbouring frames: position 10.25 takes three
            // quarters of frame 10 and one quarter of frame 11.
            const auto index = static_cast<std::size_t>(position);
            const auto fraction = static_cast<float>(position - static_cast<double>(index));
            std::size_t nextIndex = index + 1;
            if (source.loop && nextIndex >= loopEndIndex) {
                nextIndex = loopStartIndex;
            }
            // Past the buffer's last frame the neighbour counts as silence, which also avoids
            // reading beyond the samples.
            const float nextLeft = nextIndex < frames ? samples[2 * nextIndex] : 0.0f;
            const float nextRight = nextIndex < frames ? samples[2 * nextIndex + 1] : 0.0f;
            const float left = samples[2 * index];
            const float right = samples[2 * index + 1];
            into[2 * i] += left + (nextLeft - left) * fraction;
            into[2 * i + 1] += right + (nextRight - right) * fraction;
        }
        position += rate;
        // The overshoot is kept so that the loop does not drift: with a loop from 100 to 500,
        // 501.5 becomes 101.5. The remainder also covers steps longer than the loop: from 100 to
        // 103, 110 becomes 101.
        if (source.loop && position >= loopEnd) {
            position = loopStart + std::fmod(position - loopStart, loopEnd - loopStart);
        }
    }
    source.position = position;
}

void Mixer::endSource(MixerNode& source) {
    // Only the active list drops the source; it stays linked to its parent until a disconnect,
    // connect or release command.
    removeActive(source);
    source.ended.store(true, std::memory_order_release);
}

// Puts the node at the front of the parent's inputs. It must be unlinked beforehand, or its old
// siblings would keep pointing at it.
void Mixer::link(MixerNode& node, MixerNode& parent) {
    node.parent = &parent;
    node.prevSibling = nullptr;
    node.nextSibling = parent.firstInput;
    if (parent.firstInput != nullptr) {
        parent.firstInput->prevSibling = &node;
    }
    parent.firstInput = &node;
}

void Mixer::unlink(MixerNode& node) {
    if (node.parent == nullptr) {
        return;
    }
    // No previous sibling means the node is the first input, so the parent's pointer has to move
    // instead.
    if (node.prevSibling != nullptr) {
        node.prevSibling->nextSibling = node.nextSibling;
    } else {
        node.parent->firstInput = node.nextSibling;
    }
    if (node.nextSibling != nullptr) {
        node.nextSibling->prevSibling = node.prevSibling;
    }
    node.parent = nullptr;
    node.nextSibling = nullptr;
    node.prevSibling = nullptr;
}

// The flag makes a repeated start harmless to the list; inserting a node twice would break its
// links.
void Mixer::addActive(MixerNode& source) {
    if (source.inActiveList) {
        return;
    }
    source.inActiveList = true;
    source.prevActive = nullptr;
    source.nextActive = firstActive_;
    if (firstActive_ != nullptr) {
        firstActive_->prevActive = &source;
    }
    firstActive_ = &source;
}

// Ending and releasing both come here, so a source that has already ended is simply passed over on
// release.
void Mixer::removeActive(MixerNode& source) {
    if (!source.inActiveList) {
        return;
    }
    if (source.prevActive != nullptr) {
        source.prevActive->nextActive = source.nextActive;
    } else {
        firstActive_ = source.nextActive;
    }
    if (source.nextActive != nullptr) {
        source.nextActive->prevActive = source.prevActive;
    }
    source.inActiveList = false;
    source.nextActive = nullptr;
    source.prevActive = nullptr;
}

} // namespace tw::audio
