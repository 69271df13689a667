// Walls: one tile sprite per block along the wall, only for the two far sides of the room, the tiles baked into
// one sprite.
#include "render/draw_order/camera_angle.h"
#include "render/draw_order/projection.h"
#include "render/items/baked_drawing.h"
#include "render/items/facing.h"
#include "render/room/structure_appearances.h"
#include "render/room/wall_windows.h"

#include <algorithm>
#include <cmath>

namespace tw::render {

bool axisReversed(Axis axis, const Xy& q) {
    return axis == Axis::x ? q.x + q.y < 0 : q.x - q.y < 0;
}

int viewIndex4(const Xyz& direction, const Xy& quarterAngle) {
    const ResolvedFacing f = resolvedFacingArtIndexXy4(direction, quarterAngle);
    return f.mirrored ? (10 - f.index) % 8 : f.index;
}

namespace {

constexpr double goldenRatioStep = 0.618033988749895;

std::string key(const ItemRenderContext& c) {
    return quarterKey(c);
}

// Whether another wall continues this one past its end nearest the viewer: sampled one block on, diagonally in
// the view, from that end's tile.
bool wallBeyondEnd(const ItemRenderContext& c, Axis run, int artIndex) {
    const Xy q = c.frame.quarterAngle;
    const Box& box = c.item.state.box;
    Xyz corner{box.x, box.y, box.z};
    if (run == Axis::x) {
        corner.x = axisReversed(run, q) ? box.x : box.x + box.xd - 16;
    } else {
        corner.y = axisReversed(run, q) ? box.y : box.y + box.yd - 16;
    }
    const Xy step = complexProduct(artIndex == 2 ? Xy{16, -16} : Xy{-16, 16}, {q.x, -q.y});
    const Box column{corner.x + step.x, corner.y + step.y, box.z, 1, 1, 9999};
    return anyCollision(c.room.spatialIndex, column, &c.item,
                        [](const ItemInPlay& other) { return other.type == ItemType::wall; });
}

// A moonbase wall ending at a doorway has its end tile cut back and a transition piece over it.
void addDoorTransition(const ItemRenderContext& c, const SpriteOptions& tile, int artIndex, gfx::Node& tileSprite,
                       gfx::Node& into) {
    const std::string d = ".d" + std::to_string(artIndex);
    SpriteOptions mask = tile;
    mask.textureId = "moonbase.wallDoorTransition" + d + ".mask";
    tileSprite.setInverseMask(into.addChild(c.sprites.create(mask)));
    SpriteOptions transition = tile;
    transition.textureId = std::string(c.frame.dimmed ? "moonbase.dark" : "moonbase") + ".wallDoorTransition" + d;
    into.addChild(c.sprites.create(transition));
}

// The tiles are baked into one sprite and the screens, which keep their animations, go on top of it.
std::unique_ptr<gfx::Node> bakeTiles(const ItemRenderContext& c, gfx::Node& drawn,
                                     const std::vector<const gfx::Node*>& screens) {
    auto container = std::make_unique<gfx::Node>("wall");
    auto tiles = std::make_unique<gfx::Node>("wallAppearance");
    std::vector<std::unique_ptr<gfx::Node>> onTop;
    std::vector<gfx::Node*> parts;
    for (const auto& child : drawn.children()) {
        parts.push_back(child.get());
    }
    for (gfx::Node* part : parts) {
        std::unique_ptr<gfx::Node> removed = drawn.removeChild(part);
        if (std::find(screens.begin(), screens.end(), part) != screens.end()) {
            onTop.push_back(std::move(removed));
        } else {
            tiles->addChild(std::move(removed));
        }
    }
    if (!tiles->children().empty()) {
        container->addChild(bakedDrawing(c, std::move(tiles)));
    }
    for (auto& screen : onTop) {
        container->addChild(std::move(screen));
    }
    return container;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const auto* config = configAs<WallConfig>(c.item);
    if (!config) {
        return nullptr;
    }
    const Xyz d = directionVector(config->direction);
    const Xy q = c.frame.quarterAngle;
    const int raw = viewIndex4(d, q);
    if (raw == 4 || raw == 6) {
        return nullptr;
    }
    const ResolvedFacing art = resolvedFacingArtIndexXy4(d, q);
    const Axis run = std::abs(d.x) > std::abs(d.y) ? Axis::y : Axis::x;
    const Box& box = c.item.state.box;
    Xyz offset;
    if (d.x + d.y < 0) {
        (run == Axis::x ? offset.y : offset.x) = run == Axis::x ? box.yd : box.xd;
    }
    if (axisReversed(run, q)) {
        (run == Axis::x ? offset.x : offset.y) += 16;
    }
    // The tile drawn last along the run, at the end where a doorway may break the wall.
    const std::size_t lastDrawn = axisReversed(run, q) ? 0 : config->tiles.size() - 1;
    const bool windowsClear = c.room.planet == "moonbase" && wallWindowsClear(c.room, c.item);
    // Everything in drawing order; the tiles are baked and the screens keep their animations.
    gfx::Node drawn;
    std::vector<const gfx::Node*> screens;
    for (std::size_t k = 0; k < config->tiles.size(); ++k) {
        const std::string name = drawnWallTileName(config->tiles[k], windowsClear);
        const std::string suffix = ".wall." + name + ".d" + std::to_string(art.index);
        std::string id = c.room.planet + suffix;
        if (c.frame.dimmed && c.sheet.hasTexture(c.room.planet + ".dark" + suffix)) {
            id = c.room.planet + ".dark" + suffix;
        }
        SpriteOptions options = spriteOptions(c, id);
        options.pivot = gfx::Vec2{art.index == 2 ? 16.0 : 0.0, 56};
        const double along = static_cast<double>(k);
        const Xy tile = projectBlockToScreen(run == Axis::x ? Xyz{along, 0, 0} : Xyz{0, along, 0}, q);
        options.position = {tile.x, tile.y};
        gfx::Node* tileSprite = drawn.addChild(c.sprites.create(options));
        if (k == lastDrawn && c.room.planet == "moonbase" && config->tiles[k] != WallTile::coil &&
            !wallBeyondEnd(c, run, art.index)) {
            addDoorTransition(c, options, art.index, *tileSprite, drawn);
        }
        // Moonbase windows show animated screens, each starting at its own phase.
        const std::string screen = "moonbase.wall.screen." + name + ".d2";
        if (c.room.planet == "moonbase" && c.sheet.hasAnimation(screen)) {
            SpriteOptions animation = spriteOptions(c, "", false);
            animation.animationId = screen;
            // Flipped views mirror the tile about its pivot, so the window lies on the other side of it.
            const bool awayArt = (art.index == 2) != options.flipX;
            animation.flipX = !awayArt;
            animation.anchor = gfx::Vec2{0.5, 0.5};
            animation.startFramePhase = std::fmod(c.item.hash + static_cast<double>(k) * goldenRatioStep, 1.0);
            animation.position = {tile.x + (awayArt ? -8 : 8), tile.y - 23};
            screens.push_back(drawn.addChild(c.sprites.create(animation)));
        }
    }
    auto container = bakeTiles(c, drawn, screens);
    const Xy at = projectToScreen(offset, q);
    container->position = {at.x, at.y};
    return container;
}

} // namespace

const AppearanceFamily wallAppearance{key, build};

const AppearanceFamily* roomAppearanceFamily(ItemType type) {
    switch (type) {
    case ItemType::floor:
        return &floorAppearance;
    case ItemType::wall:
        return &wallAppearance;
    case ItemType::doorFrame:
        return &doorFrameAppearance;
    case ItemType::doorLegs:
        return &doorLegsAppearance;
    default:
        return itemAppearanceFamily(type);
    }
}

} // namespace tw::render
