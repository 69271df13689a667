// Facing art indices: a facing vector turned by the camera to the d<n> index its texture ids use.
#pragma once

#include "campaign/geometry.h"

namespace tw::render {

struct ResolvedFacing {
    int index = 0;
    /// The quarter-turned views mirror the sprite and swap the index.
    bool mirrored = false;
};

/// 2 away, 4 right, 0 left, 6 towards, of the facing turned by the angle (mirrored first for reflections).
ResolvedFacing resolvedFacingArtIndexXy4(const Xyz& facing, const Xy& angle, bool reflection = false);
/// The eight-way index round(8 atan2(y, x) / 2 pi) mod 8 of the turned facing.
ResolvedFacing resolvedFacingArtIndexXy8(const Xyz& facing, const Xy& angle, bool reflection = false);

} // namespace tw::render
