// Face construction by wedge clipping of the texture rectangle, and affine re-placement per angle.
#include "render/draw_order/transition_surface.h"

#include "render/draw_order/projection.h"

#include <algorithm>
#include <cmath>

namespace tw::render {

namespace {

// Splits a flat drawing of a box into the faces that meet at one top corner, then moves those
// pieces as the viewing angle changes. buildTransitionSurface works at the drawing's own angle and
// stores each vertex in coordinates along its face's two edges. placeTransitionSurface turns those
// coordinates back into screen points at another angle, and transitionSurfaceIndices numbers the
// points as triangles. The last two walk the faces in the same order, so indices and positions
// agree only when both are given the same list.
constexpr double edgeOnTolerance = 1e-9;

double cross(const Xy& a, const Xy& b) {
    return a.x * b.y - a.y * b.x;
}
Xy minus(const Xy& a, const Xy& b) {
    return {a.x - b.x, a.y - b.y};
}
Xy unit(const Xy& v) {
    const double length = std::hypot(v.x, v.y);
    return {v.x / length, v.y / length};
}

// Sutherland-Hodgman against one half-plane: the side of the line through `origin` along `direction` that
// holds `inside`.
std::vector<Xy> clipToHalfPlane(const std::vector<Xy>& polygon, const Xy& origin, const Xy& direction,
                                const Xy& inside) {
    // The sign of the cross product on the wanted side depends on which way the edge runs, so a
    // known inside point fixes it.
    const double keepSign = cross(direction, minus(inside, origin)) >= 0 ? 1 : -1;
    const auto side = [&](const Xy& p) { return keepSign * cross(direction, minus(p, origin)); };
    std::vector<Xy> result;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Xy& current = polygon[i];
        const Xy& next = polygon[(i + 1) % polygon.size()];
        const double sc = side(current);
        const double sn = side(next);
        if (sc >= 0) {
            result.push_back(current);
        }
        if ((sc >= 0) != (sn >= 0)) {
            // The signs differ here, so sc - sn cannot be zero. With sc 3 and sn -1, t is 0.75:
            // the cut lies three quarters of the way to next.
            const double t = sc / (sc - sn);
            result.push_back({current.x + (next.x - current.x) * t, current.y + (next.y - current.y) * t});
        }
    }
    return result;
}

Xyz worldCorner(const Box& box, const Xyz& k) {
    return {box.x + k.x * box.xd, box.y + k.y * box.yd, box.z + k.z * box.zd};
}

} // namespace

ScreenRect boxScreenRect(const Box& box, const Xy& angle) {
    double minX = INFINITY;
    double minY = INFINITY;
    double maxX = -INFINITY;
    double maxY = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick the low or high side on each axis: 5 is binary 101, which gives
        // x 1, y 0, z 1.
        const Xyz k{static_cast<double>(corner & 1), static_cast<double>((corner >> 1) & 1),
                    static_cast<double>((corner >> 2) & 1)};
        const Xy p = projectToScreen(worldCorner(box, k), angle);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<SurfaceFace> buildTransitionSurface(const Box& renderBox, const Xy& q, const ScreenRect& texture) {
    // With q (0.6, -0.8) the sum is negative and the difference positive, so the shared corner is
    // (1, 0, 1).
    const double nearX = q.x + q.y < 0 ? 1 : 0;
    const double nearY = q.x - q.y < 0 ? 1 : 0;
    const Xyz shared{nearX, nearY, 1};
    struct Edges {
        Xyz b;
        Xyz c;
    };
    std::vector<Edges> edges{{{1 - nearX, nearY, 1}, {nearX, 1 - nearY, 1}}};
    if (renderBox.zd != 0) {
        edges.push_back({{1 - nearX, nearY, 1}, {nearX, nearY, 0}});
        edges.push_back({{nearX, 1 - nearY, 1}, {nearX, nearY, 0}});
    }
    const std::vector<Xy> rectangle{{texture.x, texture.y},
                                    {texture.x + texture.width, texture.y},
                                    {texture.x + texture.width, texture.y + texture.height},
                                    {texture.x, texture.y + texture.height}};

    std::vector<SurfaceFace> faces;
    for (const Edges& e : edges) {
        SurfaceFace face{worldCorner(renderBox, shared), worldCorner(renderBox, e.b), worldCorner(renderBox, e.c), {}};
        const Xy d = projectToScreen(face.shared, q);
        const Xy f = minus(projectToScreen(face.edgeB, q), d);
        const Xy g = minus(projectToScreen(face.edgeC, q), d);
        const double area = cross(f, g);
        // The division by area below needs this, and it also guarantees that f and g have a length
        // for unit() to divide by.
        if (std::abs(area) < edgeOnTolerance) {
            continue;
        }
        std::vector<Xy> polygon = rectangle;
        // The wedge is bounded only by the two rays from d, so drawing beyond a face's far edges
        // stays on it with m or n above 1. A lone top face takes the whole rectangle uncut.
        if (edges.size() > 1) {
            const Xy inside{d.x + unit(f).x + unit(g).x, d.y + unit(f).y + unit(g).y};
            polygon = clipToHalfPlane(clipToHalfPlane(polygon, d, f, inside), d, g, inside);
        }
        if (polygon.size() < 3) {
            continue;
        }
        for (const Xy& p : polygon) {
            const Xy r = minus(p, d);
            // Solves r = m f + n g by Cramer's rule. With f (2, 0), g (0, 1) and r (1, 1), area is
            // 2, m is 0.5 and n is 1.
            face.polygon.push_back({cross(r, g) / area, cross(f, r) / area, (p.x - texture.x) / texture.width,
                                    (p.y - texture.y) / texture.height});
        }
        faces.push_back(std::move(face));
    }
    return faces;
}

// Nothing is divided here, so a face that turns edge-on collapses to a line. Since positions is
// not cleared, the indices fit directly only if it starts empty.
void placeTransitionSurface(const std::vector<SurfaceFace>& faces, const Xy& angle, std::vector<Xy>& positions) {
    for (const SurfaceFace& face : faces) {
        const Xy d = projectToScreen(face.shared, angle);
        const Xy f = minus(projectToScreen(face.edgeB, angle), d);
        const Xy g = minus(projectToScreen(face.edgeC, angle), d);
        for (const SurfaceVertex& v : face.polygon) {
            positions.push_back({d.x + v.m * f.x + v.n * g.x, d.y + v.m * f.y + v.n * g.y});
        }
    }
}

std::vector<std::uint32_t> transitionSurfaceIndices(const std::vector<SurfaceFace>& faces) {
    std::vector<std::uint32_t> indices;
    std::uint32_t first = 0;
    for (const SurfaceFace& face : faces) {
        // Faces of 4 and 5 vertices give 0 1 2, 0 2 3, and then, with first at 4, 4 5 6, 4 6 7, 4
        // 7 8.
        for (std::uint32_t i = 1; i + 1 < face.polygon.size(); ++i) {
            indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
        first += static_cast<std::uint32_t>(face.polygon.size());
    }
    return indices;
}

} // namespace tw::render
