// Appearances: per item type, a key of the inputs the drawing depends on and the function that draws it. The
// item renderer rebuilds the drawing only when the key changes.
#pragma once

#include "render/items/render_context.h"
#include "render/items/sprite_factory.h"

#include <memory>
#include <string>

namespace tw::render {

struct AppearanceFamily {
    /// Compared by value each frame; a change rebuilds the drawing.
    std::string (*key)(const ItemRenderContext&);
    std::unique_ptr<gfx::Node> (*build)(const ItemRenderContext&);
    /// Called every frame on the current drawing, for movement that needs no rebuild (bobbing, ...).
    void (*update)(const ItemRenderContext&, gfx::Node&) = nullptr;
    /// Used instead of `build` when there is a drawing to replace, still shown while this runs (a floor draws
    /// into the texture its previous drawing baked).
    std::unique_ptr<gfx::Node> (*rebuild)(const ItemRenderContext&, const gfx::Node& previous) = nullptr;
};

/// The family drawing an item type, or null for types without graphics (portals, timers, blockers, ...) and
/// for room structure, which the room renderer draws.
const AppearanceFamily* itemAppearanceFamily(ItemType type);

// The families, one file each.
extern const AppearanceFamily blockAppearance;
extern const AppearanceFamily simpleObjectAppearance;
extern const AppearanceFamily mechanismAppearance;
extern const AppearanceFamily monsterAppearance;
extern const AppearanceFamily creatureAppearance;
extern const AppearanceFamily pickupAppearance;
extern const AppearanceFamily playableAppearance;
extern const AppearanceFamily lightBeamAppearance;
extern const AppearanceFamily mirrorAppearance;
extern const AppearanceFamily floatingTextAppearance;

/// Helpers shared by the family files.
std::string quarterKey(const ItemRenderContext& context);
/// The variant suffix (".mirrorReflection", ".doughnutted", ".deactivated", ".sceneryPlayer" or "") that an id
/// takes for this item's state.
std::string variantSuffix(const ItemRenderContext& context, bool doughnutted, bool deactivated, bool scenery);
SpriteOptions spriteOptions(const ItemRenderContext& context, std::string textureId, bool mirrorInFlippedViews = true);
/// The `times` of repeated items (blocks, barriers, spikes, conveyors, lamps, teleporters, ...), else one.
Times itemTimes(const ItemInPlay& item);
/// Whether a teleporter (or portable one) sends what stands on it on.
bool teleporterActivated(const ItemInPlay& item);
/// The first of the ids that the sheet has (as a texture or animation), else the last.
std::string firstExisting(const SpriteSheet& sheet, std::initializer_list<std::string> ids);

} // namespace tw::render
