// Geometric resolution of overlapping boxes: separation vectors and exit vectors along a direction.
#pragma once

#include "campaign/geometry.h"

namespace tw {

/// The smallest single-axis shift that moves box `a` out of box `b`; z counts half so vertical
/// resolution wins unless the horizontal overlap is less than half the vertical one.
Xyz separationVector(const Box& a, const Box& b);

/// As separationVector in x and y only, y winning ties.
Xyz horizontalSeparationVector(const Box& a, const Box& b);

/// The shift along `direction` (forwards or backwards) that takes box `a` out of box `b`; zero when
/// the direction is negligible, the boxes do not overlap, or no such shift exists.
Xyz exitVectorAlong(const Box& a, const Box& b, const Xyz& direction);

} // namespace tw
