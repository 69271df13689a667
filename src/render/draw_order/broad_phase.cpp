// Sweep-and-prune over screen x with the event order carried between frames.
#include "render/draw_order/broad_phase.h"

#include "render/draw_order/interval_product.h"

#include <algorithm>
#include <limits>

namespace tw::render {

namespace {

// Finds candidate pairs by sorting the start and end of each item's screen x interval and sweeping
// through them with a list of open items. Slots number the sortable items and index the boxes,
// event codes and active positions alike. They are kept between updates while the set of items is
// unchanged, so the previous event order can be reused. The quarter angle is not taken from the
// update's angle and must be set before it, because it decides which items are sortable.
constexpr double sweepGap = 0.1;
constexpr std::size_t initialItemCapacity = 16;
constexpr std::size_t initialPairCapacity = 128;

bool isEnd(std::int32_t event) {
    return (event & 1) != 0;
}

} // namespace

// Corners need no enumeration, as each axis is a sum of independent ranges. At angle (1, 0), f =
// -1, g = 1 and h = -1, so a box at the origin sized 2 x 1 x 3 gives z -2..1, x -4..0 and y -5..0.
AxisProjections axisProjections(const Box& b, const Xy& angle) {
    const double f = angle.y - angle.x;
    const double g = angle.x + angle.y;
    const double h = -g;
    const double z0 = b.z;
    const double z1 = b.z + b.zd;
    AxisProjections p;
    p.zMin = productMin(f, b.x, b.x + b.xd) + productMin(g, b.y, b.y + b.yd);
    p.zMax = productMax(f, b.x, b.x + b.xd) + productMax(g, b.y, b.y + b.yd);
    p.xMin = -(b.y + b.yd) + productMin(f, z0, z1);
    p.xMax = -b.y + productMax(f, z0, z1);
    p.yMin = -(b.x + b.xd) + productMin(h, z0, z1);
    p.yMax = -b.x + productMax(h, z0, z1);
    return p;
}

// NaN compares unequal to everything, so no real angle matches before the first update.
DepthSortBroadPhase::DepthSortBroadPhase()
    : geometryAngle_{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()} {
    items_.reserve(initialItemCapacity);
    boxes_.reserve(initialItemCapacity);
    pairs_.reserve(initialPairCapacity);
}

// Also repoints known slots at this frame's items, which may have moved in memory. The final count
// catches removals: with slots A, B, C and items A, B, both are found but 2 != 3.
bool DepthSortBroadPhase::rebuildNeeded(std::span<const OrderedItem> items) {
    std::size_t count = 0;
    for (const OrderedItem& item : items) {
        if (hasFixedDrawPosition(item, quarterAngle_)) {
            continue;
        }
        ++count;
        const auto found = slots_.find(item.id);
        if (found == slots_.end()) {
            return true;
        }
        items_[found->second] = &item;
    }
    return count != items_.size();
}

void DepthSortBroadPhase::rebuild(std::span<const OrderedItem> items) {
    slots_.clear();
    items_.clear();
    for (const OrderedItem& item : items) {
        if (!hasFixedDrawPosition(item, quarterAngle_)) {
            slots_.emplace(item.id, static_cast<int>(items_.size()));
            items_.push_back(&item);
        }
    }
    const std::size_t n = items_.size();
    boxes_.resize(n);
    events_.resize(2 * n);
    eventKeys_.resize(2 * n);
    activeSlot_.resize(n);
    // Old event codes may exceed the new range or miss new items, so the order restarts from the
    // identity.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        events_[i] = static_cast<std::int32_t>(i);
    }
}

void DepthSortBroadPhase::updateManyItems(std::span<const OrderedItem> items, const RenderBoxes& renderBoxes,
                                          const Xy& angle) {
    geometryAngle_ = angle;
    rebuilt_ = rebuildNeeded(items);
    if (rebuilt_) {
        rebuild(items);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        OrderBox& box = boxes_[i];
        box.ownBox = items_[i]->box;
        const RenderBox* renderBox = renderBoxes.find(items_[i]->id);
        box.overridden = renderBox && (renderBox->renderAabb || renderBox->renderAabbOffset);
        box.box = box.overridden ? comparisonBox(box.ownBox, *renderBox) : box.ownBox;
        box.projections = axisProjections(box.box, angle);
        eventKeys_[2 * i] = box.projections.zMin;
        // Widening the end keeps near misses as candidates: an item ending at 5 stays open until
        // 5.1 and still meets one starting at 5.05. It also puts an item's start before its end at
        // zero width.
        eventKeys_[2 * i + 1] = box.projections.zMax + sweepGap;
    }
    sortEvents();
    sweep();
}

bool DepthSortBroadPhase::eventBefore(std::int32_t a, std::int32_t b) const {
    if (eventKeys_[a] != eventKeys_[b]) {
        return eventKeys_[a] < eventKeys_[b];
    }
    // On equal keys starts go first, so intervals that just touch still pair, matching the <=
    // tests in sweep().
    return !isEnd(a) && isEnd(b);
}

void DepthSortBroadPhase::sortEvents() {
    const auto before = [this](std::int32_t a, std::int32_t b) { return eventBefore(a, b); };
    // After a rebuild the order follows slot numbers rather than positions, where insertion sort
    // could turn quadratic.
    if (rebuilt_) {
        std::make_heap(events_.begin(), events_.end(), before);
        std::sort_heap(events_.begin(), events_.end(), before);
        return;
    }
    // Last frame's order is nearly right: insertion sort is close to linear here.
    for (std::size_t i = 1; i < events_.size(); ++i) {
        const std::int32_t event = events_[i];
        std::size_t j = i;
        while (j > 0 && before(event, events_[j - 1])) {
            events_[j] = events_[j - 1];
            --j;
        }
        events_[j] = event;
    }
}

void DepthSortBroadPhase::sweep() {
    pairs_.clear();
    active_.clear();
    for (const std::int32_t event : events_) {
        const std::int32_t s = event >> 1;
        if (isEnd(event)) {
            // Removes by moving the last open slot into the gap: ending 4 in [4, 7, 9] leaves [9,
            // 7], and 9's recorded position becomes 0.
            const std::int32_t gap = activeSlot_[s];
            const std::int32_t last = active_.back();
            active_[gap] = last;
            activeSlot_[last] = gap;
            active_.pop_back();
            continue;
        }
        const AxisProjections& sp = boxes_[s].projections;
        for (const std::int32_t i : active_) {
            const AxisProjections& ip = boxes_[i].projections;
            // Being open already proves overlap in z, so only the other two axes are tested. A
            // pair is recorded once, when its later item starts.
            if (sp.xMin <= ip.xMax + sweepGap && ip.xMin <= sp.xMax + sweepGap && sp.yMin <= ip.yMax + sweepGap &&
                ip.yMin <= sp.yMax + sweepGap) {
                pairs_.emplace_back(s, i);
            }
        }
        activeSlot_[s] = static_cast<std::int32_t>(active_.size());
        active_.push_back(s);
    }
}

// Points into the box array, which the next update overwrites and may reallocate.
const AxisProjections* DepthSortBroadPhase::getItemAxesProjections(std::string_view itemId) const {
    const int slot = slotOf(itemId);
    return slot < 0 ? nullptr : &boxes_[slot].projections;
}

int DepthSortBroadPhase::slotOf(std::string_view itemId) const {
    const auto found = slots_.find(itemId);
    return found == slots_.end() ? -1 : found->second;
}

} // namespace tw::render
