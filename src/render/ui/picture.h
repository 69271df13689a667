// Pictures that dialogs draw themselves (the map): filled convex polygons, sprites at a scale and lines of text, in
// the picture's own pixels, painted in order, and the scene they make.
#pragma once

#include "render/ui/dialog_drawing.h"

#include <variant>
#include <vector>

namespace tw::ui {

/// Convex, its corners in either winding.
struct PicturePolygon {
    std::vector<Xy> points;
    Rgb colour = 0xffffff;
};

/// Standing on `at` (the bottom centre of its frame), scaled about that point.
struct PictureSprite {
    SpriteSpec sprite;
    Xy at;
    double scale = 1;
};

/// A line starting at `at` (its top-left), or ending there when right-aligned.
struct PictureText {
    std::vector<Span> spans;
    Xy at;
    LineStyle style = LineStyle::single;
    bool alignRight = false;
    Rgb colour = 0xffffff;
    /// The font's pixels at this size (titles at the interface's size in a picture of device pixels).
    double scale = 1;
};

using PictureShape = std::variant<PicturePolygon, PictureSprite, PictureText>;

/// The shapes as a scene, in the order given.
std::unique_ptr<gfx::Node> drawPicture(const std::vector<PictureShape>& shapes, const DialogSurface& surface);

} // namespace tw::ui
