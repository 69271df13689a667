// Scene tree bookkeeping, render layers, transforms, bounds and animation stepping.
#include "render/gfx/scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tw::gfx {

// Keeps the drawing tree linked, composes its transforms, measures what it draws and steps its
// animations. Parents own their children, while masks, render layers and clocks are tied to nodes
// by raw pointers in both directions, which the destructors clear from whichever side dies first.
// Transforms compose as outer * inner, so walks up the tree multiply on the left. drawingBounds
// runs accumulate over a subtree and the nodes its layers draw. FrameClock::tick calls
// AnimatedSprite::update, which picks the frame that those bounds are measured from.
Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

TextureFrame wholeTexture(std::shared_ptr<Texture> texture) {
    // Measured before the return moves the pointer away; the texture must not be null.
    const Rect frame{0, 0, static_cast<double>(texture->width()), static_cast<double>(texture->height())};
    return {std::move(texture), frame};
}

// Runs before the children are destroyed, and unhooks this node from its layer and from both ends
// of a mask link so that no pointer to it stays behind.
Node::~Node() {
    if (renderLayer_) {
        renderLayer_->detach(this);
    }
    if (mask_) {
        mask_->maskedNode_ = nullptr;
    }
    if (maskedNode_) {
        maskedNode_->mask_ = nullptr;
    }
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    assert(child && !child->parent_ && "addChild needs a node that has no parent");
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The pointer stays valid when the vector grows, since growth moves the owning pointers and
    // not the nodes.
    return children_.back().get();
}

std::unique_ptr<Node> Node::removeChild(Node* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (found == children_.end()) {
        return nullptr;
    }
    // Ownership is taken out before the erase, which would otherwise destroy the node. Its mask
    // and render layer links survive the removal.
    std::unique_ptr<Node> removed = std::move(*found);
    children_.erase(found);
    removed->parent_ = nullptr;
    return removed;
}

void Node::setMask(Node* mask) {
    setInverseMask(mask);
    // Must follow setInverseMask, which sets the flag to true.
    maskInverse_ = false;
}

void Node::setInverseMask(Node* mask) {
    maskInverse_ = true;
    // The old mask is released first, so setting the same mask again passes the assertion below.
    if (mask_) {
        mask_->maskedNode_ = nullptr;
    }
    mask_ = mask;
    if (mask_) {
        assert(!mask_->maskedNode_ && "a node can mask only one other node");
        mask_->maskedNode_ = this;
    }
}

// This body runs before the Node base destroys the layer's children, so a child that was attached
// here finds a null layer and does not call back into it.
RenderLayer::~RenderLayer() {
    for (Node* node : attached_) {
        node->renderLayer_ = nullptr;
    }
}

void RenderLayer::attach(Node* node) {
    assert(node && "a render layer attaches a node");
    // Attaching an ancestor would make the walk in accumulate endless: the node leads down to the
    // layer, which leads back to the node.
    for (const Node* up = this; up; up = up->parent()) {
        assert(up != node && "a render layer cannot draw a node it lies inside");
    }
    // Attaching again keeps the node's place in the order.
    if (node->renderLayer_ == this) {
        return;
    }
    if (node->renderLayer_) {
        node->renderLayer_->detach(node);
    }
    node->renderLayer_ = this;
    attached_.push_back(node);
}

// Does nothing for a node held by another layer or by none, so the back pointer and the list
// change together.
void RenderLayer::detach(Node* node) {
    if (node->renderLayer_ != this) {
        return;
    }
    node->renderLayer_ = nullptr;
    std::erase(attached_, node);
}

Transform Node::localTransform() const {
    const double cosR = std::cos(rotation);
    const double sinR = std::sin(rotation);
    Transform t{cosR * scale.x, sinR * scale.x, -sinR * scale.y, cosR * scale.y, position.x, position.y};
    // Shifts the translation so that the pivot lands on position. With position (100, 50), scale
    // 2, no rotation and pivot (10, 5), tx = 100 - 20 = 80 and ty = 50 - 10 = 40, and the pivot
    // maps to (100, 50).
    t.tx -= t.a * pivot.x + t.c * pivot.y;
    t.ty -= t.b * pivot.x + t.d * pivot.y;
    return t;
}

// The root's own transform is included. A child at x = 3 under a root at x = 10 with scale 2 ends
// up at 10 + 2 * 3 = 16.
Transform Node::worldTransform() const {
    Transform world = localTransform();
    for (const Node* up = parent_; up; up = up->parent_) {
        world = up->localTransform() * world;
    }
    return world;
}

// Depends on the current frame size, so set the frame first: 16 pixels into a 64 pixel width gives
// 0.25. An empty dimension gives 0 instead of a division by zero.
void Sprite::setPivotPixels(const Vec2& pixels) {
    anchor = {frame.frame.width > 0 ? pixels.x / frame.frame.width : 0,
              frame.frame.height > 0 ? pixels.y / frame.frame.height : 0};
}

// Hidden nodes are visited too, and attached nodes come up under their parent, not their layer.
// The visitor must not change the child list of a node above the one it is given, as those lists
// are being iterated.
void forEachAnimatedSprite(Node& node, const std::function<void(AnimatedSprite&)>& visit) {
    if (node.kind() == NodeKind::animatedSprite) {
        visit(static_cast<AnimatedSprite&>(node));
    }
    for (const auto& child : node.children()) {
        forEachAnimatedSprite(*child, visit);
    }
}

std::array<Vec2, 4> spriteCorners(const Sprite& sprite) {
    const double w = sprite.frame.frame.width;
    const double h = sprite.frame.frame.height;
    double x0 = -sprite.anchor.x * w;
    double x1 = x0 + w;
    const double y0 = -sprite.anchor.y * h;
    const double y1 = y0 + h;
    // Negating both edges mirrors about the anchor and keeps the corner order tied to the frame.
    // With width 10 and anchor 0.25, the edges -2.5 and 7.5 become 2.5 and -7.5.
    if (sprite.flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

namespace {

// Starts inside out, so the first point sets both ends; with no points max stays below min, which
// drawingBounds reads as nothing drawn.
struct BoundsAccumulator {
    double minX = INFINITY;
    double minY = INFINITY;
    double maxX = -INFINITY;
    double maxY = -INFINITY;
    void add(const Vec2& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
};

Transform inverse(const Transform& t) {
    const double det = t.a * t.d - t.b * t.c;
    if (det == 0) {
        // A drawing squashed flat has no bounds to speak of.
        return {};
    }
    // Inverts the linear part, then sends the translation back through it. Scale 2 with tx = 10
    // gives scale 0.5 with tx = -5.
    const Transform linear{t.d / det, -t.b / det, -t.c / det, t.a / det, 0, 0};
    const Vec2 offset = linear.apply({t.tx, t.ty});
    return {linear.a, linear.b, linear.c, linear.d, -offset.x, -offset.y};
}

// `treeToTarget` maps the space of the tree's topmost node's parent to the target, for placing the nodes a
// render layer draws from elsewhere in the tree.
void accumulate(const Node& node, const Transform& parentToTarget, const Transform& treeToTarget,
                BoundsAccumulator& bounds, bool viaLayer = false) {
    // viaLayer lifts the layer check for the starting node alone: the recursion into children
    // leaves it false, so a descendant attached to a layer is skipped here and counted where that
    // layer draws it.
    if (!node.visible || node.isMask() || (node.renderLayer() && !viaLayer)) {
        return;
    }
    const Transform world = parentToTarget * node.localTransform();
    if (node.kind() == NodeKind::sprite || node.kind() == NodeKind::animatedSprite) {
        const auto& sprite = static_cast<const Sprite&>(node);
        if (sprite.frame.texture) {
            for (const Vec2& corner : spriteCorners(sprite)) {
                bounds.add(world.apply(corner));
            }
        }
    } else if (node.kind() == NodeKind::mesh) {
        const auto& mesh = static_cast<const Mesh&>(node);
        if (mesh.texture) {
            // Goes through the indices, so vertices that no triangle uses do not widen the bounds.
            for (const std::uint32_t i : mesh.indices) {
                bounds.add(world.apply({mesh.vertices[i].x, mesh.vertices[i].y}));
            }
        }
    }
    for (const auto& child : node.children()) {
        accumulate(*child, world, treeToTarget, bounds);
    }
    if (node.kind() == NodeKind::renderLayer) {
        for (const Node* attached : static_cast<const RenderLayer&>(node).attached()) {
            if (attachedNodeShows(*attached)) {
                // An attached node may sit in another branch, so its transform is rebuilt from the
                // top of the tree instead of using this layer's.
                accumulate(*attached, treeToTarget * chainToTop(attached->parent()), treeToTarget, bounds, true);
            }
        }
    }
}

} // namespace

// Includes the given node itself, so callers pass a parent to get the space its children are
// placed in.
Transform chainToTop(const Node* node) {
    Transform chain;
    for (const Node* up = node; up; up = up->parent()) {
        chain = up->localTransform() * chain;
    }
    return chain;
}

// Looks at ancestors alone; accumulate checks the node's own flag.
bool attachedNodeShows(const Node& node) {
    for (const Node* up = node.parent(); up; up = up->parent()) {
        if (!up->visible) {
            return false;
        }
    }
    return true;
}

std::optional<Rect> drawingBounds(const Node& node, const Transform& parentToTarget) {
    BoundsAccumulator bounds;
    // The inverse cancels the parent's chain, taking top space to parent space and then to the
    // target. The last argument lets a node that is itself attached to a layer be measured.
    accumulate(node, parentToTarget, parentToTarget * inverse(chainToTop(node.parent())), bounds,
               node.renderLayer() != nullptr);
    // A drawing with no width or no height also counts as nothing.
    if (!(bounds.maxX > bounds.minX && bounds.maxY > bounds.minY)) {
        return std::nullopt;
    }
    return Rect{bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY};
}

AnimatedSprite::AnimatedSprite(std::vector<TextureFrame> frames, FrameClock* clock, std::string label)
    : Sprite({}, std::move(label)), frames_(std::move(frames)), clock_(clock) {
    if (!frames_.empty()) {
        frame = frames_.front();
    }
    if (clock_) {
        clock_->attach(this);
    }
}

AnimatedSprite::~AnimatedSprite() {
    if (clock_) {
        clock_->detach(this);
    }
}

// The index must lie within frames_, as it is not checked here.
void AnimatedSprite::show(int index) {
    current_ = index;
    frame = frames_[index];
}

void AnimatedSprite::gotoAndPlay(int index) {
    framePosition_ = index;
    show(index);
    playing_ = true;
}

void AnimatedSprite::gotoAndStop(int index) {
    framePosition_ = index;
    show(index);
    playing_ = false;
}

void AnimatedSprite::update(double deltaMs) {
    if (!playing_ || frames_.empty()) {
        return;
    }
    constexpr double frameMs = 40;
    // At speed 1, 100 ms moves 2.5 frames; the fraction is kept for the next update.
    framePosition_ += deltaMs * animationSpeed / frameMs;
    const int count = totalFrames();
    if (loop) {
        framePosition_ = std::fmod(framePosition_, count);
        // fmod keeps the sign, so playing backwards needs a wrap: with 4 frames, -0.5 becomes 3.5
        // and shows frame 3.
        if (framePosition_ < 0) {
            framePosition_ += count;
        }
        show(static_cast<int>(framePosition_));
        return;
    }
    if (framePosition_ < count) {
        show(static_cast<int>(std::max(0.0, framePosition_)));
        return;
    }
    // The position stays past the end, so play() alone completes again at the next update, while
    // gotoAndPlay rewinds.
    show(count - 1);
    playing_ = false;
    if (hideOnComplete) {
        visible = false;
    }
    // Called last, so a callback that restarts or shows the sprite is not overwritten.
    if (onComplete) {
        onComplete();
    }
}

// Sprites that outlive the clock then skip the detach in their destructor.
FrameClock::~FrameClock() {
    for (AnimatedSprite* sprite : sprites_) {
        if (sprite) {
            sprite->clock_ = nullptr;
        }
    }
}

void FrameClock::detach(AnimatedSprite* sprite) {
    const auto found = std::find(sprites_.begin(), sprites_.end(), sprite);
    if (found == sprites_.end()) {
        return;
    }
    // A sprite destroyed by another's completion callback mid-tick leaves a gap, closed after the tick.
    if (ticking_) {
        *found = nullptr;
    } else {
        sprites_.erase(found);
    }
}

void FrameClock::tick(double deltaMs) {
    elapsedMs_ += deltaMs;
    ticking_ = true;
    // Indexed with the size read anew, because a callback may create sprites and grow the list;
    // those are stepped in this same tick.
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i]) {
            sprites_[i]->update(deltaMs);
        }
    }
    ticking_ = false;
    std::erase(sprites_, nullptr);
}

} // namespace tw::gfx
