// Light beams: a row of 8-pixel beam segments along the beam's axis, all on the same frame, with a glowing
// terminus where the beam stops.
#include "render/draw_order/projection.h"
#include "render/items/appearance.h"

#include <cmath>

namespace tw::render {

namespace {

// In world units along the beam, as are the box lengths it divides.
constexpr double segmentLength = 8;

struct BeamGeometry {
    Axis axis = Axis::x;
    bool negative = false;
    double length = 0;
};

// Reads the length from the item's box, so a beam that grows or shrinks is followed through its
// state. Without a config the beam points along positive x, and a tie between the axes goes to x.
BeamGeometry geometryOf(const ItemInPlay& item) {
    const auto* config = configAs<LightBeamConfig>(item);
    const Xyz d = config ? config->direction : Xyz{1, 0, 0};
    BeamGeometry g;
    g.axis = std::abs(d.x) >= std::abs(d.y) ? Axis::x : Axis::y;
    g.negative = (g.axis == Axis::x ? d.x : d.y) < 0;
    g.length = g.axis == Axis::x ? item.state.box.xd : item.state.box.yd;
    return g;
}

// Tells whether the axis runs backwards in this view: for a quarter of (-1, 0) both axes do, for
// (0, 1) only y does.
bool reversedInView(Axis axis, const Xy& q) {
    return axis == Axis::x ? q.x + q.y < 0 : q.x - q.y < 0;
}

// The beam's own axis on screen: a beam along y in this view draws its segments mirrored.
bool alongYInView(Axis axis, const Xy& q) {
    return (axis == Axis::x) == (q.x == 0);
}

// The length is rounded to a whole unit, so a change from 23.6 to 24.2 keeps the same drawing. The
// room's clock is left out, as update() moves the frames without a rebuild.
std::string key(const ItemRenderContext& c) {
    const BeamGeometry g = geometryOf(c.item);
    const auto* state = statePart<LightBeamState>(c.item);
    return quarterKey(c) + (g.axis == Axis::x ? ",x" : ",y") + (g.negative ? "-" : "+") +
           std::to_string(static_cast<int>(std::lround(g.length))) +
           (state && state->end == BeamEnd::terminus ? ",terminus" : "");
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const BeamGeometry g = geometryOf(c.item);
    const Xy q = c.frame.quarterAngle;
    const bool axisReversed = reversedInView(g.axis, q);
    const Axis cross = g.axis == Axis::x ? Axis::y : Axis::x;
    // Segments are anchored at their near corner, which lies on the far side of the 8-unit beam
    // when the cross axis is reversed.
    const double across = reversedInView(cross, q) ? 8 : 0;
    const auto at = [&](double along, double side, double z) {
        const Xyz world = g.axis == Axis::x ? Xyz{along, side, z} : Xyz{side, along, z};
        const Xy p = projectToScreen(world, q);
        return gfx::Vec2{p.x, p.y};
    };
    auto container = std::make_unique<gfx::Node>("lightBeam");
    // A length of 20 is 2.5 segments and rounds to 3; even the shortest beam gets one.
    const int tiles = std::max(1, static_cast<int>(std::lround(g.length / segmentLength)));
    for (int i = 0; i < tiles; ++i) {
        SpriteOptions options = spriteOptions(c, "", false);
        options.animationId = "lightBeam.d0";
        options.flipX = alongYInView(g.axis, q);
        // Two reversals cancel, so the animation runs backwards when either the beam or the view
        // is reversed, but not both.
        options.reverse = g.negative != axisReversed;
        options.paused = true;
        // A negative beam is laid from its source at the high end: with a length of 24 the
        // segments start at 16, 8 and 0.
        const double along = g.negative ? g.length - (i + 1) * segmentLength : i * segmentLength;
        options.position = at(along + (axisReversed ? segmentLength : 0), across, 0);
        container->addChild(c.sprites.create(options));
    }
    const auto* state = statePart<LightBeamState>(c.item);
    if (state && state->end == BeamEnd::terminus) {
        SpriteOptions options = spriteOptions(c, "", false);
        options.animationId = "lightBeam.terminus";
        options.anchor = gfx::Vec2{0.5, 0.5};
        options.flipX = alongYInView(g.axis, q);
        // The beam stops at 0 when negative and at its full length otherwise; 4 is halfway across
        // its 8 units.
        options.position = at(g.negative ? 0 : g.length, 4, 4);
        container->addChild(c.sprites.create(options));
    }
    return container;
}

// Every segment shows the frame of the room's clock, so the beam shimmers in step.
void update(const ItemRenderContext& c, gfx::Node& node) {
    for (const auto& child : node.children()) {
        // The terminus shares the container, and the label test leaves its animation alone.
        if (child->kind() != gfx::NodeKind::animatedSprite || child->label != "lightBeam.d0") {
            continue;
        }
        auto& sprite = static_cast<gfx::AnimatedSprite&>(*child);
        const auto animation = c.sheet.animation("lightBeam.d0");
        // One frame lasts 40 ms at speed 1 and 80 ms at speed 0.5. At that slower speed a room
        // time of 200 gives 2.5, so frame 2, wrapped to the sprite's frame count.
        const double frameMs = 40 / (animation ? animation->animationSpeed : 1);
        const int frame = static_cast<int>(std::floor(c.room.roomTime / frameMs)) % sprite.totalFrames();
        sprite.gotoAndStop(frame);
    }
}

} // namespace

const AppearanceFamily lightBeamAppearance{key, build, update};

} // namespace tw::render
