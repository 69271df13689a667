// The draw list: what the CPU decided to draw, in order, as plain data the GL backend only has to consume.
#pragma once

#include "render/gfx/filters.h"
#include "render/gfx/scene.h"
#include "render/gfx/texture.h"

#include <cstdint>
#include <vector>

namespace tw::gfx {

/// Target pixels, texture coordinates and a premultiplied colour (tint x alpha).
struct DrawVertex {
    float x, y, u, v, r, g, b, a;
};

enum class DrawCommandKind {
    /// Redirects drawing into layer `layer` (width x height, cleared transparent) until the matching end.
    beginLayer,
    endLayer,
    /// Copies the current target's pixels at (x, y, width, height) into layer `layer`; outside the target the
    /// copy is transparent.
    copyBackdrop,
    /// Indexed triangles from `texture` or from the finished layer `sourceLayer`, through `filter` if set,
    /// with the finished layer `maskLayer` (if any) cut out of them; a filter reading the backdrop finds it in
    /// the finished layer `backdropLayer`.
    triangles,
};

struct DrawCommand {
    DrawCommandKind kind = DrawCommandKind::triangles;
    int layer = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const Texture* texture = nullptr;
    int sourceLayer = -1;
    int maskLayer = -1;
    int backdropLayer = -1;
    /// The mask cuts its silhouette out (true) or keeps only what lies under it (false).
    bool maskInverse = true;
    const Filter* filter = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawList {
    int targetWidth = 0;
    int targetHeight = 0;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    int layerCount = 0;
};

/// Walks the tree from `root` (placed by `rootToTarget` after its own transform) into a draw list for a
/// target of the given size. Nodes with filters or a mask are drawn into layers first; nodes attached to a
/// render layer are drawn by it and skipped where they stand.
DrawList buildDrawList(const Node& root, int targetWidth, int targetHeight, const Transform& rootToTarget = {});

} // namespace tw::gfx
