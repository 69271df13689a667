// Floors: the planet's tile over every block of the natural footprint, and the edge strips of the two sides
// facing the viewer.
#include "render/draw_order/projection.h"
#include "render/room/structure_appearances.h"

#include <cmath>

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

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const auto* config = configAs<FloorInPlayConfig>(c.item);
    const FloorConfig* floor = floorConfigOf(c.item);
    if (!floor) {
        return nullptr;
    }
    const Box& box = c.item.state.box;
    const Box footprint = config ? config->naturalFootprint : box;
    const Xyz origin{box.x, box.y, box.z};
    const Xy q = c.frame.quarterAngle;
    auto container = std::make_unique<gfx::Node>("floor");
    if (floor->floorType != FloorType::none) {
        // The tiles get a one-pixel outline where they meet the void.
        gfx::Node* tiles = container->add(std::make_unique<gfx::Node>("tiles"));
        const Rgb outline = c.frame.uncolourised ? 0x000000
                                                 : effectColour(c.sheet.meta(), OptionPalette(c.sheet.meta()),
                                                                c.frame.dimmed, "outline");
        tiles->filters = {c.filters.outline(outline, c.general.gameEngineUpscale)};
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
    addEdges(c, footprint, origin, *container);
    return container;
}

} // namespace

const AppearanceFamily floorAppearance{key, build};

} // namespace tw::render
