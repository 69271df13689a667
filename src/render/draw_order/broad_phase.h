// The draw-order broad phase: a sweep along screen x finding the pairs of items whose screen outlines can overlap.
#pragma once

#include "campaign/geometry.h"
#include "render/draw_order/ordered_item.h"
#include "render/draw_order/render_boxes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw::render {

/// The hexagonal screen outline of a box along three screen directions. The z pair is screen x; with the
/// default camera the x pair is -(y + z) and the y pair -(x + z).
struct AxisProjections {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    double zMin = 0;
    double zMax = 0;
};

AxisProjections axisProjections(const Box& box, const Xy& angle);

/// What the narrow phase compares for one item.
struct OrderBox {
    Box box;
    Box ownBox;
    bool overridden = false;
    AxisProjections projections;
};

class DepthSortBroadPhase {
public:
    DepthSortBroadPhase();

    void setQuarterAngle(const Xy& quarterAngle) { quarterAngle_ = quarterAngle; }
    Xy quarterAngle() const { return quarterAngle_; }
    /// The angle of the last update; (NaN, NaN) before the first.
    Xy geometryAngle() const { return geometryAngle_; }

    /// Projects every sortable item and sweeps for candidate pairs. The items must outlive the next update.
    void updateManyItems(std::span<const OrderedItem> items, const RenderBoxes& renderBoxes, const Xy& angle);

    template <class Callback> void forEachCandidatePair(Callback&& callback) const {
        for (const auto& [a, b] : pairs_) {
            callback(*items_[a], *items_[b]);
        }
    }

    /// Nothing for an item not in the phase (not sortable, or not given to the last update).
    const AxisProjections* getItemAxesProjections(std::string_view itemId) const;

    // Slot access for the draw order, which works on slot numbers to stay allocation-free.
    int slotOf(std::string_view itemId) const;
    int slotCount() const { return static_cast<int>(items_.size()); }
    const OrderedItem& itemAt(int slot) const { return *items_[slot]; }
    const OrderBox& orderBoxAt(int slot) const { return boxes_[slot]; }
    const std::vector<std::pair<int, int>>& candidatePairs() const { return pairs_; }
    /// True when the last update rebuilt the slots (the set of sortable items changed).
    bool rebuiltLastUpdate() const { return rebuilt_; }

private:
    bool rebuildNeeded(std::span<const OrderedItem> items);
    void rebuild(std::span<const OrderedItem> items);
    bool eventBefore(std::int32_t a, std::int32_t b) const;
    void sortEvents();
    void sweep();

    Xy quarterAngle_{1, 0};
    Xy geometryAngle_;
    bool rebuilt_ = false;
    std::unordered_map<std::string, int, TransparentStringHash, std::equal_to<>> slots_;
    std::vector<const OrderedItem*> items_;
    std::vector<OrderBox> boxes_;
    // Event code 2i starts item i, 2i + 1 ends it; keys are indexed by event code.
    std::vector<std::int32_t> events_;
    std::vector<double> eventKeys_;
    std::vector<std::int32_t> active_;
    std::vector<std::int32_t> activeSlot_;
    std::vector<std::pair<int, int>> pairs_;
};

} // namespace tw::render
