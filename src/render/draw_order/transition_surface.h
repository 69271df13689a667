// Warping a surface item's drawing onto its cuboid while the camera turns: the faces meeting at the corner
// nearest the viewer, each a polygon of the drawing's texture with affine face coordinates, re-placed at
// every angle.
#pragma once

#include "campaign/geometry.h"

#include <cstdint>
#include <vector>

namespace tw::render {

struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The screen rectangle of a box's eight corners at an angle.
ScreenRect boxScreenRect(const Box& box, const Xy& angle);

struct SurfaceVertex {
    /// Face coordinates: the vertex is D + m F + n G for the face's shared corner D and edges F, G.
    double m = 0;
    double n = 0;
    /// Where the vertex sits in the texture, 0-1 across it.
    double u = 0;
    double v = 0;
};

struct SurfaceFace {
    /// World points: the shared corner and the far ends of the face's two edges from it.
    Xyz shared;
    Xyz edgeB;
    Xyz edgeC;
    /// A convex polygon, drawn as a triangle fan from its first vertex.
    std::vector<SurfaceVertex> polygon;
};

/// Cuts a texture covering `texture` (screen rectangle at the quarter angle) into the faces of the render
/// box that meet at its near top corner. A box of zero height has only its top face. Faces seen edge-on at
/// the quarter angle are left out.
std::vector<SurfaceFace> buildTransitionSurface(const Box& renderBox, const Xy& quarterAngle,
                                                const ScreenRect& texture);

/// The screen positions of every face's vertices at an angle, face after face, appended to `positions`.
void placeTransitionSurface(const std::vector<SurfaceFace>& faces, const Xy& angle, std::vector<Xy>& positions);

/// Triangle-fan indices for the vertices as placeTransitionSurface lays them out.
std::vector<std::uint32_t> transitionSurfaceIndices(const std::vector<SurfaceFace>& faces);

} // namespace tw::render
