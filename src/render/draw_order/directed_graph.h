// A directed graph over arbitrary node objects, rebuilt every frame into reused arrays, with a topological
// sort that breaks cycles by marking edges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tw::render {

/// Nodes are numbered in the order given to beginRebuild. An edge u -> v means u is drawn behind v.
template <class Node, class Annotation = std::monostate> class DirectedGraph {
public:
    struct AnnotatedEdge {
        Node from;
        Node to;
        Annotation annotation;
    };

    explicit DirectedGraph(bool annotated = false) : annotated_(annotated) {
        edgeFrom_.reserve(initialEdgeCapacity);
        edgeTo_.reserve(initialEdgeCapacity);
    }

    /// Starts a new graph over these nodes; the node numbering is kept when the nodes are unchanged.
    void beginRebuild(std::span<const Node> nodes) {
        if (!std::equal(nodes.begin(), nodes.end(), nodes_.begin(), nodes_.end())) {
            nodes_.assign(nodes.begin(), nodes.end());
            index_.clear();
            for (std::size_t i = 0; i < nodes_.size(); ++i) {
                index_.emplace(nodes_[i], static_cast<std::int32_t>(i));
            }
        }
        edgeFrom_.clear();
        edgeTo_.clear();
        edgeAnnotations_.clear();
        dirty_ = true;
    }

    void addEdge(const Node& from, const Node& to) { addEdgeByIndex(indexOf(from), indexOf(to)); }

    void addAnnotatedEdge(const Node& from, const Node& to, const Annotation& annotation) {
        addEdgeByIndex(indexOf(from), indexOf(to));
        edgeAnnotations_.back() = annotation;
    }

    /// As addEdge with node numbers, for callers that already know them.
    void addEdgeByIndex(std::int32_t from, std::int32_t to) {
        edgeFrom_.push_back(from);
        edgeTo_.push_back(to);
        if (annotated_) {
            edgeAnnotations_.emplace_back();
        }
        dirty_ = true;
    }

    /// Builds the adjacency table: per node an offset into one target array, targets in ascending order.
    void finalise() {
        const std::size_t n = nodes_.size();
        const std::size_t edges = edgeFrom_.size();
        offsets_.assign(n + 1, 0);
        for (const std::int32_t from : edgeFrom_) {
            ++offsets_[from + 1];
        }
        for (std::size_t i = 0; i < n; ++i) {
            offsets_[i + 1] += offsets_[i];
        }
        targets_.resize(edges);
        order_.resize(edges);
        fill_.assign(offsets_.begin(), offsets_.end() - 1);
        for (std::size_t e = 0; e < edges; ++e) {
            order_[fill_[edgeFrom_[e]]++] = static_cast<std::int32_t>(e);
        }
        for (std::size_t e = 0; e < edges; ++e) {
            targets_[e] = edgeTo_[order_[e]];
        }
        if (annotated_) {
            sortedAnnotations_.resize(edges);
        }
        for (std::size_t node = 0; node < n; ++node) {
            insertionSortTargets(offsets_[node], offsets_[node + 1]);
        }
        broken_.assign(edges, 0);
        dirty_ = false;
    }

    void clear() {
        nodes_.clear();
        index_.clear();
        edgeFrom_.clear();
        edgeTo_.clear();
        edgeAnnotations_.clear();
        dirty_ = true;
    }

    std::size_t nodeCount() const { return nodes_.size(); }
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& nodeAt(std::size_t i) const { return nodes_[i]; }
    /// -1 for an object that is not a node.
    std::int32_t findIndex(const Node& node) const {
        const auto found = index_.find(node);
        return found == index_.end() ? -1 : found->second;
    }

    bool hasEdge(const Node& from, const Node& to) {
        ensureFinalised();
        const std::int32_t f = findIndex(from);
        const std::int32_t t = findIndex(to);
        if (f < 0 || t < 0) {
            return false;
        }
        for (std::int32_t e = offsets_[f]; e < offsets_[f + 1]; ++e) {
            if (targets_[e] == t) {
                return true;
            }
        }
        return false;
    }

    /// True if some node passing the predicate has an edge to `to`.
    template <class Predicate> bool scanForEdgeToMatching(const Node& to, Predicate&& predicate) {
        ensureFinalised();
        const std::int32_t t = findIndex(to);
        for (std::size_t node = 0; t >= 0 && node < nodes_.size(); ++node) {
            for (std::int32_t e = offsets_[node]; e < offsets_[node + 1]; ++e) {
                if (targets_[e] == t && predicate(nodes_[node])) {
                    return true;
                }
            }
        }
        return false;
    }

    /// callback(target, broken) for every edge from the node, targets in ascending order.
    template <class Callback> void forEachEdgeFrom(const Node& from, Callback&& callback) {
        ensureFinalised();
        const std::int32_t f = findIndex(from);
        for (std::int32_t e = f < 0 ? 0 : offsets_[f]; f >= 0 && e < offsets_[f + 1]; ++e) {
            callback(nodes_[targets_[e]], broken_[e] != 0);
        }
    }

    /// callback(target) for every edge from the node that the last sort broke.
    template <class Callback> void forEachBrokenEdgeFrom(const Node& from, Callback&& callback) {
        forEachEdgeFrom(from, [&](const Node& target, bool broken) {
            if (broken) {
                callback(target);
            }
        });
    }

    template <class Callback> void forEachAnnotatedEdgeFrom(const Node& from, Callback&& callback) {
        ensureFinalised();
        const std::int32_t f = findIndex(from);
        for (std::int32_t e = f < 0 ? 0 : offsets_[f]; f >= 0 && e < offsets_[f + 1]; ++e) {
            callback(nodes_[targets_[e]], sortedAnnotations_[e]);
        }
    }

    std::vector<AnnotatedEdge> iterateAnnotatedEdges() {
        ensureFinalised();
        std::vector<AnnotatedEdge> edges;
        for (std::size_t node = 0; node < nodes_.size(); ++node) {
            for (std::int32_t e = offsets_[node]; e < offsets_[node + 1]; ++e) {
                edges.push_back({nodes_[node], nodes_[targets_[e]], sortedAnnotations_[e]});
            }
        }
        return edges;
    }

    /// Orders the nodes so that for every unbroken edge u -> v, u comes first; an edge found closing a cycle
    /// is marked broken. Unconstrained nodes keep their numbering order.
    const std::vector<Node>& topologicalSortInPlace() {
        ensureFinalised();
        const std::size_t n = nodes_.size();
        state_.assign(n, unvisited);
        sorted_.resize(n);
        std::size_t freeSlot = n;
        for (std::size_t root = n; root-- > 0;) {
            if (state_[root] != unvisited) {
                continue;
            }
            stack_.clear();
            enter(static_cast<std::int32_t>(root));
            while (!stack_.empty()) {
                Frame& frame = stack_.back();
                if (frame.nextEdge < offsets_[frame.node]) {
                    state_[frame.node] = finished;
                    sorted_[--freeSlot] = nodes_[frame.node];
                    stack_.pop_back();
                    continue;
                }
                const std::int32_t e = frame.nextEdge--;
                if (broken_[e] != 0) {
                    continue;
                }
                const std::int32_t target = targets_[e];
                if (state_[target] == inProgress) {
                    broken_[e] = 1;
                } else if (state_[target] == unvisited) {
                    enter(target);
                }
            }
        }
        return sorted_;
    }

    /// The result of the last topologicalSortInPlace.
    const std::vector<Node>& sorted() const { return sorted_; }

private:
    static constexpr std::size_t initialEdgeCapacity = 256;
    static constexpr std::uint8_t unvisited = 0;
    static constexpr std::uint8_t inProgress = 1;
    static constexpr std::uint8_t finished = 2;

    struct Frame {
        std::int32_t node;
        std::int32_t nextEdge;
    };

    std::int32_t indexOf(const Node& node) const {
        const std::int32_t i = findIndex(node);
        if (i < 0) {
            throw std::invalid_argument("addEdge with a node not in the graph");
        }
        return i;
    }

    void ensureFinalised() {
        if (dirty_) {
            finalise();
        }
    }

    void enter(std::int32_t node) {
        state_[node] = inProgress;
        stack_.push_back({node, offsets_[node + 1] - 1});
    }

    // Each node has few targets, so insertion sort beats anything cleverer.
    void insertionSortTargets(std::int32_t begin, std::int32_t end) {
        for (std::int32_t i = begin + 1; i < end; ++i) {
            const std::int32_t target = targets_[i];
            const std::int32_t edge = order_[i];
            std::int32_t j = i;
            while (j > begin && targets_[j - 1] > target) {
                targets_[j] = targets_[j - 1];
                order_[j] = order_[j - 1];
                --j;
            }
            targets_[j] = target;
            order_[j] = edge;
        }
        if (annotated_) {
            for (std::int32_t i = begin; i < end; ++i) {
                sortedAnnotations_[i] = edgeAnnotations_[order_[i]];
            }
        }
    }

    bool annotated_;
    bool dirty_ = true;
    std::vector<Node> nodes_;
    std::unordered_map<Node, std::int32_t> index_;
    std::vector<std::int32_t> edgeFrom_;
    std::vector<std::int32_t> edgeTo_;
    std::vector<Annotation> edgeAnnotations_;
    std::vector<std::int32_t> offsets_;
    std::vector<std::int32_t> fill_;
    std::vector<std::int32_t> order_;
    std::vector<std::int32_t> targets_;
    std::vector<Annotation> sortedAnnotations_;
    std::vector<std::uint8_t> broken_;
    std::vector<std::uint8_t> state_;
    std::vector<Frame> stack_;
    std::vector<Node> sorted_;
};

} // namespace tw::render
