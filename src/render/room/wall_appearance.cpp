// Walls: one tile sprite per block along the wall, only for the two far sides of the room.
#include "render/draw_order/projection.h"
#include "render/items/facing.h"
#include "render/room/structure_appearances.h"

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
    auto container = std::make_unique<gfx::Node>("wallAppearance");
    const Xy at = projectToScreen(offset, q);
    container->position = {at.x, at.y};
    for (std::size_t k = 0; k < config->tiles.size(); ++k) {
        const std::string name(enumName(config->tiles[k]));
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
        container->addChild(c.sprites.create(options));
        // Moonbase windows show animated screens, each starting at its own phase.
        const std::string screen = "moonbase.wall.screen." + name + ".d2";
        if (c.room.planet == "moonbase" && c.sheet.hasAnimation(screen)) {
            SpriteOptions animation = spriteOptions(c, "", false);
            animation.animationId = screen;
            const bool awayArt = art.index == 2;
            animation.flipX = !awayArt;
            animation.anchor = gfx::Vec2{0.5, 0.5};
            animation.startFramePhase = std::fmod(c.item.hash + static_cast<double>(k) * goldenRatioStep, 1.0);
            animation.position = {tile.x + (awayArt ? -8 : 8), tile.y - 23};
            container->addChild(c.sprites.create(animation));
        }
    }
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
