// The scene tree: containers drawing their children by z-index (ties in the order added), sprites cut from a
// texture, animated sprites stepped by a frame clock, textured meshes and render layers that draw nodes kept
// elsewhere in the tree. Nodes carry tint, alpha, filters and an inverse alpha mask.
#pragma once

#include "render/gfx/filters.h"
#include "render/gfx/texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::gfx {

struct Vec2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Bounds far beyond any target (an item that fell forever, a broken room) clamp to +-2^24 pixels, so that
/// whole-pixel bounds and the widths between them always fit an int; a non-finite coordinate counts as 0.
inline constexpr double farthestPixel = 16777216;
inline int floorPixel(double v) {
    return v == v ? static_cast<int>(std::clamp(std::floor(v), -farthestPixel, farthestPixel)) : 0;
}
inline int ceilPixel(double v) {
    return v == v ? static_cast<int>(std::clamp(std::ceil(v), -farthestPixel, farthestPixel)) : 0;
}

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    Transform operator*(const Transform& inner) const;
    static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

/// A rectangle of a texture in its pixels; the label (a texture id, say) shows in tree dumps.
struct TextureFrame {
    std::shared_ptr<Texture> texture;
    Rect frame;
    std::string label;
};

/// The whole of a texture as a frame.
TextureFrame wholeTexture(std::shared_ptr<Texture> texture);

enum class NodeKind { container, sprite, animatedSprite, mesh, renderLayer };

class RenderLayer;

class Node {
public:
    explicit Node(std::string label = {}) : label(std::move(label)) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const { return NodeKind::container; }

    std::string label;
    Vec2 position;
    Vec2 scale{1, 1};
    /// Radians, clockwise on screen (y grows down).
    double rotation = 0;
    /// The local point placed at `position`.
    Vec2 pivot;
    /// Multiplies down the tree.
    double alpha = 1;
    bool visible = true;
    /// Children are drawn by ascending z-index; equal z-indices in the order they were added.
    double zIndex = 0;
    /// 0xRRGGBB multiplied into everything below, down the tree.
    std::uint32_t tint = 0xffffff;
    /// The node's whole drawing goes through these in order (then the mask, then its alpha and tint).
    std::vector<std::shared_ptr<const Filter>> filters;
    /// In the node's own coordinates: when set, the filters work on exactly this rectangle (what the node draws
    /// outside it is cut off) instead of on the bounds of its drawing. Whole-screen passes need a fixed area.
    std::optional<Rect> filterArea;

    Node* addChild(std::unique_ptr<Node> child);
    template <class T> T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChild(std::move(child));
        return raw;
    }
    /// Nothing when `child` is not a child of this node.
    std::unique_ptr<Node> removeChild(Node* child);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    /// Cuts `mask`'s silhouette out of this node's drawing: visible only where the mask's alpha is 0. The
    /// mask node (usually a sibling or child) is then drawn only as a mask. Null removes the mask.
    void setInverseMask(Node* mask);
    /// Keeps only what lies under `mask`'s silhouette (where its alpha is 1), e.g. shadows on one surface.
    void setMask(Node* mask);
    Node* mask() const { return mask_; }
    /// True for a mask set by setInverseMask.
    bool maskIsInverse() const { return maskInverse_; }
    bool isMask() const { return maskedNode_ != nullptr; }
    /// The render layer that draws this node instead of its parent, if any (RenderLayer::attach).
    RenderLayer* renderLayer() const { return renderLayer_; }

    Transform localTransform() const;
    /// The transform from this node to the root of its tree.
    Transform worldTransform() const;

private:
    std::vector<std::unique_ptr<Node>> children_;
    Node* parent_ = nullptr;
    Node* mask_ = nullptr;
    bool maskInverse_ = true;
    Node* maskedNode_ = nullptr;
    friend class RenderLayer;
    RenderLayer* renderLayer_ = nullptr;
};

/// Draws nodes that belong elsewhere in the tree at its own place in the drawing order, after its children: an
/// attached node keeps its parent's transform and visibility, but its parent's tint and alpha give way to the
/// layer's. Nodes detach themselves when destroyed.
class RenderLayer : public Node {
public:
    explicit RenderLayer(std::string label = {}) : Node(std::move(label)) {}
    ~RenderLayer() override;
    NodeKind kind() const override { return NodeKind::renderLayer; }

    /// Moves the node from any other layer to this one; drawn in the order attached.
    void attach(Node* node);
    void detach(Node* node);
    const std::vector<Node*>& attached() const { return attached_; }

private:
    std::vector<Node*> attached_;
};

class Sprite : public Node {
public:
    explicit Sprite(TextureFrame frame = {}, std::string label = {})
        : Node(std::move(label)), frame(std::move(frame)) {}
    NodeKind kind() const override { return NodeKind::sprite; }

    /// No texture draws nothing.
    TextureFrame frame;
    /// The point of the frame (fractions of its size) placed at the node's origin; bottom centre by default.
    Vec2 anchor{0.5, 1};
    /// Mirrored horizontally about the anchor.
    bool flipX = false;

    /// Places the anchor at a pivot given in pixels from the frame's top-left.
    void setPivotPixels(const Vec2& pixels);
};

class FrameClock;

/// A sprite cycling through frames, each lasting 40 ms / animationSpeed of the clock's time.
class AnimatedSprite : public Sprite {
public:
    AnimatedSprite(std::vector<TextureFrame> frames, FrameClock* clock, std::string label = {});
    ~AnimatedSprite() override;
    NodeKind kind() const override { return NodeKind::animatedSprite; }

    double animationSpeed = 1;
    bool loop = true;
    /// Hidden once a non-looping run completes.
    bool hideOnComplete = false;
    std::function<void()> onComplete;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    bool playing() const { return playing_; }
    int currentFrame() const { return current_; }
    int totalFrames() const { return static_cast<int>(frames_.size()); }
    const std::vector<TextureFrame>& frames() const { return frames_; }

    /// Moves the animation on; the clock calls this.
    void update(double deltaMs);

private:
    friend class FrameClock;
    void show(int frame);

    std::vector<TextureFrame> frames_;
    FrameClock* clock_;
    double framePosition_ = 0;
    int current_ = 0;
    bool playing_ = true;
};

/// Frame time handed in by the main loop; nothing here reads a wall clock.
class FrameClock {
public:
    FrameClock() = default;
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    /// Steps every animated sprite made with this clock.
    void tick(double deltaMs);
    double elapsedMs() const { return elapsedMs_; }

private:
    friend class AnimatedSprite;
    void attach(AnimatedSprite* sprite) { sprites_.push_back(sprite); }
    void detach(AnimatedSprite* sprite);

    std::vector<AnimatedSprite*> sprites_;
    double elapsedMs_ = 0;
    bool ticking_ = false;
};

struct MeshVertex {
    double x = 0;
    double y = 0;
    /// Texture coordinates, 0-1 across the texture.
    double u = 0;
    double v = 0;
};

/// Triangles of a texture, sampled without smoothing.
class Mesh : public Node {
public:
    explicit Mesh(std::shared_ptr<Texture> texture = {}, std::string label = {})
        : Node(std::move(label)), texture(std::move(texture)) {}
    NodeKind kind() const override { return NodeKind::mesh; }

    std::shared_ptr<Texture> texture;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The bounds of a node's drawing, its own transform included, mapped by `parentToTarget`; nothing when it
/// draws nothing. Hidden nodes and masks do not count.
std::optional<Rect> drawingBounds(const Node& node, const Transform& parentToTarget = {});

/// The transform from a node's space to the space of the topmost node above it (identity for null).
Transform chainToTop(const Node* node);
/// Whether every ancestor of a node drawn by a render layer is visible.
bool attachedNodeShows(const Node& node);

/// Visits every animated sprite in a node's subtree, the node itself first, in drawing-tree order.
void forEachAnimatedSprite(Node& node, const std::function<void(AnimatedSprite&)>& visit);

/// The four corners of a sprite's quad in its own space, clockwise from the top-left of the frame.
std::array<Vec2, 4> spriteCorners(const Sprite& sprite);

} // namespace tw::gfx
