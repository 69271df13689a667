// Handing graph changes to the mixer and freeing nodes only after the mixer has let go of them.
#include "audio/graph_core.h"

#include <algorithm>

namespace tw::audio {

GraphCore::~GraphCore() {
    for (MixerNode* node : releasing_) {
        delete node;
    }
}

void GraphCore::send(const MixerCommand& command) {
    if (detached_) {
        return;
    }
    if (!overflow_.empty() || !mixer.enqueue(command)) {
        overflow_.push_back(command);
    }
}

void GraphCore::flush() {
    while (!overflow_.empty() && mixer.enqueue(overflow_.front())) {
        overflow_.pop_front();
    }
}

MixerNode* GraphCore::createNode(NodeKind kind) {
    return new MixerNode(kind);
}

void GraphCore::releaseNode(MixerNode* node) {
    if (detached_) {
        delete node;
        return;
    }
    send({.type = MixerCommand::Type::release, .node = node});
    releasing_.push_back(node);
}

void GraphCore::collect() {
    std::erase_if(releasing_, [](MixerNode* node) {
        if (!node->released.load(std::memory_order_acquire)) {
            return false;
        }
        delete node;
        return true;
    });
}

void GraphCore::detach() {
    detached_ = true;
    overflow_.clear();
    for (MixerNode* node : releasing_) {
        delete node;
    }
    releasing_.clear();
    // Both may hold nodes, and nodes hold this core: dropping them breaks the cycle.
    auto stillPlaying = std::move(playing);
    auto pendingTimers = std::move(timers);
    playing.clear();
    timers.clear();
}

} // namespace tw::audio
