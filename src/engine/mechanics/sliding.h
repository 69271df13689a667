// Sliding items (balls, sliding blocks, sliding deadlies): pushed into a slide, stopped by what they hit.
#pragma once

#include "engine/touch.h"

namespace tw {

/// A solid mover or a fired doughnut hitting a sliding item mostly head-on sets it sliding away from the mover.
void startSliding(const Touch& touch);

/// A sliding item that runs into something solid stops dead.
void slidingResponse(const Touch& touch);

} // namespace tw
