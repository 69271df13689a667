// Reads the draw-order record of an item in play.
#pragma once

#include "render/draw_order/ordered_item.h"
#include "world_state/item_in_play.h"

namespace tw::render {

/// Fills `out` (reusing its storage) with what draw ordering needs from the item.
void readOrderedItem(const ItemInPlay& item, OrderedItem& out);
OrderedItem orderedItemFrom(const ItemInPlay& item);

} // namespace tw::render
