// Wire boxes, sub-room outlines and scroll bounds as meshes of the white pixel, one mesh per colour.
#include "render/room/room_debug_overlay.h"

#include "render/draw_order/projection.h"
#include "render/room/room_scroll.h"
#include "render/text/text_container.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace tw::render {

namespace {

// Distinct, bright colours that read over every room colour; a type keeps its colour from run to run.
constexpr std::array<Rgb, 12> boxColours{0xff4040, 0x40ff40, 0x4080ff, 0xffff40, 0xff40ff, 0x40ffff,
                                         0xff9020, 0x90ff20, 0x20b0ff, 0xffffff, 0xc080ff, 0xff8080};
constexpr Rgb scrollFloorsColour = 0xff0000;
constexpr Rgb scrollItemsColour = 0x0000ff;
// Applies to filled faces alone; lines are drawn at full opacity, so an outline stays readable
// over its own fill.
constexpr double faceAlpha = 0.3;
constexpr double portalCircleRadius = 3;

/// Lines and filled polygons, one mesh per colour and kind, added to a node when done.
class Strokes {
public:
    // Geometry piles up per colour in the two maps, and nothing reaches the scene until addTo.
    explicit Strokes(std::shared_ptr<gfx::Texture> whitePixel) : whitePixel_(std::move(whitePixel)) {}

    // A mesh holds triangles, so a line becomes a thin quad: each end is pushed half the width to
    // both sides along the line's normal. From (0,0) to (10,0) at width 1 the normal is (0,0.5),
    // giving corners (0,0.5), (0,-0.5), (10,-0.5) and (10,0.5).
    void line(Rgb colour, const Xy& a, const Xy& b, double width = 1) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // A zero length would divide by zero below. It arises when a box has no extent along an
        // axis, and a dot marks the spot instead.
        if (length == 0) {
            square(colour, a, width);
            return;
        }
        const double nx = -dy / length * width / 2;
        const double ny = dx / length * width / 2;
        quad(lines_[colour],
             {Xy{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}});
    }

    void square(Rgb colour, const Xy& centre, double size) {
        const double h = size / 2;
        // Stored with the lines rather than the fills, so a dot is opaque.
        quad(lines_[colour], {Xy{centre.x - h, centre.y - h},
                              {centre.x + h, centre.y - h},
                              {centre.x + h, centre.y + h},
                              {centre.x - h, centre.y + h}});
    }

    void fill(Rgb colour, const std::array<Xy, 4>& corners) { quad(fills_[colour], corners); }

    // Twelve chords of 30 degrees each. The vertical radius is halved, so radius 3 gives an
    // ellipse 6 wide and 3 high, like a circle lying flat on the floor in this projection.
    void circle(Rgb colour, const Xy& centre, double radius) {
        constexpr int segments = 12;
        for (int i = 0; i < segments; ++i) {
            const double from = 2 * std::numbers::pi * i / segments;
            const double to = 2 * std::numbers::pi * (i + 1) / segments;
            line(colour, {centre.x + radius * std::cos(from), centre.y + radius * std::sin(from) / 2},
                 {centre.x + radius * std::cos(to), centre.y + radius * std::sin(to) / 2});
        }
    }

    void addTo(gfx::Node& node) {
        // Fills go in before lines, so every outline comes after every fill in child order,
        // whatever order they were recorded in.
        for (auto* meshes : {&fills_, &lines_}) {
            for (auto& [colour, mesh] : *meshes) {
                auto drawn = std::make_unique<gfx::Mesh>(whitePixel_, meshes == &fills_ ? "fill" : "lines");
                // The geometry is moved out while the map entries stay, so a Strokes object is
                // spent after one call.
                drawn->vertices = std::move(mesh.vertices);
                drawn->indices = std::move(mesh.indices);
                drawn->tint = colour;
                drawn->alpha = meshes == &fills_ ? faceAlpha : 1;
                node.addChild(std::move(drawn));
            }
        }
    }

private:
    struct Triangles {
        std::vector<gfx::MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    // Corners must go round the outline in order, because the quad is split along the diagonal
    // from corner 0 to corner 2. Indices are offset by the vertices already present: the second
    // quad in a mesh uses 4, 5, 6 and 4, 6, 7.
    static void quad(Triangles& into, const std::array<Xy, 4>& corners) {
        const auto first = static_cast<std::uint32_t>(into.vertices.size());
        for (const Xy& corner : corners) {
            // Every vertex samples the middle of the white pixel, which leaves the mesh's tint to
            // decide the colour.
            into.vertices.push_back({corner.x, corner.y, 0.5, 0.5});
        }
        for (const std::uint32_t i : {0U, 1U, 2U, 0U, 2U, 3U}) {
            into.indices.push_back(first + i);
        }
    }

    std::shared_ptr<gfx::Texture> whitePixel_;
    std::map<Rgb, Triangles> lines_;
    std::map<Rgb, Triangles> fills_;
};

void wireBox(Strokes& strokes, Rgb colour, const Xyz& p, const Xyz& s, const Xy& angle, double width) {
    // The bits of i choose the low or high side: 1 for x, 2 for y, 4 for z. Corner 5 is high x,
    // low y, high z.
    const auto corner = [&](int i) {
        return projectToScreen({p.x + ((i & 1) ? s.x : 0), p.y + ((i & 2) ? s.y : 0), p.z + ((i & 4) ? s.z : 0)},
                               angle);
    };
    // Corner i and the corners one bit away from it: the twelve edges once each.
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Drawing from the end whose bit is clear keeps half of the 24 corner and bit pairs.
            // Corner 0 starts three edges and corner 7 none.
            if ((i & bit) == 0) {
                strokes.line(colour, corner(i), corner(i | bit), width);
            }
        }
    }
}

// Corners run round the rectangle, as both quad and the sub-room outline need. The height comes
// from z alone; p.z and s.z are ignored.
std::array<Xy, 4> horizontalFace(const Xyz& p, const Xyz& s, double z, const Xy& angle) {
    return {projectToScreen({p.x, p.y, z}, angle), projectToScreen({p.x + s.x, p.y, z}, angle),
            projectToScreen({p.x + s.x, p.y + s.y, z}, angle), projectToScreen({p.x, p.y + s.y, z}, angle)};
}

// A name the palette lacks gives white.
Rgb paletteColour(const RenderGeneral& general, std::string_view name) {
    const OptionPalette& palette = general.spritesheets->cubewrightPalette();
    return palette.has(name) ? palette.colour(name) : 0xffffff;
}

std::string numberText(double value) {
    char text[32];
    // %g drops trailing zeros, so 2.0 prints as "2" and 1.5 as "1.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

Rgb boundingBoxColour(std::string_view itemType) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261U;
    for (const char c : itemType) {
        // The cast stops characters above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms. The multiplication wraps modulo 2^32 by design
        // of the hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    // Different types can land on the same one of the twelve colours.
    return boxColours[hash % boxColours.size()];
}

RoomDebugOverlay::RoomDebugOverlay(const RenderGeneral& general, const RoomState& room, gfx::Node& parent,
                                   std::shared_ptr<gfx::Texture> whitePixel, const BitmapFont* font)
    : general_(general), room_(room), whitePixel_(std::move(whitePixel)), font_(font),
      graphics_(parent.add(std::make_unique<gfx::Node>("RoomDebugOverlay"))) {}

void RoomDebugOverlay::tick(const RoomFrame& frame, const RenderBoxes& renderBoxes) {
    // Everything is rebuilt each tick, and clearing comes before the option checks so that
    // switching an option off also removes its drawing.
    while (!graphics_->children().empty()) {
        graphics_->removeChild(graphics_->children().back().get());
    }
    if (!general_.debug.boundingBoxTypes.empty()) {
        drawBoundingBoxes(frame, renderBoxes);
    }
    if (general_.debug.subRooms) {
        drawSubRooms(frame);
    }
    if (general_.debug.roomScrollBounds) {
        drawScrollBounds(frame, renderBoxes);
    }
}

void RoomDebugOverlay::drawBoundingBoxes(const RoomFrame& frame, const RenderBoxes& renderBoxes) {
    const auto& types = general_.debug.boundingBoxTypes;
    // Boxes and sub-rooms are projected at the camera angle, whereas the scroll bounds use the
    // quarter angle, so they need not line up when the two differ.
    const Xy angle = frame.cameraAngle;
    Strokes strokes(whitePixel_);
    for (const auto& owned : room_.items) {
        const ItemInPlay& item = *owned;
        const std::string_view type = itemTypeName(item.type);
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            continue;
        }
        const Rgb colour = boundingBoxColour(type);
        const Box& box = item.state.box;
        const Xyz p{box.x, box.y, box.z};
        const Xyz s{box.xd, box.yd, box.zd};
        // A floor is shaded on its top face, other items on their underside: a floor at z -4 with
        // zd 4 is filled at z 0.
        strokes.fill(colour, horizontalFace(p, s, item.type == ItemType::floor ? box.z + box.zd : box.z, angle));
        wireBox(strokes, colour, p, s, angle, 1);
        strokes.square(colour, projectToScreen(p, angle), 2);
        // The render box is outlined at half width to tell it from the item's box. A missing
        // offset counts as zero and a missing size falls back to the item's own.
        if (const RenderBox* rb = renderBoxes.find(item.id); rb && (rb->renderAabb || rb->renderAabbOffset)) {
            const Xyz offset = rb->renderAabbOffset.value_or(Xyz{});
            wireBox(strokes, colour, p + offset, rb->renderAabb.value_or(s), angle, 0.5);
        }
        if (const auto* portal = configAs<PortalConfig>(item)) {
            const Xy at = projectToScreen(p + portal->relativePoint, angle);
            strokes.circle(colour, at, portalCircleRadius);
            strokes.circle(colour, at, portalCircleRadius * 2);
        }
    }
    strokes.addTo(*graphics_);
}

void RoomDebugOverlay::drawSubRooms(const RoomFrame& frame) {
    if (!room_.meta || !room_.meta->subRooms) {
        return;
    }
    static constexpr std::array<std::string_view, 6> cycle{"metallicBlue", "midRed",    "pink",
                                                           "moss",         "swop_cyan", "pastelBlue"};
    const Xy angle = frame.cameraAngle;
    Strokes strokes(whitePixel_);
    std::vector<std::pair<Xy, std::pair<std::string, Rgb>>> labels;
    std::size_t index = 0;
    for (const auto& [id, subRoom] : *room_.meta->subRooms) {
        // The index advances before the position check, so a sub-room without a position still
        // uses up a colour. A seventh sub-room gets the first colour again.
        const Rgb colour = paletteColour(general_, cycle[index++ % cycle.size()]);
        if (!subRoom.physicalPosition) {
            continue;
        }
        const BlockRect& rect = *subRoom.physicalPosition;
        // Block coordinates become room units at 16 per block: from (1,0) to (3,2) gives a corner
        // at (16,0) and a size of 32 by 32.
        const Xyz p{rect.from.x * 16, rect.from.y * 16, 0};
        const Xyz s{(rect.to.x - rect.from.x) * 16, (rect.to.y - rect.from.y) * 16, 0};
        const std::array<Xy, 4> corners = horizontalFace(p, s, 0, angle);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            strokes.line(colour, corners[i], corners[(i + 1) % corners.size()]);
        }
        const Xy grid = subRoom.gridPosition.value_or(Xy{});
        const Xy middle = projectToScreen(p + Xyz{s.x / 2, s.y / 2, 0}, angle);
        labels.push_back({middle, {id + " (" + numberText(grid.x) + "," + numberText(grid.y) + ")", colour}});
    }
    strokes.addTo(*graphics_);
    // Without a font the outlines are still drawn, just unlabelled.
    if (!font_) {
        return;
    }
    // Labels wait until the outlines are in the node, which puts the text after the lines in child
    // order.
    for (const auto& [at, label] : labels) {
        graphics_->addChild(
            std::make_unique<TextContainer>(font_, TextContainerOptions{.outline = true,
                                                                        .label = "subRoom " + label.first,
                                                                        .x = at.x,
                                                                        .y = at.y,
                                                                        .colour = label.second,
                                                                        .text = label.first,
                                                                        .outlineScale = general_.gameEngineUpscale}));
    }
}

void RoomDebugOverlay::drawScrollBounds(const RoomFrame& frame, const RenderBoxes& renderBoxes) {
    const RoomScreenBounds bounds = roomScreenBounds(room_, renderBoxes, frame.quarterAngle);
    Strokes strokes(whitePixel_);
    const auto rectangle = [&](Rgb colour, double left, double top, double right, double bottom) {
        strokes.line(colour, {left, top}, {right, top});
        strokes.line(colour, {right, top}, {right, bottom});
        strokes.line(colour, {right, bottom}, {left, bottom});
        strokes.line(colour, {left, bottom}, {left, top});
    };
    const auto& f = bounds.floors;
    rectangle(scrollFloorsColour, f.edgeLeftX, f.topEdgeY, f.edgeRightX, f.bottomEdgeY);
    // Inset by one pixel at the left, right and bottom, where it shares the floors' edges, so both
    // rectangles stay visible. Floor edges at -100 and 100 put these sides at -99 and 99; the top
    // comes from all items.
    rectangle(scrollItemsColour, f.edgeLeftX + 1, bounds.allItems.topEdgeY, f.edgeRightX - 1, f.bottomEdgeY - 1);
    strokes.addTo(*graphics_);
}

} // namespace tw::render
