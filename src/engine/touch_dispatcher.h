// The touch dispatcher: what happens when a moving item comes to overlap another during the tick.
#pragma once

#include "engine/touch.h"

namespace tw {

/// Runs every touch rule that applies, in the fixed order.
void dispatchTouch(const Touch& touch);

/// A character touched the out-of-bounds item: it is put back; anything else is deleted.
void onOutOfBoundsTouch(const Touch& touch);

} // namespace tw
