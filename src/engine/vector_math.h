// Small vector arithmetic over Xyz used throughout the simulation.
#pragma once

#include "campaign/geometry.h"

#include <cmath>

namespace tw {

inline double dot(const Xyz& a, const Xyz& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double length(const Xyz& v) {
    return std::sqrt(dot(v, v));
}
inline double horizontalLength(const Xyz& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline Xyz horizontal(const Xyz& v) {
    return {v.x, v.y, 0};
}
inline bool isZero(const Xyz& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

/// The vector scaled to length 1, or zero for the zero vector.
inline Xyz unit(const Xyz& v) {
    const double l = length(v);
    return l == 0 ? Xyz{} : v * (1 / l);
}

inline Box movedBox(const Box& box, const Xyz& delta) {
    return {box.x + delta.x, box.y + delta.y, box.z + delta.z, box.xd, box.yd, box.zd};
}

/// Sets the box's start and extent on one axis.
inline void setComponentOfBox(Box& box, Axis axis, double startValue, double extentValue) {
    switch (axis) {
    case Axis::x:
        box.x = startValue;
        box.xd = extentValue;
        break;
    case Axis::y:
        box.y = startValue;
        box.yd = extentValue;
        break;
    case Axis::z:
        box.z = startValue;
        box.zd = extentValue;
        break;
    }
}

inline Xyz boxCentre(const Box& box) {
    return {box.x + box.xd / 2, box.y + box.yd / 2, box.z + box.zd / 2};
}

} // namespace tw
