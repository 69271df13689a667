// Door frames (the arch's near and far posts and its top) and the legs under raised doors, baked into one sprite.
#include "render/draw_order/projection.h"
#include "render/items/baked_drawing.h"
#include "render/room/structure_appearances.h"

namespace tw::render {

namespace {

// Draws a door's frame parts and legs by working out how the door lies in the current view, then
// placing sprites across and along its wall. Both builders go through doorView and acrossOffset,
// and shift the result along the run when the view reverses it. A frame part is a single sprite in
// the hue of the room behind the door, while the legs are several pieces gathered in a container
// and baked.
std::string key(const ItemRenderContext& c) {
    return quarterKey(c);
}

// Mixes two spaces: runInView and art follow the turned camera, while worldDirectionAxis and
// nearSide ignore it because offsets are built in world units before projection.
struct DoorView {
    Axis runInView = Axis::x;
    int art = 0;
    Axis worldDirectionAxis = Axis::y;
    bool nearSide = false;
};

// The direction is turned by a complex product with q. Direction (0,1) with q (1,0) stays put,
// giving run x and art 0; with q (0,1) it becomes (-1,0), giving run y and art 2.
DoorView doorView(const Xyz& direction, const Xy& q) {
    DoorView view;
    const Xy turned{direction.x * q.x - direction.y * q.y, direction.x * q.y + direction.y * q.x};
    view.runInView = std::abs(turned.x) > std::abs(turned.y) ? Axis::y : Axis::x;
    view.art = view.runInView == Axis::x ? 0 : 2;
    view.worldDirectionAxis = std::abs(direction.x) > std::abs(direction.y) ? Axis::x : Axis::y;
    view.nearSide = direction.x + direction.y < 0;
    return view;
}

// Falls back to the current room's hue when there is no campaign or it does not hold the target
// room.
std::string frameHue(const ItemRenderContext& c, const DoorConfig& door) {
    if (c.general.campaign) {
        if (const RoomDefinition* to = c.general.campaign->findRoom(door.toRoom)) {
            return to->color.hue;
        }
    }
    return c.room.color.hue;
}

double& along(Xyz& v, Axis axis) {
    return axis == Axis::x ? v.x : v.y;
}
double extentOn(const Box& box, Axis axis) {
    return axis == Axis::x ? box.xd : box.yd;
}

// Frames and legs stand in the wall's thickness: at its inner 8 units for a near-side door, moved by 8 where
// that axis runs the other way in the view.
Xyz acrossOffset(const Box& box, const DoorView& view, const Xy& q) {
    // With a box 16 deep, a near-side door gets 8 and a far one 0; a reversed axis makes these 16
    // and 8.
    Xyz offset;
    along(offset, view.worldDirectionAxis) = (view.nearSide ? extentOn(box, view.worldDirectionAxis) - 8 : 0) +
                                             (axisReversed(view.worldDirectionAxis, q) ? 8 : 0);
    return offset;
}

std::unique_ptr<gfx::Node> buildFrame(const ItemRenderContext& c) {
    const auto* config = configAs<DoorFrameConfig>(c.item);
    const Xy q = c.frame.quarterAngle;
    const DoorView view = doorView(config->direction, q);
    const Axis worldRun = view.worldDirectionAxis == Axis::x ? Axis::y : Axis::x;
    std::string part(enumName(config->part));
    const bool runReversed = axisReversed(worldRun, q);
    // Reversing the run swaps which post is closer to the viewer, so the art swaps too; the top
    // has no such pair.
    if (runReversed && part != "top") {
        part = part == "near" ? "far" : "near";
    }
    // The near post of d0 alone decides whether the planet has its own frames, so a planet's set
    // has to be complete.
    const std::string planet =
        c.sheet.hasTexture("door.frame." + c.room.planet + ".d0.near") ? c.room.planet : "generic";
    const std::string a = ".d" + std::to_string(view.art);
    std::string id = "door.frame." + planet + a + "." + part;
    if (c.frame.dimmed && c.sheet.hasTexture("door.frame." + planet + ".dark" + a + "." + part)) {
        id = "door.frame." + planet + ".dark" + a + "." + part;
    }
    const Box& box = c.item.state.box;
    Xyz offset = acrossOffset(box, view, q);
    if (runReversed) {
        along(offset, worldRun) += extentOn(box, worldRun);
    }
    SpriteOptions options = spriteOptions(c, id + ".hue=" + frameHue(c, config->door), false);
    const Xy p = projectToScreen(offset, q);
    options.position = {p.x + (part == "top" ? (view.runInView == Axis::x ? -1 : 1) : 0), p.y};
    return c.sprites.create(options);
}

// Tries the planet's dark art when dimmed, then its normal art, then the generic piece, which is
// not looked up first.
std::string legsTexture(const ItemRenderContext& c, const std::string& name) {
    if (c.frame.dimmed && c.sheet.hasTexture(c.room.planet + ".dark." + name)) {
        return c.room.planet + ".dark." + name;
    }
    if (c.sheet.hasTexture(c.room.planet + "." + name)) {
        return c.room.planet + "." + name;
    }
    return "generic." + name;
}

std::unique_ptr<gfx::Node> buildLegs(const ItemRenderContext& c) {
    const auto* config = configAs<DoorLegsConfig>(c.item);
    const Xy q = c.frame.quarterAngle;
    const DoorView view = doorView(config->direction, q);
    const std::string a = ".d" + std::to_string(view.art);
    const Axis worldRun = view.worldDirectionAxis == Axis::x ? Axis::y : Axis::x;
    auto container = std::make_unique<gfx::Node>("doorLegs");
    // Views 4 and 6 are the two sides facing the viewer.
    const bool wallNear = viewIndex4(config->direction, q) == 4 || viewIndex4(config->direction, q) == 6;
    const bool floating = config->onFloorEdge && wallNear;
    // On a reversed run the pieces, drawn from their far side, move on by their width: one block for the
    // floating threshold's pieces, two for the legs.
    Xyz offset = acrossOffset(c.item.state.box, view, q);
    if (axisReversed(worldRun, q)) {
        along(offset, worldRun) += floating ? 16 : 32;
    }
    const Xy shift = projectToScreen(offset, q);
    container->position = {shift.x, shift.y};
    const auto add = [&](const std::string& id, Xyz at) {
        SpriteOptions options = spriteOptions(c, legsTexture(c, id), false);
        const Xy p = projectToScreen(at, q);
        options.position = {p.x, p.y};
        container->addChild(c.sprites.create(options));
    };
    // Only two threshold blocks are drawn here, 16 apart and with no base or pillars; at height 0
    // the container stays empty.
    if (floating) {
        if (config->height > 0) {
            for (int k = 0; k < 2; ++k) {
                Xyz at{0, 0, config->height * 12};
                along(at, worldRun) = 16.0 * k;
                add("door.floatingThreshold" + a, at);
            }
        }
        return bakedDrawing(c, std::move(container));
    }
    add("door.legs.base" + a, {});
    // Levels are 12 units high: height 3 puts pillars at 12 and 24 and the threshold at 36, while
    // height 1 has no pillar.
    for (int level = 1; level < config->height; ++level) {
        add("door.legs.pillar" + a, {0, 0, level * 12.0});
    }
    add("door.legs.threshold" + a, {0, 0, config->height * 12});
    return bakedDrawing(c, std::move(container));
}

} // namespace

const AppearanceFamily doorFrameAppearance{key, buildFrame};
const AppearanceFamily doorLegsAppearance{key, buildLegs};

} // namespace tw::render
