// Box frames shared by the block, scenery and mechanism families.
#include "box_art.h"

namespace tw::art {

// Builds finished frames from boxes and models: each holds an image and a mask of the same size
// marking the surface that faces up. Boxes are drawn twice at one position, first with the
// caller's shader and then with a shader that paints white on the top face alone, so the two
// canvases line up. The helpers for fixed cells choose the canvas size and foot point, and others
// then alter a finished image or lay a model over it.
Art boxArt(CellKind kind, int w, int h, double ox, double oy, Vec3 size, const FaceShader& shader,
           std::optional<std::pair<int, int>> pivot, Vec3 at) {
    Art art{Canvas(w, h), kind, pivot, Canvas(w, h)};
    drawBox(art.image, ox, oy, size, shader, at);
    drawBox(
        art.topMask, ox, oy, size,
        [](Face face, double, double) -> std::optional<Rgba> {
            if (face == Face::top) {
                return Rgba{255, 255, 255, 255};
            }
            return std::nullopt;
        },
        at);
    return art;
}

Art smallModelArt(const Model& model, const ArtStyle& style, double lift) {
    ModelRender render = renderModel(24, 24, 12, 24 - lift, model, style);
    return Art{render.image, CellKind::small, std::nullopt, render.topMask};
}

Art largeModelArt(const Model& model, const ArtStyle& style) {
    ModelRender render = renderModel(32, 28, 16, 28, model, style);
    return Art{render.image, CellKind::large, std::nullopt, render.topMask};
}

Art largeBoxArt(const ArtStyle& style, const FaceShader& shader, Vec3 size, Vec3 at) {
    Art art = boxArt(CellKind::large, 32, 28, 16, 28, size, shader, std::nullopt, at);
    art.image.outline(style(style.outline));
    return art;
}

// Pixels are judged on a copy, because each one cleared here would otherwise make its neighbours
// look like rim and stop the thinning. Rim means the outline colour, or a transparent pixel among
// the eight around it.
void fadeToGhost(Canvas& image, const ArtStyle& style) {
    Canvas before = image;
    Rgba line = style(style.outline);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool rim = before.get(x, y) == line;
            for (int dy = -1; dy <= 1 && !rim; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    rim = rim || !before.opaque(x + dx, y + dy);
                }
            }
            if (!rim && (x + y) % 2 == 0) {
                image.clear(x, y);
            }
        }
    }
}

void drawModelOver(Art& art, const Model& model, const ArtStyle& style, double ox, double oy) {
    ModelRender render = renderModel(art.image.width(), art.image.height(), ox, oy, model, style);
    art.image.draw(render.image, 0, 0);
    for (int y = 0; y < art.topMask.height(); ++y) {
        for (int x = 0; x < art.topMask.width(); ++x) {
            // Where the model covers the art, its mask value replaces the old one even when empty,
            // so a box top hidden behind the model's side stops counting as upward-facing.
            if (render.image.opaque(x, y)) {
                art.topMask.set(x, y, render.topMask.get(x, y));
            }
        }
    }
}

} // namespace tw::art
