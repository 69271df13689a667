// The game thread's bookkeeping for the audio graph, shared by the context and every node it made.
#pragma once

#include "audio/mixer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tw::audio {

class BufferSourceNode;

/// Nodes keep this alive, so a node may outlive the context that made it. Game thread only, apart from the mixer
/// inside, which the device's thread drives.
class GraphCore {
public:
    GraphCore() = default;
    ~GraphCore();
    GraphCore(const GraphCore&) = delete;
    GraphCore& operator=(const GraphCore&) = delete;

    Mixer mixer;

    /// Hands a change to the mixer, keeping the order of every change sent before it.
    void send(const MixerCommand& command);
    /// Moves changes that did not fit into the mixer's queue.
    void flush();

    MixerNode* createNode(NodeKind kind);
    /// The mixer may still be reading `node`: it is freed only once the mixer has let go of it.
    void releaseNode(MixerNode* node);
    /// Frees the nodes the mixer has let go of.
    void collect();

    std::int64_t nowFrame() const { return mixer.framesMixed(); }

    /// The device no longer calls the mixer: from here on nodes are freed at once.
    void detach();
    bool detached() const { return detached_; }

    /// Started sources stay alive until they end, as in Web Audio, even when nobody else holds them.
    std::vector<std::shared_ptr<BufferSourceNode>> playing;

    struct Timer {
        std::int64_t frame;
        std::function<void()> run;
    };
    std::vector<Timer> timers;

private:
    std::deque<MixerCommand> overflow_;
    std::vector<MixerNode*> releasing_;
    bool detached_ = false;
};

} // namespace tw::audio
