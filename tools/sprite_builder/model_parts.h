// Shorthands for the rounded parts that creature and object models are built from.
#pragma once

#include "iso_render.h"

#include <string>

namespace tw::art {

inline Part sphere(Vec3 centre, double r, const Ramp& ramp) {
    return {Part::Kind::sphere, centre, {}, r, 0, &ramp, ""};
}
inline Part ellipsoid(Vec3 centre, Vec3 radii, const Ramp& ramp) {
    return {Part::Kind::ellipsoid, centre, radii, 0, 0, &ramp, ""};
}
inline Part capsule(Vec3 a, Vec3 b, double r, const Ramp& ramp) {
    return {Part::Kind::capsule, a, b, r, 0, &ramp, ""};
}
inline Part box(Vec3 centre, Vec3 half, double round, const Ramp& ramp) {
    return {Part::Kind::box, centre, half, round, 0, &ramp, ""};
}
inline Part cylinder(Vec3 centre, double r, double halfHeight, const Ramp& ramp) {
    return {Part::Kind::cylinder, centre, {}, r, halfHeight, &ramp, ""};
}
inline Part torus(Vec3 centre, double ring, double tube, const Ramp& ramp) {
    return {Part::Kind::torus, centre, {}, tube, ring, &ramp, ""};
}
/// An upright cone standing on the centre of its base (spikes, peaks).
inline Part cone(Vec3 baseCentre, double radius, double height, const Ramp& ramp) {
    return {Part::Kind::cone, baseCentre, {}, radius, height, &ramp, ""};
}
/// A sphere in one flat colour (eyes, pupils, studs) rather than a shaded ramp.
inline Part flatSphere(Vec3 centre, double r, const std::string& colour) {
    return {Part::Kind::sphere, centre, {}, r, 0, nullptr, colour};
}

} // namespace tw::art
