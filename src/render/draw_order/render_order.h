// The draw-order narrow phase: which of two items whose screen outlines overlap is drawn behind the other.
#pragma once

#include "render/draw_order/broad_phase.h"
#include "render/draw_order/ordered_item.h"

namespace tw::render {

/// > 0: b is drawn behind a; < 0: a is drawn behind b; 0: no constraint.
double compareOrderBoxes(const OrderBox& a, const OrderBox& b, const Xy& angle);

/// compareOrderBoxes for two items of the last broad-phase update at its angle; 0 when either is not sortable.
double compareRenderOrder(const OrderedItem& a, const OrderedItem& b, const DepthSortBroadPhase& broadPhase);

} // namespace tw::render
