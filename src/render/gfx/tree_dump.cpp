// Writing a drawing tree out as indented text.
#include "render/gfx/tree_dump.h"

#include <cstdio>

namespace tw::gfx {

namespace {

// Turns a drawing tree into text by a depth-first walk that appends to one string. Each node gets
// a heading with its icon, kind and label, then indented notes, most of them written only when a
// value departs from the usual, and then its children one level deeper.
const char* icon(NodeKind kind) {
    switch (kind) {
    case NodeKind::container:
        return "📦";
    case NodeKind::sprite:
        return "👾";
    case NodeKind::animatedSprite:
        return "🎞️";
    case NodeKind::mesh:
        return "🕸️";
    case NodeKind::renderLayer:
        return "🗂️";
    }
    // Reached for a value outside the enum. With no default case, compilers can warn when a new
    // kind is not handled.
    return "?";
}

const char* kindName(NodeKind kind) {
    switch (kind) {
    case NodeKind::container:
        return "Container";
    case NodeKind::sprite:
        return "Sprite";
    case NodeKind::animatedSprite:
        return "AnimatedSprite";
    case NodeKind::mesh:
        return "Mesh";
    case NodeKind::renderLayer:
        return "RenderLayer";
    }
    return "Node";
}

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string number(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void describe(const Node& node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // Notes sit four spaces in from the heading, so at depth 1 the heading starts after 2 spaces
    // and its notes after 6.
    const std::string noteIndent = indent + "    ";
    out += indent + icon(node.kind()) + " " + kindName(node.kind());
    if (!node.label.empty()) {
        out += " " + node.label;
    }
    out += "\n";
    if (node.position.x != 0 || node.position.y != 0) {
        out +=
            noteIndent + "position: (" + number(node.position.x, "%g") + ", " + number(node.position.y, "%g") + ")\n";
    }
    if (!node.children().empty()) {
        out += noteIndent + "children: " + std::to_string(node.children().size()) + "\n";
    }
    if (!node.visible) {
        out += noteIndent + "hidden\n";
    }
    // Values of 1 and above are left out.
    if (node.alpha < 1) {
        out += noteIndent + "alpha: " + number(node.alpha, "%.2f") + "\n";
    }
    if (node.mask()) {
        out += noteIndent + "masked\n";
    }
    if (node.isMask()) {
        out += noteIndent + "used as a mask\n";
    }
    // An attached node is listed under its parent with the layer's name, and the layer gives just
    // a count, so no node is printed twice.
    if (const RenderLayer* layer = node.renderLayer()) {
        out += noteIndent + "in render layer: " + (layer->label.empty() ? "unlabelled" : layer->label) + "\n";
    }
    if (node.kind() == NodeKind::renderLayer) {
        out +=
            noteIndent + "attached: " + std::to_string(static_cast<const RenderLayer&>(node).attached().size()) + "\n";
    }
    // AnimatedSprite derives from Sprite, so one cast serves both kinds; for an animated sprite
    // this is the frame now showing.
    if (node.kind() == NodeKind::sprite || node.kind() == NodeKind::animatedSprite) {
        const auto& frame = static_cast<const Sprite&>(node).frame;
        out += noteIndent + "texture: " +
               (frame.texture ? (frame.label.empty() ? "unlabelled" : frame.label) : std::string("NO TEXTURE")) + "\n";
    } else if (node.kind() == NodeKind::mesh && !static_cast<const Mesh&>(node).texture) {
        out += noteIndent + "texture: NO TEXTURE\n";
    }
    // Follows the order of the child list, not the z-index.
    for (const auto& child : node.children()) {
        describe(*child, depth + 1, out);
    }
}

} // namespace

// The given node is printed at depth 0 even when it has a parent.
std::string describeTree(const Node& root) {
    std::string out;
    describe(root, 0, out);
    return out;
}

} // namespace tw::gfx
