// Which movers may push which items, and how far a mover backs off from an item it overlaps.
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

bool canPush(const ItemInPlay& mover, const ItemInPlay& pushed, bool forceful);

/// The back-off vector of `subject` out of `touched`: the separation vector, or, for a pushable item hit
/// mostly along the path, the exit back along the path (so a walker is not squeezed sideways).
Xyz backOffVector(const ItemInPlay& subject, const ItemInPlay& touched, bool forceful, const Box& startBox);

/// The share of the back-off that is passed on to the pushed item.
Xyz pushShare(const ItemInPlay& pushed, bool forceful);

} // namespace tw
