// The shapes Quince's wall layers share: dressed stones, rounded shading, segments (the layers themselves are
// split by planet into a few files).
#pragma once

#include "soft_paint.h"

namespace tw::art {

/// One dressed block with rounded corners: lit along its top and left, shadowed along its foot and right,
/// and a joint round it. (bu, bv) is the point within the block, measured from its lower left corner.
Rgba pillowStone(const SoftPaint& paint, double bu, double bv, double width, double height);

/// A point of an ellipse's shading: 0 the lit upper left, 2 the body, 4 the shadowed lower right, 5 its rim;
/// (nu, nv) are the point's offsets in units of the radii, so the ellipse is nu² + nv² < 1.
int roundedLevel(double nu, double nv);

/// Distance from (u, v) to the segment from (u0, v0) to (u1, v1).
double segmentDistance(double u, double v, double u0, double v0, double u1, double v1);

} // namespace tw::art
