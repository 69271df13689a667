// Hashing a drawing tree (FNV-1a over its fields, in drawing order).
#include "render/gfx/scene_fingerprint.h"

namespace tw::gfx {

namespace {

// Folds a drawing tree into one 64-bit number. sceneFingerprint starts a fresh Hash, and hashNode
// feeds it a node's fields, then its children one after the other, so a single running value
// passes through the whole tree and depends on the order in which things are fed. Fields go in as
// raw bytes, so two values count as equal only when their bits are: 0.0 and -0.0 hash differently.
class Hash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* byte = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ byte[i]) * 0x100000001b3ULL;
        }
    }
    // Hashes the object's own bytes, so T must be a plain value without padding; a string or
    // vector would contribute its internal pointers instead of its contents.
    template <class T> void add(const T& value) { bytes(&value, sizeof value); }
    void add(const Vec2& v) {
        add(v.x);
        add(v.y);
    }
    void add(const Rect& r) {
        add(r.x);
        add(r.y);
        add(r.width);
        add(r.height);
    }
    void addPointer(const void* pointer) { add(reinterpret_cast<std::uintptr_t>(pointer)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void hashNode(const Node& node, Hash& hash) {
    hash.add(static_cast<int>(node.kind()));
    hash.add(node.position);
    hash.add(node.scale);
    hash.add(node.rotation);
    hash.add(node.pivot);
    hash.add(node.alpha);
    hash.add(node.visible);
    hash.add(node.zIndex);
    hash.add(node.tint);
    for (const auto& filter : node.filters) {
        hash.addPointer(filter.get());
    }
    // The flag goes in even when no rectangle follows, so a missing area and an all-zero one
    // differ.
    hash.add(node.filterArea.has_value());
    if (node.filterArea) {
        hash.add(*node.filterArea);
    }
    // Masks and render layers count by their presence: the nodes themselves are hashed where they stand.
    hash.add(node.mask() != nullptr);
    hash.add(node.maskIsInverse());
    hash.add(node.isMask());
    hash.add(node.renderLayer() != nullptr);
    switch (node.kind()) {
    case NodeKind::sprite:
    case NodeKind::animatedSprite: {
        const auto& sprite = static_cast<const Sprite&>(node);
        hash.addPointer(sprite.frame.texture.get());
        hash.add(sprite.frame.frame);
        hash.add(sprite.anchor);
        hash.add(sprite.flipX);
        break;
    }
    case NodeKind::mesh: {
        const auto& mesh = static_cast<const Mesh&>(node);
        hash.addPointer(mesh.texture.get());
        for (const MeshVertex& vertex : mesh.vertices) {
            hash.add(vertex.x);
            hash.add(vertex.y);
            hash.add(vertex.u);
            hash.add(vertex.v);
        }
        hash.bytes(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
        break;
    }
    case NodeKind::renderLayer:
        hash.add(static_cast<const RenderLayer&>(node).attached().size());
        break;
    case NodeKind::container:
        break;
    }
    // The count before the children makes nesting show: a parent with leaves A and B feeds 2, A,
    // 0, B, 0, while a parent of A that holds B feeds 1, A, 1, B, 0.
    hash.add(node.children().size());
    for (const auto& child : node.children()) {
        hashNode(*child, hash);
    }
}

} // namespace

std::uint64_t sceneFingerprint(const Node& root) {
    Hash hash;
    hashNode(root, hash);
    return hash.value();
}

} // namespace tw::gfx
