// What a monster or moving platform does when it runs into something solid: each movement rule turns its
// own way, after pressing against things for a moment.
#pragma once

#include "engine/touch.h"

namespace tw {

/// The touch rule for a moving monster or moving platform; touches of items not solid to it do nothing.
void onMonsterTouch(const Touch& touch);

} // namespace tw
