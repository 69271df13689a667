// A fired doughnut distracts the monster it hits.
#pragma once

#include "engine/touch.h"

namespace tw {

/// The touch rule for a monster and a fired doughnut meeting, whichever of them moved.
void onDoughnutHit(const Touch& touch);

} // namespace tw
