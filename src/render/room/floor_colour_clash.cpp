// Floor-edge attribute clash. The 8-bit machine gives each 8 x 8 cell of the screen two colours, so where a
// floor's edge strip crosses a cell, everything in that cell that is not black takes the edge's colour. The
// rectangles follow the edge as it climbs away from the viewer: each sits on the edge line at a block boundary
// and covers the 8 rows under it, from 8 pixels back into the previous block to the end of the next one; the
// extra one at the far end covers the last block's far half. The first one stops at the near corner, where the
// other edge's rectangles take over.
#include "render/room/floor_colour_clash.h"

#include "render/colour/machine_colours.h"
#include "render/draw_order/projection.h"
#include "render/room/structure_appearances.h"

#include <cmath>

namespace tw::render {

namespace {

constexpr double cellHeight = 8;
constexpr double blockRun = 16;

struct NearEdge {
    Direction side;
    Axis run;
};

// Whether another floor continues this one across the side over the run segment [from, to): its strip is then
// drawn over by that floor and shows nowhere.
bool borderedByFloor(const ItemRenderContext& c, const Box& footprint, const Xyz& d, Axis run, double from, double to) {
    for (const auto& owned : c.room.items) {
        const ItemInPlay& other = *owned;
        const FloorConfig* floor = floorConfigOf(other);
        if (&other == &c.item || !floor || floor->floorType == FloorType::none) {
            continue;
        }
        const Box& f = floorNaturalFootprint(other);
        const bool touches = run == Axis::x ? (d.y > 0 ? f.y == footprint.y + footprint.yd : f.y + f.yd == footprint.y)
                                            : (d.x > 0 ? f.x == footprint.x + footprint.xd : f.x + f.xd == footprint.x);
        const double start = run == Axis::x ? f.x : f.y;
        const double size = run == Axis::x ? f.xd : f.yd;
        if (touches && start <= from && to <= start + size) {
            return true;
        }
    }
    return false;
}

// `shown[j]`: whether block j, counted from the near end, has its strip showing.
std::unique_ptr<gfx::Node> edgeRectangles(const ItemRenderContext& c, const Xy& nearEnd, const Xy& farEnd,
                                          const std::vector<bool>& shown, const std::string& label) {
    const double toward = farEnd.x < nearEnd.x ? -1 : 1;
    const int blocks = static_cast<int>(shown.size());
    auto mesh = std::make_unique<gfx::Mesh>(c.filters.whitePixel(), label);
    for (int k = 0; k <= blocks; ++k) {
        if (!(k < blocks && shown[k]) && !(k > 0 && shown[k - 1])) {
            continue;
        }
        const double along = blockRun * k;
        const double x0 = nearEnd.x + toward * (k == 0 ? 0 : along - cellHeight);
        const double x1 = nearEnd.x + toward * (along + blockRun);
        const double y0 = nearEnd.y - along / 2;
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{std::min(x0, x1), y0, 0.5, 0.5},
                                                     {std::max(x0, x1), y0, 0.5, 0.5},
                                                     {std::max(x0, x1), y0 + cellHeight, 0.5, 0.5},
                                                     {std::min(x0, x1), y0 + cellHeight, 0.5, 0.5}});
        mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return mesh;
}

} // namespace

void addFloorColourClash(const ItemRenderContext& c, const Box& footprint, const Xyz& origin, gfx::Node& floor) {
    if (!c.colourClashLayer) {
        return;
    }
    const Xy q = c.frame.quarterAngle;
    const double top = c.item.state.box.zd;
    auto group = std::make_unique<gfx::Node>("floorColourClash");
    for (const NearEdge edge : {NearEdge{Direction::towards, Axis::x}, NearEdge{Direction::away, Axis::x},
                                NearEdge{Direction::right, Axis::y}, NearEdge{Direction::left, Axis::y}}) {
        const Xyz d = directionVector(edge.side);
        const int index = viewIndex4(d, q);
        if (index != 6 && index != 4) {
            continue;
        }
        const Xyz start{footprint.x - origin.x + (d.x > 0 ? footprint.xd : 0),
                        footprint.y - origin.y + (d.y > 0 ? footprint.yd : 0), top};
        const double length = edge.run == Axis::x ? footprint.xd : footprint.yd;
        const Xyz end = edge.run == Axis::x ? Xyz{start.x + length, start.y, top} : Xyz{start.x, start.y + length, top};
        Xy nearEnd = projectToScreen(start, q);
        Xy farEnd = projectToScreen(end, q);
        const bool nearAtLow = nearEnd.y >= farEnd.y;
        if (!nearAtLow) {
            std::swap(nearEnd, farEnd);
        }
        const double low = edge.run == Axis::x ? footprint.x : footprint.y;
        const int blocks = static_cast<int>(std::ceil(length / blockRun));
        std::vector<bool> shown(static_cast<std::size_t>(blocks));
        bool anyShown = false;
        for (int j = 0; j < blocks; ++j) {
            const double from = nearAtLow ? low + blockRun * j : low + length - blockRun * (j + 1);
            shown[j] = !borderedByFloor(c, footprint, d, edge.run, std::max(from, low),
                                        std::min(from + blockRun, low + length));
            anyShown = anyShown || shown[j];
        }
        if (!anyShown) {
            continue;
        }
        // The strip drawn along x is the towards-side art in every view, the one along y the right-side art.
        const Rgb colour =
            floorEdgeMachineColour(c.room.color, edge.run == Axis::x ? FloorEdge::towards : FloorEdge::right);
        auto rectangles = edgeRectangles(c, nearEnd, farEnd, shown, edge.run == Axis::x ? "xEdge" : "yEdge");
        rectangles->filters = {c.filters.colourClash(colour)};
        group->addChild(std::move(rectangles));
    }
    c.colourClashLayer->attach(floor.addChild(std::move(group)));
}

} // namespace tw::render
