// Drawing world-space shapes in the game's isometric projection: flat-faced boxes and rounded models.
#pragma once

#include "art_style.h"
#include "canvas.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::art {

/// `value` wrapped into [0, period): stripes and ridges repeat by it.
inline double wrap(double value, double period) {
    const double r = std::fmod(value, period);
    return r < 0 ? r + period : r;
}

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

/// The visible faces of a box: its top, the face turned towards the viewer's left (normal -y) and the one
/// turned right (normal -x).
enum class Face { top, left, right };

/// Colour for a point of a box face: u, v in world units along the face (top: x, y; left: x, z; right: y, z),
/// measured from the box's near bottom corner. Empty keeps the pixel transparent.
using FaceShader = std::function<std::optional<Rgba>(Face face, double u, double v)>;

/// Rasterises a box of size (sx, sy, sz) whose near bottom corner projects to canvas pixel corner (ox, oy):
/// world (x, y, z) lands at (ox + y - x, oy - (x + y) / 2 - z). Stepped 2:1 edges come from sampling pixel
/// centres.
void drawBox(Canvas& canvas, double ox, double oy, Vec3 size, const FaceShader& shader, Vec3 at = {});

/// A shader painting each face with one step of a ramp (top light, left mid, right dark).
FaceShader rampShader(const ArtStyle& style, const Ramp& ramp);

/// Rounded model parts, combined by taking the nearest. Coordinates are world units.
struct Part {
    enum class Kind { sphere, ellipsoid, box, capsule, cylinder, torus, cone } kind = Kind::sphere;
    Vec3 a;        // centre (capsule: one end, cone: centre of its base)
    Vec3 b;        // radii / half sizes (capsule: other end)
    double r = 0;  // radius (capsule, cylinder, torus tube, cone base), corner rounding (box)
    double r2 = 0; // torus ring radius, cylinder half height, cone height
    const Ramp* ramp = nullptr;
    /// A single flat colour instead of a shaded ramp (eyes, pupils).
    std::string flat;
};

struct Model {
    std::vector<Part> parts;
    /// Turns the whole model about the vertical axis through `pivot` (radians, counter-clockwise seen from
    /// above, 0 = facing +x).
    double turn = 0;
    Vec3 pivot;
};

struct ModelRender {
    Canvas image;
    /// Pixels whose surface faces up (where a shadow falling from above would land).
    Canvas topMask;
};

/// Ray-marches the model in the isometric projection (origin as for drawBox), shades each part by its ramp
/// with light from the upper left, outlines the silhouette and depth breaks in the style's outline colour.
ModelRender renderModel(int width, int height, double ox, double oy, const Model& model, const ArtStyle& style,
                        bool outline = true);

} // namespace tw::art
