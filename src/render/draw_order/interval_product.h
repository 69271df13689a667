// Bounds of a scaled interval, used where footprints are projected onto turned axes.
#pragma once

namespace tw::render {

/// The smallest value of k * v for v in [lo, hi].
inline double productMin(double k, double lo, double hi) {
    return k > 0 ? k * lo : k * hi;
}

/// The largest value of k * v for v in [lo, hi].
inline double productMax(double k, double lo, double hi) {
    return k > 0 ? k * hi : k * lo;
}

} // namespace tw::render
