// Turning the scene tree into a draw list: z-ordering, transforms, tint and alpha, layers for filters and masks,
// render layers, and copies of the backdrop for filters that read it.
#include "render/gfx/draw_list.h"

#include <algorithm>
#include <cmath>

namespace tw::gfx {

namespace {

// Flattens a scene tree into the vertices, indices and commands of one DrawList. buildDrawList
// starts visit at the root; visit carries transform and colour downwards and sends plain nodes to
// drawSubtree and those with filters or a mask to drawLayered, which wraps the same drawing in
// layer commands. Both lead back to visit for the children. The methods share the list and the
// origins_ stack, whose top is the corner of the layer being drawn into, so each beginLayer needs
// its endLayer. rootToTarget_ and rootParent_ must be set before visit, because masks and attached
// nodes are placed from them.
struct Colour {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;
};

// Tint bytes are red, green, blue from the top and multiply down the tree: 0xff8000 under a white
// parent gives 1, 0.502, 0. Alpha multiplies likewise but is not yet mixed into the colour.
Colour combined(const Colour& parent, const Node& node) {
    return {parent.r * static_cast<double>((node.tint >> 16) & 0xff) / 255.0,
            parent.g * static_cast<double>((node.tint >> 8) & 0xff) / 255.0,
            parent.b * static_cast<double>(node.tint & 0xff) / 255.0, parent.a * node.alpha};
}

// In whole pixels of the final target, even for a layer nested in another; the enclosing origin is
// subtracted only when vertices or copies are written.
struct LayerRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Builder {
public:
    // The bottom origin stands for the target itself, so origins_.back() is valid outside any
    // layer.
    explicit Builder(DrawList& list) : list_(list) { origins_.push_back({0, 0}); }

    void visit(const Node& node, const Transform& parentWorld, const Colour& parentColour, bool viaLayer = false) {
        // Masks are drawn by drawLayered and attached nodes by their render layer, so both are
        // skipped where they stand in the tree. viaLayer is not passed on to children: one
        // attached to a layer of its own still waits for that layer.
        if (!node.visible || node.isMask() || (node.renderLayer() && !viaLayer)) {
            return;
        }
        const Transform world = parentWorld * node.localTransform();
        const Colour colour = combined(parentColour, node);
        // Alpha is a product, so nothing below a fully transparent node could show, and the whole
        // subtree is dropped.
        if (colour.a <= 0) {
            return;
        }
        if (node.filters.empty() && !node.mask()) {
            drawSubtree(node, world, colour);
            return;
        }
        drawLayered(node, parentWorld, world, colour);
    }

private:
    void drawSubtree(const Node& node, const Transform& world, const Colour& colour) {
        drawOwn(node, world, colour);
        for (const Node* child : childrenByZ(node)) {
            visit(*child, world, colour);
        }
        // Attached nodes come after the layer's own children and so lie over them.
        if (node.kind() == NodeKind::renderLayer) {
            drawAttached(static_cast<const RenderLayer&>(node), colour);
        }
    }

    // Placed through their own ancestors, coloured as the layer is.
    void drawAttached(const RenderLayer& layer, const Colour& colour) {
        for (const Node* attached : layer.attached()) {
            if (attachedNodeShows(*attached)) {
                // The chain starts at the parent because visit applies the node's own transform.
                // Without the final true, visit would skip the node as attached.
                visit(*attached, rootToTarget_ * chainTo(attached->parent(), rootParent_), colour, true);
            }
        }
    }

    static std::vector<const Node*> childrenByZ(const Node& node) {
        std::vector<const Node*> children;
        children.reserve(node.children().size());
        for (const auto& child : node.children()) {
            children.push_back(child.get());
        }
        // Stable, so that children of equal zIndex keep their order in the tree. Sorting pointers
        // leaves the tree itself untouched.
        std::stable_sort(children.begin(), children.end(),
                         [](const Node* a, const Node* b) { return a->zIndex < b->zIndex; });
        return children;
    }

    void drawOwn(const Node& node, const Transform& world, const Colour& colour) {
        if (node.kind() == NodeKind::sprite || node.kind() == NodeKind::animatedSprite) {
            const auto& sprite = static_cast<const Sprite&>(node);
            if (!sprite.frame.texture) {
                return;
            }
            const Texture& texture = *sprite.frame.texture;
            const Rect& f = sprite.frame.frame;
            // The frame is in texels: x 32 and width 16 in a texture 128 wide give 0.25 to 0.375.
            const double u0 = f.x / texture.width();
            const double u1 = (f.x + f.width) / texture.width();
            const double v0 = f.y / texture.height();
            const double v1 = (f.y + f.height) / texture.height();
            const auto corners = spriteCorners(sprite);
            const double uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            // Must come before the vertices and indices are added, since it records their present
            // counts as the start. The 6 must equal the number of indices added afterwards.
            const std::uint32_t base = beginTriangles(&texture, -1, -1, nullptr, 6);
            for (int i = 0; i < 4; ++i) {
                addVertex(world.apply(corners[i]), uv[i][0], uv[i][1], colour);
            }
            addQuadIndices(base);
        } else if (node.kind() == NodeKind::mesh) {
            const auto& mesh = static_cast<const Mesh&>(node);
            if (!mesh.texture || mesh.indices.empty()) {
                return;
            }
            const std::uint32_t base =
                beginTriangles(mesh.texture.get(), -1, -1, nullptr, static_cast<std::uint32_t>(mesh.indices.size()));
            for (const MeshVertex& v : mesh.vertices) {
                addVertex(world.apply({v.x, v.y}), v.u, v.v, colour);
            }
            // Mesh indices count from the mesh's own first vertex; base shifts them into the
            // shared list, so index 2 with base 8 becomes 10.
            for (const std::uint32_t i : mesh.indices) {
                list_.indices.push_back(base + i);
            }
        }
    }

    // The node is drawn untinted into a layer covering its bounds, the layer goes through each filter into a
    // fresh layer, and the last one is drawn in place with the mask cut out and the node's tint and alpha.
    void drawLayered(const Node& node, const Transform& parentWorld, const Transform& world, const Colour& colour) {
        // A filter area is in the node's own space and needs its world transform, while
        // drawingBounds is given the parent's.
        const auto bounds = node.filterArea ? areaBounds(*node.filterArea, world) : drawingBounds(node, parentWorld);
        if (!bounds) {
            return;
        }
        LayerRect rect = layerRect(*bounds);
        // All the node's layers share one rectangle, grown on each side by the largest padding
        // among its shader filters: 10 by 10 at (5, 5) with padding 3 becomes 16 by 16 at (2, 2).
        int padding = 0;
        for (const auto& filter : node.filters) {
            if (const auto* shader = std::get_if<ShaderFilter>(filter.get())) {
                padding = std::max(padding, shader->padding);
            }
        }
        rect = {rect.x - padding, rect.y - padding, rect.width + 2 * padding, rect.height + 2 * padding};
        int current = beginLayer(rect);
        // Starts from opaque white because the node's colour is applied once, to the finished
        // layer. Applying alpha to each sprite instead would let overlapping children show through
        // one another.
        drawSubtree(node, world, Colour{});
        endLayer();
        for (const auto& filter : node.filters) {
            const auto* shader = std::get_if<ShaderFilter>(filter.get());
            // Copied before beginLayer, while the enclosing target and its origin are still
            // current.
            const int backdrop = shader && shader->readsBackdrop ? copyBackdrop(rect) : -1;
            const int filtered = beginLayer(rect);
            drawLayerQuad(current, -1, filter.get(), rect, Colour{});
            // The quad has no texture, so beginTriangles never merges it and the last command is
            // certainly this one.
            list_.commands.back().backdropLayer = backdrop;
            endLayer();
            current = filtered;
        }
        int maskLayer = -1;
        // A hidden mask leaves maskLayer at -1, and the node is drawn unmasked. drawSubtree is
        // called directly because visit would skip the mask. Its place comes from its own
        // ancestors, as it may sit elsewhere in the tree, but its colour takes only its own tint
        // and alpha.
        if (const Node* mask = node.mask(); mask && mask->visible) {
            maskLayer = beginLayer(rect);
            const Transform maskParent = rootToTarget_ * chainTo(mask->parent(), rootParent_);
            drawSubtree(*mask, maskParent * mask->localTransform(), combined(Colour{}, *mask));
            endLayer();
        }
        drawLayerQuad(current, maskLayer, nullptr, rect, colour);
        if (maskLayer >= 0) {
            list_.commands.back().maskInverse = node.maskIsInverse();
        }
    }

    static std::optional<Rect> areaBounds(const Rect& area, const Transform& world) {
        double minX = INFINITY;
        double minY = INFINITY;
        double maxX = -INFINITY;
        double maxY = -INFINITY;
        // The transform may rotate or mirror, so all four corners are needed to find the extent.
        for (const Vec2 corner :
             {Vec2{area.x, area.y}, Vec2{area.x + area.width, area.y}, Vec2{area.x, area.y + area.height},
              Vec2{area.x + area.width, area.y + area.height}}) {
            const Vec2 at = world.apply(corner);
            minX = std::min(minX, at.x);
            minY = std::min(minY, at.y);
            maxX = std::max(maxX, at.x);
            maxY = std::max(maxY, at.y);
        }
        // Written as a negation so that corners that are not numbers are rejected along with empty
        // areas.
        if (!(maxX > minX && maxY > minY)) {
            return std::nullopt;
        }
        return Rect{minX, minY, maxX - minX, maxY - minY};
    }

    // Rounds outwards so that partly covered pixels are kept: 2.25 to 5.5 becomes 2 to 6. Each
    // side is at least one pixel, so no layer has zero size.
    static LayerRect layerRect(const Rect& bounds) {
        const int x0 = floorPixel(bounds.x);
        const int y0 = floorPixel(bounds.y);
        const int x1 = ceilPixel(bounds.x + bounds.width);
        const int y1 = ceilPixel(bounds.y + bounds.height);
        return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    }

    // Layer numbers rise in order and are not reused within a list; copyBackdrop draws from the
    // same counter. Vertices added from here on are relative to the rectangle's corner.
    int beginLayer(const LayerRect& rect) {
        const int layer = list_.layerCount++;
        DrawCommand command;
        command.kind = DrawCommandKind::beginLayer;
        command.layer = layer;
        command.width = rect.width;
        command.height = rect.height;
        list_.commands.push_back(command);
        origins_.push_back({static_cast<double>(rect.x), static_cast<double>(rect.y)});
        return layer;
    }

    // What the current target holds under the rectangle, into a layer of its own.
    int copyBackdrop(const LayerRect& rect) {
        const Vec2& origin = origins_.back();
        DrawCommand command;
        command.kind = DrawCommandKind::copyBackdrop;
        command.layer = list_.layerCount++;
        // The copy is placed relative to the target being drawn into: x 30 inside a layer starting
        // at 20 gives 10. Padding can make it negative.
        command.x = rect.x - static_cast<int>(origin.x);
        command.y = rect.y - static_cast<int>(origin.y);
        command.width = rect.width;
        command.height = rect.height;
        list_.commands.push_back(command);
        return command.layer;
    }

    void endLayer() {
        DrawCommand command;
        command.kind = DrawCommandKind::endLayer;
        list_.commands.push_back(command);
        origins_.pop_back();
    }

    // Texture coordinates run over the whole source and mask, which works because the node's
    // layers all have this same rectangle.
    void drawLayerQuad(int sourceLayer, int maskLayer, const Filter* filter, const LayerRect& rect,
                       const Colour& colour) {
        const std::uint32_t base = beginTriangles(nullptr, sourceLayer, maskLayer, filter, 6);
        const double x0 = rect.x;
        const double y0 = rect.y;
        const double x1 = rect.x + rect.width;
        const double y1 = rect.y + rect.height;
        addVertex({x0, y0}, 0, 0, colour);
        addVertex({x1, y0}, 1, 0, colour);
        addVertex({x1, y1}, 1, 1, colour);
        addVertex({x0, y1}, 0, 1, colour);
        addQuadIndices(base);
    }

    // Starts (or extends, when nothing differs) a triangles command; returns the first new vertex number.
    std::uint32_t beginTriangles(const Texture* texture, int sourceLayer, int maskLayer, const Filter* filter,
                                 std::uint32_t indexCount) {
        const auto base = static_cast<std::uint32_t>(list_.vertices.size());
        if (!list_.commands.empty()) {
            DrawCommand& last = list_.commands.back();
            // Only the last command can grow, which keeps the drawing order and a continuous run
            // of indices; a layer command in between ends the run. Two neighbouring sprites of one
            // texture become one command of 12 indices.
            if (last.kind == DrawCommandKind::triangles && texture && last.texture == texture && !last.filter &&
                last.maskLayer < 0 && !filter && maskLayer < 0) {
                last.indexCount += indexCount;
                return base;
            }
        }
        DrawCommand command;
        command.texture = texture;
        command.sourceLayer = sourceLayer;
        command.maskLayer = maskLayer;
        command.filter = filter;
        command.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
        command.indexCount = indexCount;
        list_.commands.push_back(command);
        return base;
    }

    // Colours are written premultiplied: red at alpha 0.5 becomes 0.5, 0, 0, 0.5.
    void addVertex(const Vec2& target, double u, double v, const Colour& colour) {
        const Vec2& origin = origins_.back();
        list_.vertices.push_back({static_cast<float>(target.x - origin.x), static_cast<float>(target.y - origin.y),
                                  static_cast<float>(u), static_cast<float>(v), static_cast<float>(colour.r * colour.a),
                                  static_cast<float>(colour.g * colour.a), static_cast<float>(colour.b * colour.a),
                                  static_cast<float>(colour.a)});
    }

    void addQuadIndices(std::uint32_t base) {
        // Two triangles sharing the diagonal from vertex 0 to 2, so the four vertices must have
        // been added in order round the quad.
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            list_.indices.push_back(base + i);
        }
    }

    // The transform from a node's space to the space of `stop`, one of its ancestors (or the tree's root
    // space when `stop` is not above it).
    static Transform chainTo(const Node* node, const Node* stop) {
        // Each ancestor is multiplied on the left, so the node's own transform acts first. The
        // node is included and stop is not.
        Transform chain;
        for (const Node* up = node; up && up != stop; up = up->parent()) {
            chain = up->localTransform() * chain;
        }
        return chain;
    }

public:
    Transform rootToTarget_;
    const Node* rootParent_ = nullptr;

private:
    DrawList& list_;
    std::vector<Vec2> origins_;
};

} // namespace

// The commands hold plain pointers to textures and filters owned by the tree, so these must
// outlive the list. A root that is hidden, a mask or attached to a render layer gives a list
// without commands.
DrawList buildDrawList(const Node& root, int targetWidth, int targetHeight, const Transform& rootToTarget) {
    DrawList list;
    list.targetWidth = targetWidth;
    list.targetHeight = targetHeight;
    Builder builder(list);
    // The root is drawn as if its parent's space were the target's; masks are placed through their ancestors
    // up to that parent.
    builder.rootToTarget_ = rootToTarget;
    builder.rootParent_ = root.parent();
    builder.visit(root, rootToTarget, Colour{});
    return list;
}

} // namespace tw::gfx
