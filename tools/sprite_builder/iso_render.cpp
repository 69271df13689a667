// Box rasterising and signed-distance ray marching for the isometric art.
#include "iso_render.h"

#include <algorithm>
#include <cmath>

namespace tw::art {

namespace {

// Turns boxes and models into pixels under one projection, where screen x is y - x and screen y is
// -(x + y) / 2 - z. Boxes are solved directly: each pixel is projected back onto the three visible
// faces and the shader colours the one it lands on. Models are ray marched: each pixel steps along
// its view ray by the distance to the nearest part until it hits, then takes a ramp colour from
// the surface's slope to the light. The depth and part recorded at each hit drive the outline pass
// that follows.
double length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

/// The world point on pixel centre (px, py)'s view ray with x = y; the ray runs along (1, 1, -1).
Vec3 rayPoint(double sx, double sy) {
    // This point has x + y = 0, so y - x gives back sx and -z gives back sy: (4, -6) becomes (-2,
    // 2, 6). Moving along (1, 1, -1) changes neither value.
    return {-sx / 2, sx / 2, -sy};
}

// Returns a distance that is negative inside the part. The meaning of b, r and r2 depends on the
// kind, so a new kind needs its own reading of them.
double partDistance(const Part& part, Vec3 p) {
    switch (part.kind) {
    case Part::Kind::sphere:
        return length(p - part.a) - part.r;
    case Part::Kind::ellipsoid: {
        Vec3 q = p - part.a;
        Vec3 s{q.x / part.b.x, q.y / part.b.y, q.z / part.b.z};
        double k0 = length(s);
        Vec3 s2{q.x / (part.b.x * part.b.x), q.y / (part.b.y * part.b.y), q.z / (part.b.z * part.b.z)};
        double k1 = length(s2);
        // An estimate rather than an exact distance, which is one reason the marcher must not take
        // full steps. At the centre k1 is zero, so the smallest radius stands in for the division.
        return k1 == 0 ? -std::min({part.b.x, part.b.y, part.b.z}) : k0 * (k0 - 1) / k1;
    }
    case Part::Kind::box: {
        Vec3 q = p - part.a;
        // The box is shrunk by r and then grown by r at the end, which rounds the corners but
        // keeps the half sizes in b. With b.x = 8 and r = 1, a point 10 out along x gives 3 - 1 =
        // 2.
        Vec3 d{std::abs(q.x) - part.b.x + part.r, std::abs(q.y) - part.b.y + part.r, std::abs(q.z) - part.b.z + part.r};
        Vec3 outside{std::max(d.x, 0.0), std::max(d.y, 0.0), std::max(d.z, 0.0)};
        return length(outside) + std::min(std::max({d.x, d.y, d.z}), 0.0) - part.r;
    }
    case Part::Kind::capsule: {
        Vec3 pa = p - part.a;
        Vec3 ba = part.b - part.a;
        double dot = pa.x * ba.x + pa.y * ba.y + pa.z * ba.z;
        double len2 = ba.x * ba.x + ba.y * ba.y + ba.z * ba.z;
        // Clamping holds the nearest point between the two ends, which gives the round caps. When
        // both ends coincide the part becomes a sphere.
        double h = len2 == 0 ? 0 : std::clamp(dot / len2, 0.0, 1.0);
        return length(pa - ba * h) - part.r;
    }
    case Part::Kind::cylinder: {
        Vec3 q = p - part.a;
        double radial = std::sqrt(q.x * q.x + q.y * q.y) - part.r;
        // Here r2 is half the height, so the cylinder reaches equally far above and below a.
        double vertical = std::abs(q.z) - part.r2;
        double outside = std::hypot(std::max(radial, 0.0), std::max(vertical, 0.0));
        return outside + std::min(std::max(radial, vertical), 0.0);
    }
    case Part::Kind::torus: {
        Vec3 q = p - part.a;
        // Here r2 is the radius of the ring and r the thickness of the tube; the ring lies flat
        // around the z axis.
        double ring = std::sqrt(q.x * q.x + q.y * q.y) - part.r2;
        return std::hypot(ring, q.z) - part.r;
    }
    case Part::Kind::cone: {
        // Exact distance to an upright cone, worked in the plane through its axis with the tip at the origin.
        Vec3 q = p - part.a;
        double wx = std::sqrt(q.x * q.x + q.y * q.y);
        double wy = q.z - part.r2;
        // The point (qx, qy) is the base rim seen from the tip, so a is the centre of the base and
        // r2 the height. The radius must not be zero, as it divides below.
        double qx = part.r;
        double qy = -part.r2;
        double along = std::clamp((wx * qx + wy * qy) / (qx * qx + qy * qy), 0.0, 1.0);
        double ax = wx - qx * along;
        double ay = wy - qy * along;
        double bx = wx - qx * std::clamp(wx / qx, 0.0, 1.0);
        double by = wy - qy;
        double d = std::min(ax * ax + ay * ay, bx * bx + by * by);
        // Negative only when the point is both within the slant and above the base. With r = 3 and
        // r2 = 4, a point on the axis halfway up is 1.2 from the slant and 2 from the base, giving
        // -1.2.
        double s = std::max(-(wx * qy - wy * qx), -(wy - qy));
        return std::sqrt(d) * (s < 0 ? -1 : 1);
    }
    }
    return 1e9;
}

struct Sample {
    double distance;
    int part;
};

Sample sceneDistance(const Model& model, Vec3 world) {
    Vec3 p = world;
    if (model.turn != 0) {
        // Into the model's own frame: undo the turn about the pivot.
        double c = std::cos(-model.turn);
        double s = std::sin(-model.turn);
        Vec3 q = world - model.pivot;
        p = Vec3{q.x * c - q.y * s, q.x * s + q.y * c, q.z} + model.pivot;
    }
    // The strict comparison below gives ties to the earlier part. An empty model keeps part -1 at
    // a distance far too large to count as a hit, so that index is never used.
    Sample best{1e9, -1};
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        double d = partDistance(model.parts[i], p);
        if (d < best.distance) {
            best = {d, int(i)};
        }
    }
    return best;
}

// An empty shine falls through to the light step. The result refers into the ramp, so the ramp
// must outlive it.
const std::string& rampStep(const Ramp& ramp, double light) {
    if (light > 0.96 && !ramp.shine.empty()) {
        return ramp.shine;
    }
    if (light > 0.74) {
        return ramp.light;
    }
    if (light > 0.3) {
        return ramp.mid;
    }
    if (light > -0.35) {
        return ramp.dark;
    }
    return ramp.deep;
}

/// Fills one-pixel holes in a top mask and drops lone pixels, so that shadows fall on a surface in one piece
/// instead of a sprinkle.
void cleanTopMask(Canvas& mask, const Canvas& image) {
    Canvas before = mask;
    const Rgba white{255, 255, 255, 255};
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            int around = int(before.opaque(x - 1, y)) + int(before.opaque(x + 1, y)) + int(before.opaque(x, y - 1)) +
                         int(before.opaque(x, y + 1));
            // Judged on the copy, so one filled hole cannot set off the next. The image test keeps
            // background pixels enclosed by the surface out of the mask.
            if (!before.opaque(x, y) && around >= 3 && image.opaque(x, y)) {
                mask.set(x, y, white);
            } else if (before.opaque(x, y) && around == 0) {
                mask.clear(x, y);
            }
        }
    }
}

// Scaled to length one so that its product with a normal fits the ramp thresholds. A flat top gets
// about 0.80, a left face 0.55 and a right face -0.25, which select light, mid and dark.
const Vec3 lightDirection = Vec3{0.25, -0.55, 0.8} * (1 / length(Vec3{0.25, -0.55, 0.8}));

} // namespace

void drawBox(Canvas& canvas, double ox, double oy, Vec3 size, const FaceShader& shader, Vec3 at) {
    // A little slack, so that rounding does not drop pixels lying exactly on an edge. Where faces
    // meet, the top is tried first, then the left.
    const double e = 1e-6;
    for (int py = 0; py < canvas.height(); ++py) {
        for (int px = 0; px < canvas.width(); ++px) {
            double sx = px + 0.5 - ox;
            double sy = py + 0.5 - oy;
            // Top face at z = size.z: y - x = sx, x + y = -2 (sy + z).
            double sum = -2 * (sy + at.z + size.z) - (at.x + at.y);
            double diff = sx - (at.y - at.x);
            // The sum and difference of the two coordinates give each one. For a 16 x 16 x 12 box
            // at (16, 28), pixel (16, 8) has sum 15 and difference 0.5, so it lands at (7.25,
            // 7.75).
            double tx = (sum - diff) / 2;
            double ty = (sum + diff) / 2;
            std::optional<Rgba> colour;
            if (tx >= -e && tx <= size.x + e && ty >= -e && ty <= size.y + e) {
                colour = shader(Face::top, tx, ty);
            } else {
                // Left face (y = 0): x = -sx', z = -sy' + sx'/2 with the box-relative offsets.
                double lsx = sx - (at.y - at.x);
                double lsy = sy + (at.x + at.y) / 2 + at.z;
                double lx = -lsx;
                double lz = -lsy - lx / 2;
                double ry = lsx;
                double rz = -lsy - ry / 2;
                if (lx >= -e && lx <= size.x + e && lz >= -e && lz <= size.z + e) {
                    colour = shader(Face::left, lx, lz);
                } else if (ry >= -e && ry <= size.y + e && rz >= -e && rz <= size.z + e) {
                    colour = shader(Face::right, ry, rz);
                }
            }
            // A pixel without a colour keeps what the canvas already held, so a shader can leave
            // holes and boxes can be layered.
            if (colour && colour->a != 0) {
                canvas.set(px, py, *colour);
            }
        }
    }
}

// The three colours are looked up once and copied into the shader, so it does not depend on the
// style or ramp staying alive.
FaceShader rampShader(const ArtStyle& style, const Ramp& ramp) {
    Rgba light = style(ramp.light);
    Rgba mid = style(ramp.mid);
    Rgba dark = style(ramp.dark);
    return [=](Face face, double, double) -> std::optional<Rgba> {
        return face == Face::top ? light : face == Face::left ? mid : dark;
    };
}

ModelRender renderModel(int width, int height, double ox, double oy, const Model& model, const ArtStyle& style,
                        bool outline) {
    ModelRender result{Canvas(width, height), Canvas(width, height)};
    std::vector<double> depth(std::size_t(width) * height, 1e9);
    std::vector<int> partAt(std::size_t(width) * height, -1);
    const Vec3 direction = Vec3{1, 1, -1} * (1 / std::sqrt(3.0));
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Starting 80 units back and marching up to 160 covers the same depth on both sides of
            // the ray's base point; parts beyond that are not drawn.
            Vec3 origin = rayPoint(px + 0.5 - ox, py + 0.5 - oy) - direction * 80;
            double t = 0;
            for (int step = 0; step < 160 && t < 160; ++step) {
                Vec3 p = origin + direction * t;
                Sample sample = sceneDistance(model, p);
                if (sample.distance < 0.02) {
                    const double h = 0.05;
                    // The slope of the distance field, from samples on either side along each
                    // axis. Sampling in world space keeps the light fixed while a model turns.
                    Vec3 normal{sceneDistance(model, p + Vec3{h, 0, 0}).distance -
                                    sceneDistance(model, p - Vec3{h, 0, 0}).distance,
                                sceneDistance(model, p + Vec3{0, h, 0}).distance -
                                    sceneDistance(model, p - Vec3{0, h, 0}).distance,
                                sceneDistance(model, p + Vec3{0, 0, h}).distance -
                                    sceneDistance(model, p - Vec3{0, 0, h}).distance};
                    double n = length(normal);
                    normal = n == 0 ? Vec3{0, 0, 1} : normal * (1 / n);
                    const Part& part = model.parts[std::size_t(sample.part)];
                    double light =
                        normal.x * lightDirection.x + normal.y * lightDirection.y + normal.z * lightDirection.z;
                    if (style.softShading) {
                        // A 2 x 2 ordered dither nudges the light level, so steps meet in a checker band.
                        const double bayer[2][2] = {{0.0, 0.5}, {0.75, 0.25}};
                        // Subtracting the pattern's mean keeps the overall brightness, with shifts
                        // of at most 0.0825. A light of 0.7 reaches 0.7825 on one pixel, taking
                        // the light step, and 0.6175 on another, taking mid.
                        light += (bayer[py % 2][px % 2] - 0.375) * 0.22;
                    }
                    // A flat colour name wins over shading; a part without one must have a ramp.
                    const std::string& name = !part.flat.empty() ? part.flat : rampStep(*part.ramp, light);
                    result.image.set(px, py, style(name));
                    // Accepts surfaces tilted up to about 57 degrees from level, so the upper part
                    // of a ball counts as top.
                    if (normal.z > 0.55) {
                        result.topMask.set(px, py, Rgba{255, 255, 255, 255});
                    }
                    depth[std::size_t(py) * width + px] = t;
                    partAt[std::size_t(py) * width + px] = sample.part;
                    break;
                }
                // Steps stop short of the reported distance to avoid passing through a surface,
                // and the minimum keeps rays that graze one moving.
                t += std::max(sample.distance * 0.9, 0.01);
            }
        }
    }
    cleanTopMask(result.topMask, result.image);
    if (outline) {
        // Neighbours are tested on a copy, so lines already drawn cannot affect later pixels.
        Canvas shaded = result.image;
        Rgba line = style(style.outline);
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                if (!shaded.opaque(px, py)) {
                    continue;
                }
                double here = depth[std::size_t(py) * width + px];
                int part = partAt[std::size_t(py) * width + px];
                bool edge = false;
                // Where a nearer part overlaps this one: a softer line than the silhouette's, so that limbs
                // and ears stay readable without black pillow lines inside the shape.
                bool inner = false;
                const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& offset : offsets) {
                    int nx = px + offset[0];
                    int ny = py + offset[1];
                    // Outside the canvas counts as transparent, so this test also keeps the depth
                    // lookup below within its array.
                    if (!shaded.opaque(nx, ny)) {
                        edge = true;
                        break;
                    }
                    double there = depth[std::size_t(ny) * width + nx];
                    int otherPart = partAt[std::size_t(ny) * width + nx];
                    // The farther pixel of a depth break takes the line, so a part in front keeps its colour.
                    if (here - there > 2.5 && otherPart != part && model.parts[std::size_t(part)].flat.empty()) {
                        inner = true;
                    }
                }
                bool lowerEdge = !shaded.opaque(px, py + 1);
                const Part& herePart = model.parts[std::size_t(part)];
                // With soft shading, side and upper edges take the part's own deepest colour,
                // while pixels with nothing directly below keep the full outline.
                if (edge && style.softShading && !lowerEdge && herePart.ramp != nullptr) {
                    result.image.set(px, py, style(herePart.ramp->deep));
                } else if (edge) {
                    result.image.set(px, py, line);
                } else if (inner) {
                    const Part& farther = model.parts[std::size_t(part)];
                    const std::string& name = !style.innerLine.empty()  ? style.innerLine
                                              : farther.ramp != nullptr ? farther.ramp->deep
                                                                        : style.outline;
                    result.image.set(px, py, style(name));
                }
            }
        }
    }
    return result;
}

} // namespace tw::art
