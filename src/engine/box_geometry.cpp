// Separation and exit vectors between overlapping boxes.
#include "engine/box_geometry.h"

#include "engine/vector_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {

namespace {

// Finds how far to move one box so that it no longer overlaps another. Two functions choose a
// single axis by comparing the smallest shift on each; the third keeps to a given direction and
// intersects, axis by axis, the spans of travel during which the boxes overlap.
double smallerShift(double aStart, double aEnd, double bStart, double bEnd) {
    const double forwards = bEnd - aStart;
    const double backwards = -(aEnd - bStart);
    // With a at 0 to 12 and b at 10 to 22, forwards is 22 and backwards is -2, so the result is
    // -2. A tie goes forwards.
    return std::abs(backwards) < std::abs(forwards) ? backwards : forwards;
}

} // namespace

Xyz separationVector(const Box& a, const Box& b) {
    const double x = smallerShift(a.x, a.x + a.xd, b.x, b.x + b.xd);
    const double y = smallerShift(a.y, a.y + a.yd, b.y, b.y + b.yd);
    const double z = smallerShift(a.z, a.z + a.zd, b.z, b.z + b.zd);
    // The halving affects the comparison alone; the returned z shift is the full one. An x shift
    // of 2 beats a z shift of 12 (weighted 6) but loses to a z shift of 3 (weighted 1.5).
    const double weightedZ = std::abs(z) * 0.5;
    if (std::abs(x) < std::abs(y) && std::abs(x) < weightedZ) {
        return {x, 0, 0};
    }
    if (std::abs(y) < weightedZ) {
        return {0, y, 0};
    }
    return {0, 0, z};
}

Xyz horizontalSeparationVector(const Box& a, const Box& b) {
    const double x = smallerShift(a.x, a.x + a.xd, b.x, b.x + b.xd);
    const double y = smallerShift(a.y, a.y + a.yd, b.y, b.y + b.yd);
    return std::abs(x) < std::abs(y) ? Xyz{x, 0, 0} : Xyz{0, y, 0};
}

Xyz exitVectorAlong(const Box& a, const Box& b, const Xyz& direction) {
    if (length(direction) < tolerance || !boxesOverlap(a, b)) {
        return {};
    }
    const Xyz u = unit(direction);
    double tMin = -std::numeric_limits<double>::infinity();
    double tMax = std::numeric_limits<double>::infinity();
    for (Axis axis : {Axis::x, Axis::y, Axis::z}) {
        const double speed = component(u, axis);
        const double aStart = start(a, axis);
        const double aEnd = farEnd(a, axis);
        const double bStart = start(b, axis);
        const double bEnd = farEnd(b, axis);
        // Movement along this axis is negligible, so it can never separate the boxes here and sets
        // no limit. It also keeps the divisions below away from a near-zero speed.
        if (std::abs(speed) < tolerance) {
            if (!(aStart < bEnd && bStart < aEnd)) {
                return {};
            }
            continue;
        }
        // Moving by t * speed, the boxes overlap while aStart + t*speed < bEnd and aEnd + t*speed > bStart.
        double entry = (bStart - aEnd) / speed;
        double exit = (bEnd - aStart) / speed;
        // A negative speed reverses the two crossing times.
        if (entry > exit) {
            std::swap(entry, exit);
        }
        tMin = std::max(tMin, entry);
        tMax = std::min(tMax, exit);
    }
    if (tMin > tMax) {
        return {};
    }
    // The overlap lasts from tMin to tMax, and the nearer end is taken. Moving along +x with a at
    // 0 to 12 and b at 10 to 22 gives -2 and 22, so the box backs out by 2. Equal distances also
    // go backwards.
    if (tMax > 0 && (tMin >= 0 || tMax < -tMin)) {
        return u * tMax;
    }
    if (tMin < 0) {
        return u * tMin;
    }
    return {};
}

} // namespace tw
