// Mirrors: the frame for the mirror's orientation and the camera, and, while it faces the viewer, the items in
// front of it drawn again inside its glass as reflections.
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/item_positions.h"
#include "render/draw_order/projection.h"
#include "render/items/appearance.h"
#include "render/items/item_leaf_renderer.h"
#include "render/sprites/mirror_glass.h"
#include "support/error_chain.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tw::render {

namespace {

// Draws a mirror from stacked sprites and, in one of its four pictures, copies of nearby items
// inside the glass. Orientation, a running flip and the camera angle reduce to a number from 0 to
// 3, which picks the face and is part of the key. Only number 3 gets a glass mask and a node for
// reflections, and the update does nothing without that node. On each frame the update searches
// around the mirror, ticks and places a renderer for each item that shows, then drops those not
// seen on that frame.
constexpr int facingViewerNumber = 3;
constexpr double reachPerRepeat = 32;

// Counts in eighths of a turn: the camera's angle plus 3 for awayRight or 1 otherwise. A flip
// starts two eighths away from its final orientation and closes the gap over 200 units of room
// time, so halfway through a clockwise flip to awayRight turn is 3 - 2 * 0.5 = 2. A mirror without
// state rests at 1.
int mirrorNumber(const ItemRenderContext& c) {
    const auto* state = statePart<MirrorState>(c.item);
    const Xy angle = c.frame.cameraAngle;
    const double a = std::atan2(angle.y, angle.x) / (std::numbers::pi / 4);
    const double o = state && state->orientation == Direction::awayRight ? 3 : 1;
    double s = 1;
    if (state && state->flippedAtRoomTime) {
        s = std::min((c.room.roomTime - *state->flippedAtRoomTime) / 200, 1.0);
    }
    const double sign = state && state->flipDirection == FlipDirection::clockwise ? 1 : -1;
    const double turn = s >= 1 ? o : o - sign * 2 * (1 - s);
    // Half a turn gives the same picture, hence modulo 4. The second modulo repairs negative
    // remainders: a clockwise flip to orientation 1 starts at -1, and -1 % 4 stays -1 in C++,
    // which becomes 3 here.
    return ((static_cast<int>(std::lround(turn + a)) % 4) + 4) % 4;
}

// Types not listed are reflected, so a new item type appears in mirrors unless it is added here.
bool reflectable(ItemType type) {
    switch (type) {
    case ItemType::floor:
    case ItemType::wall:
    case ItemType::doorFrame:
    case ItemType::doorLegs:
    case ItemType::portal:
    case ItemType::stopAutowalk:
    case ItemType::blocker:
    case ItemType::particle:
    case ItemType::soundEffect:
    case ItemType::outOfBounds:
    case ItemType::emitter:
    case ItemType::timer:
    case ItemType::floatingText:
    case ItemType::bubbles:
    case ItemType::mirror:
    case ItemType::lightBeam:
        return false;
    default:
        return true;
    }
}

// The near corner of an item in world units and on screen, for the view.
struct NearCorner {
    Xy world;
    Xy screen;
};

NearCorner nearCornerOf(const ItemInPlay& item, const Xy& cameraAngle) {
    // Types without a near corner offset keep zeros, which leaves the sums in placeReflection and
    // reflect unchanged.
    if (!hasNearCornerOffset(itemTypeName(item.type))) {
        return {};
    }
    const Times t = itemTimes(item);
    const Xyz tile = tileSize(item.state.box, {t.x, t.y, t.z});
    const Xy q = cameraQuarterAngle(cameraAngle);
    // Picks the corner whose turned x + y is smallest. With q = (0, 1) that sum is x - y, so the
    // corner is x = 0 and y = tile.y.
    return {{q.x + q.y < 0 ? tile.x : 0, q.x - q.y < 0 ? tile.y : 0}, nearCornerOffset(tile, cameraAngle)};
}

// The screen x range of a box's footprint.
std::pair<double, double> screenXRange(const Box& box, const Xy& q) {
    double low = 1e300;
    double high = -1e300;
    // All four corners are tried because the quarter turn decides which of them ends up leftmost
    // or rightmost.
    for (const double x : {box.x, box.x + box.xd}) {
        for (const double y : {box.y, box.y + box.yd}) {
            const double sx = projectToScreen({x, y, 0}, q).x;
            low = std::min(low, sx);
            high = std::max(high, sx);
        }
    }
    return {low, high};
}

// The reflected items' renderers live with the drawing that shows them.
class MirrorDrawing final : public gfx::Node {
public:
    MirrorDrawing() : gfx::Node("mirror") {}
    // The renderers draw into holder nodes that belong to the scene tree, so they are destroyed
    // here while those nodes still exist.
    ~MirrorDrawing() override { reflected.clear(); }

    struct Reflection {
        // Not owned: the reflections node owns the holder, and the pointer is dead once the holder
        // is removed there.
        gfx::Node* holder = nullptr;
        std::unique_ptr<ItemLeafRenderer> renderer;
        std::uint64_t seenOnFrame = 0;
    };
    // Stays null unless the mirror was built facing the viewer; update relies on this.
    gfx::Node* reflections = nullptr;
    std::unordered_map<const ItemInPlay*, Reflection> reflected;
    std::uint64_t frameNumber = 0;
};

std::string key(const ItemRenderContext& c) {
    return quarterKey(c) + "," + std::to_string(mirrorNumber(c));
}

// The glass: one pane per block of the mirror's height.
std::unique_ptr<gfx::Node> glassMask(const ItemRenderContext& c, int repeats) {
    using sprites::mirrorGlassPane;
    auto mesh = std::make_unique<gfx::Mesh>(c.filters.whitePixel(), "mirrorGlass");
    const double left = mirrorGlassPane.left;
    const double right = left + mirrorGlassPane.width;
    for (int k = 0; k < repeats; ++k) {
        const double top = mirrorGlassPane.top - k * sprites::mirrorPaneStep;
        const double bottom = top + mirrorGlassPane.height;
        // Taken before this pane's vertices are added, so the indices point at its own four. The
        // second pane starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
            mesh->vertices.push_back({x, y, 0.5, 0.5});
        }
        mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return mesh;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const int number = mirrorNumber(c);
    const Times times = itemTimes(c.item);
    auto container = std::make_unique<MirrorDrawing>();
    // Children are added from back to front: bottom, face, reflections, the front art over them,
    // then the top.
    container->addChild(c.sprites.create(spriteOptions(c, "mirror.bottom", false)));
    SpriteOptions face = spriteOptions(c, "mirror.d" + std::to_string(number), false);
    face.times = times;
    container->addChild(c.sprites.create(face));
    if (number == facingViewerNumber) {
        gfx::Node* glass = container->addChild(glassMask(c, static_cast<int>(times.z)));
        container->reflections = container->add(std::make_unique<gfx::Node>("reflections"));
        container->reflections->setMask(glass);
        SpriteOptions front = spriteOptions(c, "mirror.d3.front", false);
        front.times = times;
        container->addChild(c.sprites.create(front));
    }
    SpriteOptions top = spriteOptions(c, "mirror.top", false);
    // The top sits on the highest block, 12 pixels up for each block after the first: a mirror 3
    // high gives -24.
    top.position.y = -(times.z - 1) * 12;
    container->addChild(c.sprites.create(top));
    return container;
}

void placeReflection(const ItemRenderContext& c, const ItemInPlay& found, const Xy& turned, double distance,
                     gfx::Node& holder) {
    const NearCorner own = nearCornerOf(found, c.frame.cameraAngle);
    const NearCorner mirror = nearCornerOf(c.item, c.frame.cameraAngle);
    const double dz = found.state.box.z - c.item.state.box.z;
    // Screen y grows downwards, so a higher item subtracts dz. A distance of 32 lifts the
    // reflection by 8 pixels and gives zIndex -16, which puts items farther from the glass behind
    // nearer ones.
    holder.position = {turned.y - turned.x + own.screen.x - mirror.screen.x,
                       -(0.5 * distance) / 2 - dz + own.screen.y - mirror.screen.y};
    holder.zIndex = -0.5 * distance;
}

void reflect(const ItemRenderContext& c, MirrorDrawing& drawing, ItemInPlay& found) {
    const Xy q = c.frame.quarterAngle;
    const Box& box = c.item.state.box;
    const Xy turned = complexProduct({found.state.box.x - box.x, found.state.box.y - box.y}, q);
    const Xy m = complexProduct(nearCornerOf(c.item, c.frame.cameraAngle).world, q);
    // Positive when the item is on the viewer's side of the mirror's near corner. With q = (1, 0),
    // an item at -16, -16 from the mirror has distance 0 - (-32) = 32.
    const double distance = (m.x + m.y) - (turned.x + turned.y);
    const auto [ownLow, ownHigh] = screenXRange(found.state.box, q);
    const auto [mirrorLow, mirrorHigh] = screenXRange(box, q);
    // Ranges that merely touch do not count as overlapping. Returning before seenOnFrame is set
    // lets update remove a reflection the item had on the previous frame.
    if (distance < 0 || ownHigh <= mirrorLow || ownLow >= mirrorHigh) {
        return;
    }
    MirrorDrawing::Reflection& reflection = drawing.reflected[&found];
    if (!reflection.renderer) {
        reflection.holder = drawing.reflections->add(std::make_unique<gfx::Node>("reflection " + found.id));
        // The last argument marks the copy as a reflection; the render boxes, font and layers
        // after it keep their null defaults.
        const ItemRenderContext context{c.general, c.room, found, c.frame, c.sheet, c.sprites, c.filters, true};
        reflection.renderer = createItemLeafRenderer(context, *reflection.holder);
        if (!reflection.renderer) {
            throw std::runtime_error("no renderer for reflected item \"" + found.id + "\"");
        }
    }
    reflection.seenOnFrame = drawing.frameNumber;
    try {
        reflection.renderer->tick();
    } catch (const std::exception&) {
        throwWithCause("failed to render reflected item");
    }
    placeReflection(c, found, turned, distance, *reflection.holder);
}

// The reflections follow the room every frame while the mirror faces the viewer.
void update(const ItemRenderContext& c, gfx::Node& node) {
    auto* drawing = dynamic_cast<MirrorDrawing*>(&node);
    // A mirror drawn as a reflection stops here, so mirrors cannot reflect one another endlessly.
    if (!drawing || !drawing->reflections || c.isReflection) {
        return;
    }
    ++drawing->frameNumber;
    const Box& box = c.item.state.box;
    const double reach = reachPerRepeat * itemTimes(c.item).z;
    // Widens the box sideways only. A mirror 2 high reaches 64 units on each side, while the
    // height searched stays the mirror's own.
    const Box around{box.x - reach, box.y - reach, box.z, box.xd + 2 * reach, box.yd + 2 * reach, box.zd};
    for (ItemInPlay* found : collisionsOf(c.room.spatialIndex, around, &c.item)) {
        if (reflectable(found->type)) {
            reflect(c, *drawing, *found);
        }
    }
    // Entries not stamped with this frame's number were out of reach, not reflectable or turned
    // away by reflect.
    for (auto it = drawing->reflected.begin(); it != drawing->reflected.end();) {
        if (it->second.seenOnFrame != drawing->frameNumber) {
            // Read before the erase, which destroys the entry and its renderer; the holder node
            // may go only after that.
            gfx::Node* holder = it->second.holder;
            it = drawing->reflected.erase(it);
            drawing->reflections->removeChild(holder);
        } else {
            ++it;
        }
    }
}

} // namespace

const AppearanceFamily mirrorAppearance{key, build, update};

} // namespace tw::render
