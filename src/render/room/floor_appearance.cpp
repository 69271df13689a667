// Floors: the planet's tile over every block of the natural footprint, and the edge strips of the two sides
// facing the viewer, baked into one texture that later turns of the camera draw into again.
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"
#include "render/draw_order/render_boxes.h"
#include "render/items/baked_drawing.h"
#include "render/room/floor_colour_clash.h"
#include "render/room/structure_appearances.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tw::render {

namespace {

std::string key(const ItemRenderContext& c) {
    return quarterKey(c);
}

std::string tileTexture(const ItemRenderContext& c, const FloorConfig& floor) {
    if (floor.floorType == FloorType::deadly) {
        return c.frame.dimmed && c.sheet.hasTexture("generic.dark.floor.deadly") ? "generic.dark.floor.deadly"
                                                                                 : "generic.floor.deadly";
    }
    const std::string scenery(enumName(floor.scenery.value_or(Planet::grimhold)));
    if (c.frame.dimmed && c.sheet.hasTexture(scenery + ".dark.floor")) {
        return scenery + ".dark.floor";
    }
    return scenery + ".floor";
}

// The floor's top diamond, its lower outline 3 pixels lower so the tiles' bottom edge stays whole.
std::unique_ptr<gfx::Node> topMask(const ItemRenderContext& c, const Box& footprint, const Xyz& origin) {
    const Xy q = c.frame.quarterAngle;
    std::vector<Xy> corners;
    for (const auto& [dx, dy] :
         {std::pair{0.0, 0.0}, {footprint.xd, 0.0}, {footprint.xd, footprint.yd}, {0.0, footprint.yd}}) {
        corners.push_back(
            projectToScreen({footprint.x - origin.x + dx, footprint.y - origin.y + dy, c.item.state.box.zd}, q));
    }
    double top = corners[0].y;
    double bottom = corners[0].y;
    for (const Xy& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Going round the diamond, every corner but the topmost also gets a copy moved down, which extends the
    // two lower edges; the outline stays convex.
    auto mesh = std::make_unique<gfx::Mesh>(c.filters.whitePixel(), "floorMask");
    const auto add = [&](double x, double y) { mesh->vertices.push_back({x, y, 0.5, 0.5}); };
    for (const Xy& p : corners) {
        if (p.y == top) {
            add(p.x, p.y);
        } else if (p.y == bottom) {
            add(p.x, p.y + 3);
        } else {
            add(p.x, p.y);
            add(p.x, p.y + 3);
        }
    }
    // Sort the vertices by angle round their centre so the fan is a convex polygon.
    double cx = 0;
    double cy = 0;
    for (const auto& v : mesh->vertices) {
        cx += v.x / mesh->vertices.size();
        cy += v.y / mesh->vertices.size();
    }
    std::sort(mesh->vertices.begin(), mesh->vertices.end(), [&](const gfx::MeshVertex& a, const gfx::MeshVertex& b) {
        return std::atan2(a.y - cy, a.x - cx) < std::atan2(b.y - cy, b.x - cx);
    });
    for (std::uint32_t i = 1; i + 1 < mesh->vertices.size(); ++i) {
        mesh->indices.insert(mesh->indices.end(), {0, i, i + 1});
    }
    return mesh;
}

struct Side {
    Direction direction;
    Axis run;
};

void addEdges(const ItemRenderContext& c, const Box& footprint, const Xyz& origin, gfx::Node& into) {
    const Xy q = c.frame.quarterAngle;
    const double top = c.item.state.box.zd;
    for (const Side side : {Side{Direction::towards, Axis::x}, Side{Direction::away, Axis::x},
                            Side{Direction::right, Axis::y}, Side{Direction::left, Axis::y}}) {
        const int index = viewIndex4(directionVector(side.direction), q);
        if (index != 6 && index != 4) {
            continue;
        }
        std::string id = index == 6 ? "floorEdge.d6" : "floorEdge.d4";
        if (c.frame.flipped) {
            id = index == 6 ? "floorEdge.d4" : "floorEdge.d6";
        }
        const double size = side.run == Axis::x ? footprint.xd : footprint.yd;
        const int tiles = static_cast<int>(std::ceil(size / 16));
        const bool reversed = axisReversed(side.run, q);
        const double start = reversed ? 16 - (tiles * 16 - size) : 0;
        const Xyz d = directionVector(side.direction);
        // The side's corner: the footprint's low edge for sides pointing to -x / -y, else its high edge.
        const Xyz corner{footprint.x - origin.x + (d.x > 0 ? footprint.xd : 0),
                         footprint.y - origin.y + (d.y > 0 ? footprint.yd : 0), top};
        for (int k = 0; k < tiles; ++k) {
            const double along = start + 16.0 * k;
            const Xyz at =
                side.run == Axis::x ? Xyz{corner.x + along, corner.y, top} : Xyz{corner.x, corner.y + along, top};
            SpriteOptions options = spriteOptions(c, id);
            const Xy p = projectToScreen(at, q);
            options.position = {p.x, p.y};
            into.addChild(c.sprites.create(options));
        }
    }
}

// Where a far wall or door stands on the floor, a corner piece covers the seam between the two.
void addOverdraw(const ItemRenderContext& c, const Xyz& origin, gfx::Node& into) {
    const Xy q = c.frame.quarterAngle;
    for (const auto& owned : c.room.items) {
        const ItemInPlay& item = *owned;
        Xyz direction;
        int count = 0;
        if (const auto* wall = configAs<WallConfig>(item)) {
            direction = directionVector(wall->direction);
            count = static_cast<int>(wall->tiles.size());
        } else if (const auto* legs = configAs<DoorLegsConfig>(item)) {
            direction = legs->direction;
            count = 2;
        } else {
            continue;
        }
        if (isNearWall(direction, q)) {
            continue;
        }
        const Axis run = std::abs(direction.x) > std::abs(direction.y) ? Axis::y : Axis::x;
        const Xy turned = complexProduct({direction.x, direction.y}, q);
        const Box& box = item.state.box;
        Xyz at{box.x - origin.x, box.y - origin.y, box.z - origin.z};
        // A wall on the room's near side stands outside the floor; its inner face is the seam.
        if (direction.x + direction.y < 0) {
            (run == Axis::x ? at.y : at.x) += run == Axis::x ? box.yd : box.xd;
        }
        if (axisReversed(run, q)) {
            (run == Axis::x ? at.x : at.y) += 16;
        }
        for (int k = 0; k < count; ++k) {
            Xyz piece = at;
            (run == Axis::x ? piece.x : piece.y) += 16.0 * k;
            SpriteOptions options = spriteOptions(c, "floorOverdraw.cornerNearWall", false);
            options.anchor = gfx::Vec2{0, 1};
            options.flipX = turned.y > turned.x;
            const Xy p = projectToScreen(piece, q);
            options.position = {p.x, p.y};
            into.addChild(c.sprites.create(options));
        }
    }
}

struct Band {
    double left = 1e300;
    double right = -1e300;
    void add(const Box& box, const Xyz& origin, const Xy& q) {
        for (const double x : {box.x, box.x + box.xd}) {
            for (const double y : {box.y, box.y + box.yd}) {
                const double sx = projectToScreen({x - origin.x, y - origin.y, 0}, q).x;
                left = std::min(left, sx);
                right = std::max(right, sx);
            }
        }
    }
};

// The walls and door frames standing on the footprint's edge: a near-side one against its low edge, a far one
// against its high edge, overlapping it along that edge.
bool standsOnEdge(const Box& wall, const Xyz& direction, const Box& footprint) {
    const bool alongX = std::abs(direction.x) > std::abs(direction.y);
    const bool nearSide = direction.x + direction.y < 0;
    if (alongX) {
        const double edge = nearSide ? footprint.x : footprint.x + footprint.xd;
        const double face = nearSide ? wall.x + wall.xd : wall.x;
        return face == edge && wall.y < footprint.y + footprint.yd && footprint.y < wall.y + wall.yd;
    }
    const double edge = nearSide ? footprint.y : footprint.y + footprint.yd;
    const double face = nearSide ? wall.y + wall.yd : wall.y;
    return face == edge && wall.x < footprint.x + footprint.xd && footprint.x < wall.x + wall.xd;
}

// Tiles and edges stay within the screen columns of the footprint and of the walls along its edges, so that
// nothing pokes out past a wall's end.
std::unique_ptr<gfx::Node> wallBandMask(const ItemRenderContext& c, const Box& footprint, const Xyz& origin) {
    const Xy q = c.frame.quarterAngle;
    Band band;
    band.add(footprint, origin, q);
    for (const auto& owned : c.room.items) {
        const ItemInPlay& item = *owned;
        Xyz direction;
        if (const auto* wall = configAs<WallConfig>(item)) {
            direction = directionVector(wall->direction);
        } else if (const auto* frame = configAs<DoorFrameConfig>(item)) {
            direction = frame->direction;
        } else {
            continue;
        }
        const Box& box = item.state.box;
        if (!standsOnEdge(box, direction, footprint)) {
            continue;
        }
        Box counted = box;
        if (item.type == ItemType::wall && isNearWall(direction, q)) {
            // Drawn as nothing: only the line it stands on.
            if (std::abs(direction.x) > std::abs(direction.y)) {
                counted.x = direction.x < 0 ? box.x + box.xd : box.x;
                counted.xd = 0;
            } else {
                counted.y = direction.y < 0 ? box.y + box.yd : box.y;
                counted.yd = 0;
            }
        } else if (const RenderBox* renderBox = c.renderBoxes ? c.renderBoxes->find(item.id) : nullptr) {
            counted = comparisonBox(box, *renderBox);
        }
        band.add(counted, origin, q);
    }
    constexpr double roomHeight = 4096;
    auto mesh = std::make_unique<gfx::Mesh>(c.filters.whitePixel(), "floorWallBand");
    mesh->vertices = {{band.left, -roomHeight, 0.5, 0.5},
                      {band.right, -roomHeight, 0.5, 0.5},
                      {band.right, roomHeight, 0.5, 0.5},
                      {band.left, roomHeight, 0.5, 0.5}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The screen size of the floor's render box, which is the same at all four quarter angles: a texture this
// large serves every turn of the camera.
Xy renderBoxScreenSize(const ItemRenderContext& c) {
    const RenderBox* renderBox = c.renderBoxes ? c.renderBoxes->find(c.item.id) : nullptr;
    const Box box = renderBox ? comparisonBox(c.item.state.box, *renderBox) : c.item.state.box;
    return {box.xd + box.yd, (box.xd + box.yd) / 2 + box.zd};
}

std::unique_ptr<gfx::Node> buildFloor(const ItemRenderContext& c, const gfx::Node* previous) {
    const FloorConfig* floor = floorConfigOf(c.item);
    if (!floor) {
        return nullptr;
    }
    const Box& box = c.item.state.box;
    const Box& footprint = floorNaturalFootprint(c.item);
    const Xyz origin{box.x, box.y, box.z};
    const Xy q = c.frame.quarterAngle;
    auto container = std::make_unique<gfx::Node>("floor");
    gfx::Node* band = container->addChild(wallBandMask(c, footprint, origin));
    gfx::Node* clipped = container->add(std::make_unique<gfx::Node>("floorClippedToWalls"));
    clipped->setMask(band);
    if (floor->floorType != FloorType::none) {
        // The tiles are cut to the floor's top and get a one-pixel outline where they meet the void.
        gfx::Node* outlined = clipped->add(std::make_unique<gfx::Node>("floorTiles"));
        const Rgb outline = c.frame.uncolourised ? 0x000000
                                                 : effectColour(c.sheet.meta(), OptionPalette(c.sheet.meta()),
                                                                c.frame.dimmed, "outline");
        outlined->filters = {c.filters.outline(outline, c.general.gameEngineUpscale)};
        gfx::Node* mask = outlined->addChild(topMask(c, footprint, origin));
        gfx::Node* tiles = outlined->add(std::make_unique<gfx::Node>("tiles"));
        tiles->setMask(mask);
        const std::string texture = tileTexture(c, *floor);
        const int columns = static_cast<int>(std::ceil(footprint.xd / 16));
        const int rows = static_cast<int>(std::ceil(footprint.yd / 16));
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const Xyz centre{footprint.x - origin.x + 16.0 * i + 8, footprint.y - origin.y + 16.0 * j + 8, box.zd};
                SpriteOptions options = spriteOptions(c, texture, false);
                options.anchor = gfx::Vec2{0.5, 0.5};
                const Xy p = projectToScreen(centre, q);
                options.position = {p.x, p.y};
                tiles->addChild(c.sprites.create(options));
            }
        }
    }
    if (floor->floorType != FloorType::none && c.sheet.meta().value("showFloorOverDraw", false)) {
        addOverdraw(c, origin, *container);
    }
    addEdges(c, footprint, origin, *clipped);
    if (!c.colourClashLayer) {
        return bakedDrawing(c, std::move(container), previous, renderBoxScreenSize(c));
    }
    // The clash strips read what is drawn behind them, so they stay out of the bake: the clash layer draws them.
    const gfx::Node* previousBake =
        previous && !previous->children().empty() ? previous->children().front().get() : nullptr;
    auto withClash = std::make_unique<gfx::Node>("floor");
    withClash->add(bakedDrawing(c, std::move(container), previousBake, renderBoxScreenSize(c)));
    addFloorColourClash(c, footprint, origin, *withClash);
    return withClash;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    return buildFloor(c, nullptr);
}

std::unique_ptr<gfx::Node> rebuild(const ItemRenderContext& c, const gfx::Node& previous) {
    return buildFloor(c, &previous);
}

} // namespace

const AppearanceFamily floorAppearance{key, build, nullptr, rebuild};

} // namespace tw::render
