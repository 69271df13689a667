// The per-frame draw-order pipeline and z-index assignment.
#include "render/draw_order/draw_order.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/render_order.h"
#include "support/error_chain.h"

#include <stdexcept>
#include <string>

namespace tw::render {

// Builds a room's back-to-front drawing order for one frame and turns it into z-indices. Render
// boxes are reconciled first because the broad phase takes them in; its candidate pairs are then
// compared, each verdict becomes a graph edge, and the sort flattens the graph. The schedule
// remembers the last progression and angle to tell whether z-indices are due again, and the
// assignment walks the sorted order, so it depends on an earlier update.
void DrawOrder::update(std::span<const OrderedItem> items, const Xy& angle, std::string_view roomId,
                       PhaseTimes* times) {
    PhaseStopwatch stopwatch(times);
    const Xy quarter = cameraQuarterAngle(angle);
    renderBoxes_.reconcile(items, quarter);
    stopwatch.lapSubPhase("reconcileRenderBoxes");
    broadPhase_.setQuarterAngle(quarter);
    broadPhase_.updateManyItems(items, renderBoxes_, angle);
    stopwatch.lapSubPhase("updateBroadPhase");

    nodes_.clear();
    nodeOfSlot_.assign(broadPhase_.slotCount(), -1);
    for (const OrderedItem& item : items) {
        if (item.type == "timer") {
            continue;
        }
        // An item with a fixed position still becomes a node, so it appears in the order without
        // edges, but its slot keeps -1 and a candidate pair naming it makes updateZEdges throw.
        if (!hasFixedDrawPosition(item, quarter)) {
            nodeOfSlot_[broadPhase_.slotOf(item.id)] = static_cast<std::int32_t>(nodes_.size());
        }
        nodes_.push_back(&item);
    }
    graph_.beginRebuild(nodes_);
    try {
        updateZEdges();
    } catch (const std::exception&) {
        throwWithCause("error updating Z edges in room \"" + std::string(roomId) + "\"");
    }
    // Finalising here counts the work under updateZEdges; left to the sort, it would be timed as
    // toposort.
    graph_.finalise();
    stopwatch.lapSubPhase("updateZEdges");
    graph_.topologicalSortInPlace();
    stopwatch.lapSubPhase("toposort");
}

void DrawOrder::updateZEdges() {
    const Xy angle = broadPhase_.geometryAngle();
    for (const auto& [a, b] : broadPhase_.candidatePairs()) {
        const std::int32_t nodeA = nodeOfSlot_[a];
        const std::int32_t nodeB = nodeOfSlot_[b];
        if (nodeA < 0 || nodeB < 0) {
            throw std::logic_error("addEdge with a node not in the graph");
        }
        const double r = compareOrderBoxes(broadPhase_.orderBoxAt(a), broadPhase_.orderBoxAt(b), angle);
        // Edges run from the item behind to the one in front: a result of 2 adds b -> a, so b is
        // drawn first. Zero adds no edge.
        if (r > 0) {
            graph_.addEdgeByIndex(nodeB, nodeA);
        } else if (r < 0) {
            graph_.addEdgeByIndex(nodeA, nodeB);
        }
    }
}

std::vector<const OrderedItem*> DrawOrder::brokenTargets(const OrderedItem& item) {
    std::vector<const OrderedItem*> targets;
    graph_.forEachBrokenEdgeFrom(&item, [&](const OrderedItem* target) { targets.push_back(target); });
    return targets;
}

bool ZIndexSchedule::due(double progression, bool itemsChanged, const Xy& angle) {
    // The empty progression makes the first call due. Comparisons are exact, and the call stores
    // its arguments, so repeating it with unchanged items returns false.
    const bool due = !progression_ || *progression_ != progression || itemsChanged || !(angle_ == angle);
    progression_ = progression;
    angle_ = angle;
    return due;
}

void assignZIndices(const DrawOrder& drawOrder, const Xy& quarterAngle,
                    const std::function<bool(const OrderedItem&, int)>& setZIndex) {
    const auto& order = drawOrder.order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const OrderedItem& item = *order[i];
        // Skipped items still use up a position: with a fixed item first and two sortable ones
        // after it, those get 1 and 2. The quarter angle should match the one update sorted with,
        // since it decides which walls count as fixed.
        if (hasFixedDrawPosition(item, quarterAngle)) {
            continue;
        }
        if (!setZIndex(item, static_cast<int>(i))) {
            throw std::runtime_error("Item id=" + item.id + " does not have a renderer - cannot assign a z-index");
        }
    }
}

} // namespace tw::render
