// Drawing the map's cells, characters and band.
#include "app/map/map_picture.h"

#include "app/map/map_background.h"
#include "app/map/map_colours.h"
#include "app/map/notable_items.h"
#include "campaign/sub_rooms.h"
#include "support/error_chain.h"
#include "world_state/room_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace tw::map {

namespace {

// Turns the campaign's reachable cells into a list of coloured polygons, sprites and texts,
// together with the outlines the pointer can hit. A drawing run picks the start room and part,
// gets the nodes in far-to-near order, and fixes one shift from world to picture pixels that
// everything afterwards uses. The planet's background goes into the shape list first, then each
// cell paints over it, so list order is what decides who covers whom. Hovering is settled before
// the cells are painted because their colours depend on it. Hit testing later reads the finished
// hotspot list and needs nothing else from the run.
constexpr double cell = 48;
constexpr double cellRise = 36;
constexpr double blockUnits = 16;
// The room shape's square: 55% of the cell, centred.
constexpr double inner = 10.8;
constexpr double outer = 37.2;
constexpr double centre = 24;

// Screen y grows downwards, so a larger x + y lands higher up, which is farther away. The cell
// corner (48, 48) goes to (0, -48), the top of the diamond, while (48, 0) goes to (-48, -24) on
// its left and (0, 48) to (48, -24) on its right. That is why the left side is at x = 48 and the
// away side at y = 48 in the code below.
Xy project(double x, double y, double z) {
    return {y - x, -(x + y) / 2 - z};
}

Xy operator+(Xy a, Xy b) {
    return {a.x + b.x, a.y + b.y};
}

/// Paints one cell, its coordinates in cell units (0 to 48 across, 0 to 36 up) placed at the cell's world origin.
class CellPainter {
public:
    // Keeps a reference to the shape list, so the list must outlive the painter. The grid position
    // is scaled to world units once here, with layers 36 apart rather than 48.
    CellPainter(const GridPosition& grid, Xy shift, std::vector<ui::PictureShape>& shapes)
        : origin_{grid.x * cell, grid.y * cell, grid.z * cellRise}, shift_(shift), shapes_(shapes) {}

    // Adds the shift after projecting, so the result is in picture pixels. For the grid cell (1,
    // 0, 0), the point (24, 24) is world (72, 24) and projects to (-48, -48) before the shift.
    Xy at(double x, double y, double z = 0) const {
        return project(origin_.x + x, origin_.y + y, origin_.z + z) + shift_;
    }

    void floorRect(double x0, double x1, double y0, double y1, ui::Rgb colour) const {
        shapes_.push_back(ui::PicturePolygon{{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}, colour});
    }

    /// The parts of the square [0, 48]² inside the region, cut along the breaks.
    template <class Inside> void region(const std::vector<double>& breaks, const Inside& inside, ui::Rgb colour) const {
        // Each rectangle between neighbouring breaks is judged by its midpoint alone and painted
        // whole or not at all. The breaks must therefore ascend and include each coordinate where
        // the answer of `inside` can change. With 0, 10.8, 37.2 and 48 the midpoints tested are
        // 5.4, 24 and 42.6.
        for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
            for (std::size_t j = 0; j + 1 < breaks.size(); ++j) {
                if (inside((breaks[i] + breaks[i + 1]) / 2, (breaks[j] + breaks[j + 1]) / 2)) {
                    floorRect(breaks[i], breaks[i + 1], breaks[j], breaks[j + 1], colour);
                }
            }
        }
    }

    /// A line one screen pixel thick (downwards, or rightwards for an upright one).
    void line(Xy a, Xy b, ui::Rgb colour) const {
        // Takes picture pixels, not cell units. The thickness goes sideways for an upright line,
        // because shifting such a line downwards would only slide it along itself and leave a
        // polygon without area.
        const bool upright = std::abs(a.x - b.x) < 0.5;
        const Xy thick = upright ? Xy{1, 0} : Xy{0, 1};
        shapes_.push_back(ui::PicturePolygon{{a, b, b + thick, a + thick}, colour});
    }

    // The middle and both radii are picture pixels, so the shape is not projected; a caller
    // wanting it to lie on the floor passes an rx twice the ry.
    void ellipse(Xy middle, double rx, double ry, ui::Rgb colour) const {
        ui::PicturePolygon polygon{{}, colour};
        constexpr int corners = 24;
        for (int i = 0; i < corners; ++i) {
            const double angle = 2 * std::numbers::pi * i / corners;
            polygon.points.push_back({middle.x + rx * std::cos(angle), middle.y + ry * std::sin(angle)});
        }
        shapes_.push_back(std::move(polygon));
    }

    /// A stroke `width` wide from a to b, on the floor.
    void stroke(Xy a, Xy b, double width, ui::Rgb colour) const {
        // The two ends must differ, since the sideways vector is divided by the length. From
        // (10.8, 24) to (37.2, 24) with width 6 the length is 26.4 and the vector (0, 3), giving a
        // band from y = 21 to y = 27.
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const Xy side{-(b.y - a.y) / length * width / 2, (b.x - a.x) / length * width / 2};
        shapes_.push_back(ui::PicturePolygon{{at(a.x + side.x, a.y + side.y), at(b.x + side.x, b.y + side.y),
                                              at(b.x - side.x, b.y - side.y), at(a.x - side.x, a.y - side.y)},
                                             colour});
    }

    std::vector<ui::PictureShape>& shapes() const { return shapes_; }

private:
    Xyz origin_;
    Xy shift_;
    std::vector<ui::PictureShape>& shapes_;
};

// Looks at all parts of the room, not just the one being drawn, so one part with a room above
// gives each cell of that room a box.
bool hasRoomAbove(const RoomDefinition& room) {
    if (!room.meta || !room.meta->subRooms) {
        return false;
    }
    return std::any_of(room.meta->subRooms->begin(), room.meta->subRooms->end(),
                       [](const auto& part) { return part.second.above.has_value(); });
}

/// The room shape: the square, and a corridor to the edge on every side that is not a wall.
bool inRoomShape(double x, double y, const Boundaries& sides) {
    // Low x is the right side and high x the left; low y is towards and high y away. A doorway
    // opens a corridor just as an open side does. The four corner squares are outside whatever the
    // sides are. Nothing limits x and y to 0 to 48, so a corridor continues beyond the cell, which
    // the outline of a floorless cell relies on.
    const bool acrossX = x >= inner && x <= outer;
    const bool acrossY = y >= inner && y <= outer;
    if (acrossX && acrossY) {
        return true;
    }
    if (acrossY && x < inner) {
        return sides.right != Boundary::wall;
    }
    if (acrossY && x > outer) {
        return sides.left != Boundary::wall;
    }
    if (acrossX && y < inner) {
        return sides.towards != Boundary::wall;
    }
    if (acrossX && y > outer) {
        return sides.away != Boundary::wall;
    }
    return false;
}

// The two ends are not interchangeable: a doorway has its longer dash at `from`. The calls in
// drawCell all run from the low coordinate to the high one, which keeps the gap on the same end of
// each axis.
void drawEdge(const CellPainter& painter, Xy from, Xy to, Boundary side, ui::Rgb colour) {
    if (side == Boundary::open) {
        return;
    }
    // Here t is a distance along the edge in cell units, from 0 at `from` to 48 at `to`.
    const auto point = [&](double t) {
        return painter.at(from.x + (to.x - from.x) * t / cell, from.y + (to.y - from.y) * t / cell);
    };
    if (side == Boundary::wall) {
        painter.line(point(0), point(cell), colour);
        return;
    }
    // A doorway: a dash, the gap of the doorway, then solid to the end.
    constexpr double dash = 10.6;
    // The second piece starts at 10.6 + 32.5 = 43.1 and so is 4.9 units long.
    constexpr double gap = 32.5;
    painter.line(point(0), point(dash), colour);
    painter.line(point(dash + gap), point(cell), colour);
}

// Raises panels only on the two far sides, away and left, so the box stays open to the viewer and
// the floor remains visible. An open side still gets a full panel; only a doorway splits it,
// leaving 10.8 to 37.2 free. The four uprights are drawn after the panels so that these do not
// cover them.
void drawBox(const CellPainter& painter, const Boundaries& sides, const HintColours& hint, ui::Rgb edge) {
    const auto spans = [](Boundary side) {
        return side == Boundary::doorway ? std::vector<std::pair<double, double>>{{0, inner}, {outer, cell}}
                                         : std::vector<std::pair<double, double>>{{0, cell}};
    };
    for (const auto& [x0, x1] : spans(sides.away)) {
        painter.shapes().push_back(ui::PicturePolygon{{painter.at(x0, cell), painter.at(x1, cell),
                                                       painter.at(x1, cell, cellRise), painter.at(x0, cell, cellRise)},
                                                      hint.darker});
    }
    for (const auto& [y0, y1] : spans(sides.left)) {
        painter.shapes().push_back(ui::PicturePolygon{{painter.at(cell, y0), painter.at(cell, y1),
                                                       painter.at(cell, y1, cellRise), painter.at(cell, y0, cellRise)},
                                                      hint.hint});
    }
    for (const Xy corner : {Xy{cell, 0}, Xy{cell, cell}, Xy{0, cell}, Xy{0, 0}}) {
        painter.line(painter.at(corner.x, corner.y), painter.at(corner.x, corner.y, cellRise), edge);
    }
}

void drawDecoration(const CellPainter& painter, RoomDecoration decoration, ui::Rgb colour) {
    switch (decoration) {
    case RoomDecoration::crossover:
        painter.floorRect(inner, outer, 4.8, inner, colour);
        painter.floorRect(inner, outer, outer, 43.2, colour);
        break;
    case RoomDecoration::arrowLeft:
        // All three strokes end at (37.2, 24), the middle of the room square's left edge: one is
        // the shaft and the other two form the head.
        for (const Xy from : {Xy{inner, centre}, Xy{centre, inner}, Xy{centre, outer}}) {
            painter.stroke(from, {outer, centre}, 6, colour);
        }
        break;
    case RoomDecoration::divideAlongY:
        painter.floorRect(21, 27, 0, cell, colour);
        break;
    }
}

void drawCellFloor(const CellPainter& painter, const RoomDefinition& room, const Boundaries& sides, ui::Rgb hintColour,
                   ui::Rgb floor) {
    const auto floors = itemsOfTypes(room, {ItemType::floor});
    // True for a room with no floor items too, because all_of holds for an empty list. The floors
    // examined are those of the whole room, even when the cell is just one part.
    const bool noFloor = std::all_of(floors.begin(), floors.end(), [](const ItemDefinition* item) {
        return configOf<FloorConfig>(*item).floorType == FloorType::none;
    });
    const auto shape = [&](double x, double y) { return inRoomShape(x, y, sides); };
    if (noFloor) {
        // The hint square with the room shape cut out, and the shape's outline: the shape less a copy shrunk to
        // 70% about the centre.
        const auto shrunk = [&](double x, double y) {
            // Rather than shrinking the shape, this pushes the point away from the centre by 1 /
            // 0.7 and asks the full shape. The shape's edge at 10.8 thus appears at 24 - 13.2 *
            // 0.7 = 14.76, and the one at 37.2 at 33.24, which is why both are among the breaks.
            // Corridors have no outer end in inRoomShape, so the outline runs along their sides
            // but does not close them at the cell's edge.
            return inRoomShape(centre + (x - centre) / 0.7, centre + (y - centre) / 0.7, sides);
        };
        const std::vector<double> breaks{0, 7.2, inner, 14.76, 33.24, outer, 40.8, cell};
        painter.region(
            breaks, [&](double x, double y) { return !shape(x, y); }, hintColour);
        painter.region(
            breaks, [&](double x, double y) { return shape(x, y) && !shrunk(x, y); }, floor);
        return;
    }
    painter.floorRect(0, cell, 0, cell, hintColour);
    painter.region({0, inner, outer, cell}, shape, floor);
    const bool deadly = std::any_of(floors.begin(), floors.end(), [](const ItemDefinition* item) {
        return configOf<FloorConfig>(*item).floorType == FloorType::deadly;
    });
    if (deadly) {
        // One deadly floor is enough to mark the whole cell. The dashes are one unit long at y =
        // 0, 13.4, 26.8 and 40.2 in each of four columns. They have the same colour as the
        // surrounding square, so they show up only where they cross the room shape.
        for (const double x : {6.0, 18.0, 30.0, 42.0}) {
            for (double y = 0; y < cell; y += 1 + 12.4) {
                painter.line(painter.at(x, y), painter.at(x, y + 1), hintColour);
            }
        }
    }
}

/// A character on the map: where it is, which way it faces, whether it is controlled.
struct CharacterOnMap {
    // The room pointer is borrowed from the game state, which must stay alive while the characters
    // are being drawn. The facing is an index into eightDirections and becomes the number at the
    // end of the sprite name.
    CharacterName name;
    const RoomState* room;
    Box box;
    int facing;
};

std::vector<CharacterOnMap> charactersOf(const GameState* gameState) {
    std::vector<CharacterOnMap> found;
    if (!gameState) {
        return found;
    }
    for (const CharacterName name : allCharacterNames) {
        const auto& room = gameState->roomOf(name);
        ItemInPlay* item = playableItem(*gameState, name);
        // A character lacking either a room or an item in play is left out, so the rest of the
        // drawing can use the room pointer without checking it.
        if (!room || !item) {
            continue;
        }
        // Used when the item has no facing of its own, so that a direction can still be looked up.
        Xyz facing{0, -1, 0};
        if (const Xyz* own = facingOf(*item)) {
            facing = *own;
        }
        const Direction way = vectorToEightDirection(facing);
        const auto index = std::find(eightDirections.begin(), eightDirections.end(), way) - eightDirections.begin();
        found.push_back({name, room.get(), item->state.box, static_cast<int>(index)});
    }
    return found;
}

Xyz boxCentreBlocks(const Box& box) {
    // Horizontal units are 16 to a block and vertical ones 12. A box at x = 32 that is 16 wide has
    // its centre at (32 + 8) / 16 = 2.5 blocks. The z is that of the box's base, not of its
    // middle.
    return {(box.x + box.xd / 2) / blockUnits, (box.y + box.yd / 2) / blockUnits, box.z / 12};
}

std::string characterLook(CharacterName name, int facing, bool current) {
    return std::string(name == CharacterName::tibbit ? "tibbit" : "wendle") + (current ? ".walking.d" : ".standing.d") +
           std::to_string(facing);
}

/// Where the nine slots sit in a cell.
/// Where the nine slots sit in a cell: the points (0, 0) to (1, 1) spread over the room shape, 12 to 36.
Xy slotInCell(int slot) {
    // Column is slot % 3 and row is slot / 3, so slot 5 is column 2, row 1, at (36, 24). Higher
    // columns and rows are farther from the viewer.
    return {12 + 12.0 * (slot % 3), 12 + 12.0 * (slot / 3)};
}

/// Either winding; a point on an edge is inside.
bool insideConvex(const std::vector<Xy>& outline, const Xy& point) {
    int sign = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Xy a = outline[i];
        const Xy b = outline[(i + 1) % outline.size()];
        const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        // A zero cross product means the point is on the line through this edge, which decides
        // nothing, so the other edges settle it. The first non-zero side sets the expected sign
        // and a later opposite one puts the point outside. Comparing with the first instead of a
        // fixed sign is what allows either winding. An empty outline contains no point.
        if (cross != 0) {
            const int side = cross > 0 ? 1 : -1;
            if (sign != 0 && side != sign) {
                return false;
            }
            sign = side;
        }
    }
    return !outline.empty();
}

// State for a single drawing run. It keeps a reference to the inputs, and draw() moves the picture
// out at the end, so each run needs a fresh object.
class MapDrawing {
public:
    MapDrawing(const MapInputs& inputs, std::optional<Xy> pointer) : in_(inputs), pointer_(pointer) {}

    MapPicture draw(double availableWidth) {
        const Campaign& campaign = *in_.campaign;
        const auto [startRoom, startSubRoom] = mapStart(campaign, in_.gameState);
        startRoom_ = startRoom;
        const std::vector<MapNode> nodes = nodesInDrawingOrder(buildMapNodes(campaign, startRoom, startSubRoom));
        const MapBounds bounds = mapBounds(nodes);
        const double drawingWidth = bounds.right - bounds.left + 16;
        picture_.size = {std::max(drawingWidth, availableWidth), bounds.bottom - bounds.top + 256};
        // Leaves 8 pixels at either side and shares out any spare width equally. With bounds from
        // -96 to 96 and 400 available, the drawing is 208 wide and the shift is 96 + 8 + 96 = 200,
        // so the cells cover 104 to 296. When less than 208 is available the spare part is 0 and
        // the picture is wider than asked for.
        shift_ = {-bounds.left + 8 + std::max(0.0, availableWidth - drawingWidth) / 2, -bounds.top + 128};
        characters_ = charactersOf(in_.gameState);

        const RoomDefinition& current = campaign.requireRoom(startRoom);
        // Cell origins in picture pixels by node key, gathered before anything is painted because
        // the background looks cells up by key to place its own shapes.
        std::map<std::string, Xy> origins;
        for (const MapNode& node : nodes) {
            origins[node.key()] = CellPainter(node.gridPosition, shift_, picture_.shapes).at(0, 0);
        }
        // This assigns the whole list rather than appending, so it has to come before any cell is
        // drawn; cells painted earlier would be lost.
        picture_.shapes =
            mapBackground({current.planet, in_.originalCampaign, picture_.size, in_.theme, in_.upscale,
                           [&origins](const std::string& key) -> std::optional<Xy> {
                               const auto found = origins.find(key);
                               return found == origins.end() ? std::nullopt : std::optional<Xy>(found->second);
                           }});
        // Must run before the cells are drawn, for two reasons: drawCell reads the hovered key to
        // choose colours, and this call overwrites the hotspot list to which the character sprites
        // then append.
        hoverCell(nodes);
        for (const MapNode& node : nodes) {
            try {
                drawCell(node, *campaign.findRoom(node.roomId));
            } catch (const std::exception&) {
                throwWithCause("error drawing the map cell of " + node.key());
            }
        }
        for (const MapNode& node : nodes) {
            // Both ids have to match, since a room with parts has several nodes and the view
            // should start at the part the character is in.
            if (node.roomId == startRoom && node.subRoomId == startSubRoom) {
                picture_.currentCellCentre = CellPainter(node.gridPosition, shift_, picture_.shapes).at(centre, centre);
            }
        }
        return std::move(picture_);
    }

private:
    /// With cheats on, the cell whose floor lies under the pointer (the one drawn last when several do).
    void hoverCell(const std::vector<MapNode>& nodes) {
        if (!in_.cheatsOn) {
            return;
        }
        for (const MapNode& node : nodes) {
            // The painter needs somewhere to put shapes, but only its coordinate conversion is
            // used here, so this list stays empty.
            std::vector<ui::PictureShape> scratch;
            const CellPainter painter(node.gridPosition, shift_, scratch);
            MapHotspot spot{MapHotspot::Kind::room,
                            node.roomId,
                            {painter.at(0, 0), painter.at(cell, 0), painter.at(cell, cell), painter.at(0, cell)}};
            // There is no early exit: a later node replaces an earlier hit, and as nodes come in
            // drawing order the one on top wins. The outline is the full floor square at the
            // cell's base, without the height of a box.
            if (pointer_ && insideConvex(spot.outline, *pointer_)) {
                hovered_ = node.key();
                picture_.hoveredRoomId = node.roomId;
            }
            roomSpots_.push_back(std::move(spot));
        }
        // Cells under characters: a character's sprite takes the click first.
        picture_.hotspots = roomSpots_;
    }

    CellRole roleOf(const MapNode& node) const {
        // Compares room ids only, so all parts of the current room share the current role, and
        // being current takes precedence over being selected.
        if (node.roomId == startRoom_) {
            return CellRole::current;
        }
        return in_.selectedRoomId == node.roomId ? CellRole::selected : CellRole::other;
    }

    // The order of the steps is the stacking order within a cell: floor, decoration, box, edges,
    // explored marker, then characters or items, and the label on top. Moving a step changes what
    // it hides.
    void drawCell(const MapNode& node, const RoomDefinition& room) {
        const CellPainter painter(node.gridPosition, shift_, picture_.shapes);
        HintColours hint = hintColours(room.color.hue, in_.theme);
        const bool hovered = hovered_ == node.key();
        if (hovered) {
            // Only the main hint colour changes on hover. The darker one keeps its value, so the
            // away panel of a box looks the same while the left panel and the floor surround
            // react.
            hint.hint = hoveredHint(in_.theme);
        }
        const CellRole role = roleOf(node);
        // The current room keeps its own floor colour even under the pointer, so it can still be
        // told apart.
        const ui::Rgb floor =
            hovered && role != CellRole::current ? hoveredFloor(in_.theme) : floorColour(role, in_.theme);
        const ui::Rgb edge = edgeColour(in_.theme);

        drawCellFloor(painter, room, node.boundaries, hint.hint, floor);
        if (room.meta && room.meta->roomDecoration) {
            drawDecoration(painter, *room.meta->roomDecoration, hint.hint);
        }
        if (hasRoomAbove(room)) {
            drawBox(painter, node.boundaries, hint, edge);
        }
        drawEdge(painter, {0, 0}, {0, cell}, node.boundaries.right, edge);
        drawEdge(painter, {cell, 0}, {cell, cell}, node.boundaries.left, edge);
        drawEdge(painter, {0, 0}, {cell, 0}, node.boundaries.towards, edge);
        drawEdge(painter, {0, cell}, {cell, cell}, node.boundaries.away, edge);
        if (in_.roomsExplored.contains(node.roomId)) {
            const Xy middle = painter.at(centre, centre);
            // The smaller ellipse is laid over the white one, leaving a white ring around a spot
            // in the hint colour. Both are twice as wide as high, matching the floor's projection.
            painter.ellipse(middle, 11.952, 5.976, ui::uiColour("white"));
            painter.ellipse(middle, 7.2, 3.6, hint.hint);
        }
        // Items appear only in cells without characters, as both would be placed on the same nine
        // slots or the centre.
        if (!drawCharacters(painter, node, room)) {
            drawNotableItems(painter, node, room);
        }
        if (room.meta && room.meta->label) {
            drawLabel(painter, *room.meta->label);
        }
    }

    void sprite(const CellPainter& painter, Xy cellPoint, double up, const std::string& id, bool animated,
                double scale) {
        picture_.shapes.push_back(
            ui::PictureSprite{ui::SpriteSpec{id, animated}, painter.at(cellPoint.x, cellPoint.y, up), scale});
    }

    void characterSprite(const CellPainter& painter, Xy cellPoint, double up, CharacterName name, int facing,
                         double scale) {
        // The controlled character gets the walking sprite and is animated; the others stand
        // still.
        const bool current = in_.gameState && in_.gameState->currentCharacterName == name;
        sprite(painter, cellPoint, up, characterLook(name, facing, current), current, scale);
        // The sprite's box, roughly: a character is about 16 x 24 pixels.
        const Xy foot = painter.at(cellPoint.x, cellPoint.y, up);
        // The box is measured from the feet: 8 pixels to each side and 24 up, times the scale. At
        // scale 2.5 this gives an area 40 wide and 60 high.
        const double w = 8 * scale;
        const double h = 24 * scale;
        picture_.hotspots.push_back(
            {MapHotspot::Kind::character,
             std::string(name == CharacterName::tibbit ? "tibbit" : "wendle"),
             {{foot.x - w, foot.y - h}, {foot.x + w, foot.y - h}, {foot.x + w, foot.y}, {foot.x - w, foot.y}}});
    }

    /// True when a character stands in the cell.
    bool drawCharacters(const CellPainter& painter, const MapNode& node, const RoomDefinition& room) {
        std::vector<const CharacterOnMap*> here;
        for (const CharacterOnMap& character : characters_) {
            if (character.room->id != node.roomId) {
                continue;
            }
            const Xyz fine{character.box.x, character.box.y, character.box.z};
            // A room without parts accepts each character in it straight away; otherwise the
            // character's position decides the part, so it shows in the cell of that part only.
            if (node.subRoomId == "*" || subRoomOf(fine, PositionPrecision::fine, room) == node.subRoomId) {
                here.push_back(&character);
            }
        }
        if (here.empty()) {
            return false;
        }
        if (here.size() == 1 && here.front()->name == CharacterName::tibbitWendle) {
            // The joined pair is drawn as two sprites at the same floor point, the second 20 units
            // higher and later in the list so that it sits on top.
            sprite(painter, {centre, centre}, 16, characterLook(CharacterName::wendle, here.front()->facing, true),
                   true, 1.5);
            // Joined, they are one character: nothing to swop to by clicking.
            sprite(painter, {centre, centre}, 36, characterLook(CharacterName::tibbit, here.front()->facing, true),
                   true, 1.5);
            return true;
        }
        if (here.size() == 1) {
            characterSprite(painter, {centre, centre}, 8, here.front()->name, here.front()->facing, 2.5);
            return true;
        }
        std::vector<Xy> positions;
        std::vector<std::string> ids;
        for (const CharacterOnMap* character : here) {
            const Xyz blocks = boxCentreBlocks(character->box);
            // Positions are measured relative to this node's area, as for items, so slotsFor can
            // spread the characters while keeping them near where they really stand.
            positions.push_back(normalisedPosition(room, node, {blocks.x, blocks.y}));
            ids.push_back(character->name == CharacterName::tibbit ? "tibbit" : "wendle");
        }
        const std::vector<int> slots = slotsFor(positions, ids);
        for (std::size_t i = 0; i < here.size(); ++i) {
            characterSprite(painter, slotInCell(slots[i]), 3, here[i]->name, here[i]->facing, 1.5);
        }
        return true;
    }

    void drawNotableItems(const CellPainter& painter, const MapNode& node, const RoomDefinition& room) {
        // Without a game state nothing counts as collected, so the map shows all items as still
        // there.
        const auto collected = [this](const std::string& roomId, const std::string& itemId) {
            if (!in_.gameState) {
                return false;
            }
            const auto found = in_.gameState->pickupsCollected.find(roomId);
            return found != in_.gameState->pickupsCollected.end() && found->second.contains(itemId);
        };
        std::vector<NotableItem> items = notableItems(room, node, collected);
        // Column plus row grows with distance, so slot 8 (sum 4) is painted before slot 0 (sum 0)
        // and nearer items overlap farther ones. The sort is stable, so items with equal sums keep
        // the order they came in.
        std::stable_sort(items.begin(), items.end(), [](const NotableItem& a, const NotableItem& b) {
            return a.slot % 3 + a.slot / 3 > b.slot % 3 + b.slot / 3;
        });
        for (const NotableItem& item : items) {
            const Xy at = slotInCell(item.slot);
            const bool small = item.texture == "teleporter" || item.texture == "hushPuppy";
            sprite(painter, at, 3, item.texture, item.texture == "fish", small ? 1.25 : 1.5);
            // A lift takes two sprites at the same point, and the second must follow the first to
            // lie over it.
            if (item.texture == "lift.static") {
                sprite(painter, at, 3, "lift.2", false, 1.5);
            }
        }
    }

    void drawLabel(const CellPainter& painter, const RoomLabel& label) {
        // This is 36 units from the centre, which puts the label outside the cell: for `away` the
        // point is (24, 60), 12 units past the edge at 48. A direction not handled below leaves
        // the label at the centre, aligned left.
        constexpr double offset = 0.75 * cell;
        Xy at{centre, centre};
        bool right = false;
        switch (label.direction) {
        case Direction::away:
            at.y += offset;
            break;
        case Direction::towards:
            at.y -= offset;
            right = true;
            break;
        case Direction::left:
            at.x += offset;
            break;
        case Direction::right:
            at.x -= offset;
            right = true;
            break;
        default:
            break;
        }
        const Xy point = painter.at(at.x, at.y);
        ui::PictureText text{{{label.text, std::nullopt, std::nullopt}}, {point.x, point.y - 8}};
        text.style = ui::LineStyle::doubleHeight;
        text.alignRight = right;
        text.colour = ui::uiColour("white");
        picture_.shapes.push_back(std::move(text));
    }

    const MapInputs& in_;
    std::optional<Xy> pointer_;
    MapPicture picture_;
    Xy shift_;
    std::string startRoom_;
    std::vector<CharacterOnMap> characters_;
    std::vector<MapHotspot> roomSpots_;
    std::optional<std::string> hovered_;
};

} // namespace

std::pair<std::string, std::string> mapStart(const Campaign& campaign, const GameState* gameState) {
    if (gameState) {
        if (const RoomState* room = currentRoom(*gameState)) {
            const ItemInPlay* character = currentPlayable(*gameState);
            // Stays "*" when there is no controlled character or no room definition to work out a
            // part from.
            std::string part = "*";
            if (character && room->roomJson) {
                const Box& box = character->state.box;
                part = subRoomOf({box.x, box.y, box.z}, PositionPrecision::fine, *room->roomJson);
            }
            return {room->id, part};
        }
    }
    // Reached without a game state, and also when the state has no current room. The first
    // matching player item in campaign order decides.
    for (const RoomDefinition& room : campaign.rooms) {
        for (const ItemDefinition* player : itemsOfTypes(room, {ItemType::player})) {
            if (configOf<PlayerConfig>(*player).which == PlayerCharacter::tibbit) {
                return {room.id, "*"};
            }
        }
    }
    throw std::runtime_error("the campaign has no starting room for tibbit");
}

MapPicture drawMap(const MapInputs& inputs, double availableWidth, std::optional<Xy> pointer) {
    return MapDrawing(inputs, pointer).draw(availableWidth);
}

const MapHotspot* hotspotAt(const MapPicture& picture, const Xy& point) {
    const MapHotspot* found = nullptr;
    // Characters get a complete pass before rooms, so a room never wins over a character whatever
    // the list order. Within a pass the last match is kept, since later hotspots lie on top. The
    // result points into the picture's own list and is valid only while that list is unchanged.
    for (const MapHotspot::Kind kind : {MapHotspot::Kind::character, MapHotspot::Kind::room}) {
        for (const MapHotspot& spot : picture.hotspots) {
            if (spot.kind == kind && insideConvex(spot.outline, point)) {
                found = &spot;
            }
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

} // namespace tw::map
