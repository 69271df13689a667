// The per-frame draw order of a room: render boxes, broad phase, drawn-behind edges and the cycle-breaking sort.
#pragma once

#include "campaign/geometry.h"
#include "render/draw_order/broad_phase.h"
#include "render/draw_order/directed_graph.h"
#include "render/draw_order/ordered_item.h"
#include "render/draw_order/phase_times.h"
#include "render/draw_order/render_boxes.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tw::render {

using ZEdgeGraph = DirectedGraph<const OrderedItem*>;

class DrawOrder {
public:
    explicit DrawOrder(const RenderExtents* extents) : renderBoxes_(extents) {}

    /// Runs the whole pipeline for this frame's items (the room's item order is the final tie-break).
    /// The items must stay put until the next update. Throws "error updating Z edges in room ..." with the
    /// cause when comparing or adding edges fails. Reports each step's time to `times` when given.
    void update(std::span<const OrderedItem> items, const Xy& angle, std::string_view roomId,
                PhaseTimes* times = nullptr);

    /// Every item except timers, back to front.
    const std::vector<const OrderedItem*>& order() const { return graph_.sorted(); }
    /// The items B with a broken edge item -> B: item should be behind B but is drawn after it.
    std::vector<const OrderedItem*> brokenTargets(const OrderedItem& item);

    RenderBoxes& renderBoxes() { return renderBoxes_; }
    DepthSortBroadPhase& broadPhase() { return broadPhase_; }
    ZEdgeGraph& graph() { return graph_; }
    /// True when the last update saw a different set of sortable items from the one before.
    bool sortableItemsChanged() const { return broadPhase_.rebuiltLastUpdate(); }

private:
    void updateZEdges();

    RenderBoxes renderBoxes_;
    DepthSortBroadPhase broadPhase_;
    ZEdgeGraph graph_;
    std::vector<const OrderedItem*> nodes_;
    std::vector<std::int32_t> nodeOfSlot_;
};

/// Decides when z-indices are handed out again: the first frame, a new room progression, a changed set of
/// items or a changed camera angle. With nothing moving and the camera still they stay as they are.
class ZIndexSchedule {
public:
    bool due(double progression, bool itemsChanged, const Xy& angle);

private:
    std::optional<double> progression_;
    Xy angle_;
};

/// Gives each sortable item in the order its position as z-index through `setZIndex`, which returns false
/// when the item has no drawn object (an error: "Item id=<id> does not have a renderer - cannot assign a
/// z-index").
void assignZIndices(const DrawOrder& drawOrder, const Xy& quarterAngle,
                    const std::function<bool(const OrderedItem&, int)>& setZIndex);

} // namespace tw::render
