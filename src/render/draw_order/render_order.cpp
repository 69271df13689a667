// Separating-axis, penetration and touching-edge rules deciding the order of two items.
#include "render/draw_order/render_order.h"

#include "render/draw_order/interval_product.h"

#include <cmath>
#include <optional>

namespace tw::render {

namespace {

// Decides which of two boxes is drawn in front: positive means a, negative means b, and zero
// leaves them unordered. compareOrderBoxes first checks how the projections overlap. Fully
// overlapping pairs go to a separating axis, then to the boxes' own shapes if overridden, then to
// the shallowest penetration. Pairs that barely touch on one side go to touchingEdge. DrawOrder
// turns the sign into graph edges, so its meaning must stay the same in every branch.
constexpr double overlapTolerance = 1e-5;
// Negative, so it widens the test in overlaps: intervals less than about 0.1 apart still count as
// touching.
constexpr double touchingGap = -0.1;
constexpr double edgeTolerance = 1e-4;

// A positive tolerance demands real overlap, so 0..10 and 10..20 fail with overlapTolerance but
// pass with touchingGap.
bool overlaps(double lo, double hi, double otherLo, double otherHi, double t) {
    return otherHi - t > lo && otherLo < hi - t;
}

// The x-y footprint turned by the angle: rx = x.ax - y.ay, ry = x.ay + y.ax.
struct Rotated {
    double minRx, maxRx, minRy, maxRy;
};

// Takes each bound as a sum of per-axis extremes, which handles negative factors. A 16 by 16 box
// at the origin under {0, 1} gives rx from -16 to 0 and ry from 0 to 16.
Rotated rotated(const Box& b, const Xy& a) {
    const double x1 = b.x + b.xd;
    const double y1 = b.y + b.yd;
    return {productMin(a.x, b.x, x1) + productMin(-a.y, b.y, y1), productMax(a.x, b.x, x1) + productMax(-a.y, b.y, y1),
            productMin(a.y, b.x, x1) + productMin(a.x, b.y, y1), productMax(a.y, b.x, x1) + productMax(a.x, b.y, y1)};
}

std::optional<double> separation(double aMin, double aMax, double bMin, double bMax, double weight) {
    const bool lowA = aMax <= bMin;
    const bool lowB = bMax <= aMin;
    // For boxes without negative sizes, both hold only when the intervals are the same single
    // point; a then counts as in front, whichever box is passed first.
    if (lowA && lowB) {
        return 1.0;
    }
    if (lowA) {
        // A positive weight means larger coordinates are further away, so the lower interval is in
        // front.
        return weight > 0 ? 1.0 : -1.0;
    }
    if (lowB) {
        return weight > 0 ? -1.0 : 1.0;
    }
    return std::nullopt;
}

std::optional<double> separatingAxis(const Box& a, const Box& b, const Xy& angle) {
    // How much each world axis adds to distance from the viewer. A zero weight, such as wy at 45
    // degrees, means the axis says nothing about depth and is skipped.
    const double wx = angle.x + angle.y;
    const double wy = angle.x - angle.y;
    const auto onX = [&]() { return separation(a.x, a.x + a.xd, b.x, b.x + b.xd, wx); };
    const auto onY = [&]() { return separation(a.y, a.y + a.yd, b.y, b.y + b.yd, wy); };
    std::optional<double> result;
    if (std::abs(angle.x) >= std::abs(angle.y)) {
        if (wx != 0) {
            result = onX();
        }
        if (!result && wy != 0) {
            result = onY();
        }
    } else {
        // No zero test is needed here: wy is zero only when x equals y, and this branch has |x| <
        // |y|.
        result = onY();
        if (!result && wx != 0) {
            result = onX();
        }
    }
    if (result) {
        return result;
    }
    // Height decides last, once the ground axes have given no answer; the lower box goes behind.
    if (a.z + a.zd <= b.z) {
        return -1.0;
    }
    if (b.z + b.zd <= a.z) {
        return 1.0;
    }
    return std::nullopt;
}

// Signed depth by which a reaches into b along one axis, taking the shallower side.
double penetration(double aMin, double aMax, double bMin, double bMax) {
    const double forward = aMax - bMin;
    const double backward = bMax - aMin;
    // For 0..10 against 8..20 the forward depth is 2 and the backward depth 20, so the result is 2
    // and a, on the nearer side, is in front.
    return std::abs(forward) < std::abs(backward) ? forward : -backward;
}

double leastPenetration(const Box& a, const Box& b, const Xy& angle) {
    const Rotated ra = rotated(a, angle);
    const Rotated rb = rotated(b, angle);
    const double px = penetration(ra.minRx, ra.maxRx, rb.minRx, rb.maxRx);
    const double py = penetration(ra.minRy, ra.maxRy, rb.minRy, rb.maxRy);
    const double zForward = a.z + a.zd - b.z;
    const double zBackward = b.z + b.zd - a.z;
    // The signs are opposite to those of penetration because greater height means in front,
    // whereas greater rx or ry means behind.
    const double pz = std::abs(zForward) < std::abs(zBackward) ? -zForward : zBackward;
    // Ties favour height, then ry over rx.
    if (std::abs(pz) <= std::abs(px) && std::abs(pz) <= std::abs(py)) {
        return pz;
    }
    return std::abs(py) <= std::abs(px) ? py : px;
}

double intersectionLength(double lo, double hi, double otherLo, double otherHi) {
    return std::max(0.0, std::min(hi, otherHi) - std::max(lo, otherLo));
}

double touchingEdge(const Box& a, const Box& b, const Xy& angle, bool classTwo) {
    const Rotated ra = rotated(a, angle);
    const Rotated rb = rotated(b, angle);
    const double az0 = a.z;
    const double az1 = a.z + a.zd;
    const double bz0 = b.z;
    const double bz1 = b.z + b.zd;
    const bool horizontal = std::abs(angle.x) >= std::abs(angle.y);
    const bool firstCase = classTwo == horizontal;
    double overlap = 0;
    if (firstCase) {
        // Picks the facing edges: the lower box offers its far side and the other its near side.
        const bool aLower = ra.maxRy + az1 < rb.maxRy + bz1;
        const double ta = aLower ? ra.maxRy : ra.minRy;
        const double tb = aLower ? rb.minRy : rb.maxRy;
        // ry - rx is screen x, so this is the screen width the two edges share. The other branch
        // measures the same with the roles of rx and ry swapped.
        overlap = intersectionLength(ta - ra.maxRx, ta - ra.minRx, tb - rb.maxRx, tb - rb.minRx);
    } else {
        const bool aLower = ra.maxRx + az1 < rb.maxRx + bz1;
        const double ka = aLower ? ra.maxRx : ra.minRx;
        const double kb = aLower ? rb.minRx : rb.maxRx;
        overlap = intersectionLength(ra.minRy - ka, ra.maxRy - ka, rb.minRy - kb, rb.maxRy - kb);
    }
    // Boxes that meet at no more than a corner on screen need no order.
    if (overlap < edgeTolerance) {
        return 0;
    }
    if (az0 >= bz1 - edgeTolerance) {
        return 1;
    }
    if (bz0 >= az1 - edgeTolerance) {
        return -1;
    }
    // Neither box is on top, so the one nearer or higher at its base wins: near sides at 0 and 16
    // on equal bases give 16, and a is in front.
    return firstCase ? (rb.minRy - bz0) - (ra.minRy - az0) : (rb.minRx - bz0) - (ra.minRx - az0);
}

} // namespace

double compareOrderBoxes(const OrderBox& a, const OrderBox& b, const Xy& angle) {
    const AxisProjections& pa = a.projections;
    const AxisProjections& pb = b.projections;
    const bool xOverlap = overlaps(pa.xMin, pa.xMax, pb.xMin, pb.xMax, overlapTolerance);
    const bool yOverlap = overlaps(pa.yMin, pa.yMax, pb.yMin, pb.yMax, overlapTolerance);
    const bool zOverlap = overlaps(pa.zMin, pa.zMax, pb.zMin, pb.zMax, overlapTolerance);
    if (xOverlap && yOverlap && zOverlap) {
        if (const auto result = separatingAxis(a.box, b.box, angle)) {
            return *result;
        }
        // Enlarged render boxes can intersect while the items themselves are still clearly apart.
        if (a.overridden || b.overridden) {
            if (const auto result = separatingAxis(a.ownBox, b.ownBox, angle)) {
                return *result;
            }
        }
        return leastPenetration(a.box, b.box, angle);
    }
    // The other two axes must truly overlap, so a pair that only touches on two axes at once stays
    // unordered.
    if (yOverlap && zOverlap && overlaps(pa.xMin, pa.xMax, pb.xMin, pb.xMax, touchingGap)) {
        return touchingEdge(a.box, b.box, angle, true);
    }
    if (xOverlap && zOverlap && overlaps(pa.yMin, pa.yMax, pb.yMin, pb.yMax, touchingGap)) {
        return touchingEdge(a.box, b.box, angle, false);
    }
    return 0;
}

// Looks boxes up by id and compares them as the broad phase last stored them. An id without a slot
// gives 0, the same answer as an unordered pair.
double compareRenderOrder(const OrderedItem& a, const OrderedItem& b, const DepthSortBroadPhase& broadPhase) {
    const int slotA = broadPhase.slotOf(a.id);
    const int slotB = broadPhase.slotOf(b.id);
    if (slotA < 0 || slotB < 0) {
        return 0;
    }
    return compareOrderBoxes(broadPhase.orderBoxAt(slotA), broadPhase.orderBoxAt(slotB), broadPhase.geometryAngle());
}

} // namespace tw::render
