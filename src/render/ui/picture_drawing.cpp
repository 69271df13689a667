// Pictures as scenes: polygons as meshes of the surface's white pixel, sprites from its sheet, text in its font.
#include "render/ui/picture.h"

#include <cmath>

namespace tw::ui {

namespace {

std::unique_ptr<gfx::Node> polygonMesh(const PicturePolygon& polygon, const DialogSurface& surface) {
    auto mesh = std::make_unique<gfx::Mesh>(surface.whitePixel, "polygon");
    for (const Xy& point : polygon.points) {
        // Every corner samples the middle of the white pixel, so the texture adds no colour of its
        // own and the tint alone decides the fill.
        mesh->vertices.push_back({point.x, point.y, 0.5, 0.5});
    }
    // A fan from the first corner covers a convex polygon.
    for (std::uint32_t i = 1; i + 1 < polygon.points.size(); ++i) {
        // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
        mesh->indices.insert(mesh->indices.end(), {0, i, i + 1});
    }
    mesh->tint = polygon.colour;
    return mesh;
}

// The spans are joined into one node, which has a single tint: a span's own colour counts only
// when it is the sole span, otherwise the whole line takes the text's colour. The caller must have
// checked that the surface has a font.
std::unique_ptr<gfx::Node> textLine(const PictureText& text, const DialogSurface& surface) {
    std::string line;
    for (const Span& span : text.spans) {
        line += span.text;
    }
    auto node = surface.font->line(line, text.style == LineStyle::doubleHeight);
    const double width = surface.font->width(line) * text.scale;
    node->position = {std::round(text.alignRight ? text.at.x - width : text.at.x), std::round(text.at.y)};
    node->scale = {text.scale, text.scale};
    node->tint = text.spans.size() == 1 && text.spans.front().colour ? *text.spans.front().colour : text.colour;
    return node;
}

} // namespace

std::unique_ptr<gfx::Node> drawPicture(const std::vector<PictureShape>& shapes, const DialogSurface& surface) {
    auto picture = std::make_unique<gfx::Node>("picture");
    for (const PictureShape& shape : shapes) {
        if (const auto* polygon = std::get_if<PicturePolygon>(&shape)) {
            // Fewer than three corners enclose no area and would give a mesh without triangles.
            if (polygon->points.size() >= 3) {
                picture->addChild(polygonMesh(*polygon, surface));
            }
        } else if (const auto* sprite = std::get_if<PictureSprite>(&shape)) {
            // A null sprite is left out and the remaining shapes are still drawn.
            if (auto drawn = dialogSprite(sprite->sprite, surface)) {
                drawn->position = {sprite->at.x, sprite->at.y};
                drawn->scale = {sprite->scale, sprite->scale};
                picture->addChild(std::move(drawn));
            }
        } else if (surface.font) {
            picture->addChild(textLine(std::get<PictureText>(shape), surface));
        }
    }
    return picture;
}

} // namespace tw::ui
