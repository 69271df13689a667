// The type-to-family table and the helpers the families share.
#include "render/items/appearance.h"

namespace tw::render {

// Chooses which static family draws an item type, and supplies the stateless helpers from which
// the families make keys, texture ids and sprite options. createItemLeafRenderer looks the family
// up when it makes a leaf renderer. From then on the family's own key and build functions call the
// helpers. A type that reaches the default gives null, and the caller then makes no leaf renderer.
const AppearanceFamily* itemAppearanceFamily(ItemType type) {
    switch (type) {
    case ItemType::block:
    case ItemType::deadlyBlock:
    case ItemType::spikes:
    case ItemType::barrier:
        return &blockAppearance;
    case ItemType::slidingBlock:
    case ItemType::portableBlock:
    case ItemType::pushableBlock:
    case ItemType::movingPlatform:
    case ItemType::moveableDeadly:
    case ItemType::hushPuppy:
    case ItemType::ball:
    case ItemType::sceneryCrown:
    case ItemType::slidingDeadly:
        return &simpleObjectAppearance;
    case ItemType::button:
    case ItemType::switchItem:
    case ItemType::lift:
    case ItemType::teleporter:
    case ItemType::portableTeleporter:
    case ItemType::lamp:
    case ItemType::conveyor:
    case ItemType::joystick:
    case ItemType::spring:
        return &mechanismAppearance;
    case ItemType::mirror:
        return &mirrorAppearance;
    case ItemType::lightBeam:
        return &lightBeamAppearance;
    case ItemType::monster:
        return &monsterAppearance;
    case ItemType::charles:
    case ItemType::sceneryPlayer:
    case ItemType::bubbles:
    case ItemType::firedDoughnut:
    case ItemType::particle:
        return &creatureAppearance;
    case ItemType::pickup:
        return &pickupAppearance;
    case ItemType::floatingText:
        return &floatingTextAppearance;
    case ItemType::tibbit:
    case ItemType::wendle:
    case ItemType::tibbitWendle:
        return &playableAppearance;
    default:
        return nullptr;
    }
}

// Tests x before y: (1, 0) gives q0, (0, 1) gives q1, (-1, 0) gives q2, and what is left, such as
// (0, -1), gives q3.
std::string quarterKey(const ItemRenderContext& context) {
    const Xy q = context.frame.quarterAngle;
    return q.x > 0 ? "q0" : q.y > 0 ? "q1" : q.x < 0 ? "q2" : "q3";
}

// The order of the tests is the priority, as an id takes one suffix at most: a deactivated item
// seen in a mirror gets ".mirrorReflection", not both.
std::string variantSuffix(const ItemRenderContext& context, bool doughnutted, bool deactivated, bool scenery) {
    if (context.isReflection) {
        return ".mirrorReflection";
    }
    if (doughnutted) {
        return ".doughnutted";
    }
    if (deactivated) {
        return ".deactivated";
    }
    if (scenery) {
        return ".sceneryPlayer";
    }
    return "";
}

SpriteOptions spriteOptions(const ItemRenderContext& context, std::string textureId, bool mirrorInFlippedViews) {
    SpriteOptions options;
    options.textureId = std::move(textureId);
    // Callers that work out the mirroring themselves, from a resolved facing, pass false and set
    // flipX afterwards, so the view's flip is not mixed in.
    options.flipX = mirrorInFlippedViews && context.frame.flipped;
    options.quarterAngle = context.frame.quarterAngle;
    options.paused = context.general.paused;
    return options;
}

// Tries the config types one by one. A repeated type missing from this chain would count as a
// single tile in its drawing, its near-corner offset and its bake offset alike.
Times itemTimes(const ItemInPlay& item) {
    if (const auto* c = configAs<BlockConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<DeadlyBlockConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<BarrierConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<SpikesConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<HushPuppyConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<ConveyorConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<LampConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<TeleporterConfig>(item)) {
        return c->times;
    }
    if (const auto* c = configAs<FloorConfig>(item)) {
        return c->times;
    }
    return {};
}

std::string firstExisting(const SpriteSheet& sheet, std::initializer_list<std::string> ids) {
    for (const std::string& id : ids) {
        if (sheet.hasTexture(id) || sheet.hasAnimation(id)) {
            return id;
        }
    }
    // Returned without a lookup, so the list must hold at least one id, and the caller should put
    // its general fallback last, as in {"tower.<planet>", "tower"}.
    return *(ids.end() - 1);
}

} // namespace tw::render
