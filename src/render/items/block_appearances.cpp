// Blocks, deadly blocks, spikes and barriers: still scenery repeated over their `times` grid, each grid baked
// into one sprite (deadly blocks' animations frame by frame).
#include "render/items/appearance.h"
#include "render/items/baked_drawing.h"

namespace tw::render {

namespace {

// Turns an item's config and state into a texture or animation id, has the sprite factory repeat
// it over the times grid and passes the result on to be baked. key holds the quarter angle and the
// disabled and disappearing states, and the leaf renderer calls build again when that string
// changes. Both functions choose between live state and config in the same way, so the drawing
// agrees with its key.
std::string planetName(const ItemRenderContext& c) {
    return c.room.planet;
}

// Towers prefer a texture for the room's planet. Towers and books return early, so they take
// neither the dark nor the disappearing suffix.
std::string blockTexture(const ItemRenderContext& c, const BlockConfig& config) {
    const bool disappearing = c.item.state.disappearing.has_value();
    switch (config.style) {
    case BlockStyle::tower:
        return firstExisting(c.sheet, {"tower." + planetName(c), "tower"});
    case BlockStyle::book:
        return "book.d0";
    default:
        break;
    }
    std::string id = "block." + std::string(enumName(config.style));
    if (c.frame.dimmed && c.sheet.hasTexture(id + ".dark")) {
        id += ".dark";
    }
    // The suffixes stack in this order: a dimmed, disappearing block can become
    // "block.<style>.dark.disappearing".
    return disappearing ? id + ".disappearing" : id;
}

std::string key(const ItemRenderContext& c) {
    std::string k = quarterKey(c);
    if (const auto* config = configAs<DeadlyBlockConfig>(c.item)) {
        const auto* state = statePart<DeadlyBlockState>(c.item);
        // The live state wins, and the config's flag counts only while the item has no such state.
        k += (state ? state->disabled : config->disabled) ? ",disabled" : "";
    }
    k += c.item.state.disappearing ? ",disappearing" : "";
    return k;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const Times times = itemTimes(c.item);
    if (const auto* config = configAs<BlockConfig>(c.item)) {
        SpriteOptions options = spriteOptions(c, blockTexture(c, *config));
        options.times = times;
        return bakedDrawing(c, c.sprites.create(options));
    }
    if (const auto* config = configAs<DeadlyBlockConfig>(c.item)) {
        const auto* state = statePart<DeadlyBlockState>(c.item);
        const std::string style(enumName(config->style));
        SpriteOptions options = spriteOptions(c, style + ".disabled");
        if (!(state ? state->disabled : config->disabled)) {
            options.animationId = style;
            // Starting at a phase taken from the item's hash keeps items with different hashes
            // from animating in step.
            options.startFramePhase = c.item.hash;
        }
        options.times = times;
        return bakedDrawing(c, c.sprites.create(options));
    }
    if (const auto* config = configAs<BarrierConfig>(c.item)) {
        std::string id = config->axis == Axis::x ? "barrier.d0" : "barrier.d2";
        if (config->disappearing) {
            id += ".disappearing";
        }
        SpriteOptions options = spriteOptions(c, id);
        options.times = times;
        return bakedDrawing(c, c.sprites.create(options));
    }
    // Whatever matched none of the configs above is drawn as spikes, the one type left of the four
    // that the family table sends here.
    SpriteOptions options = spriteOptions(c, "spikes");
    options.times = times;
    return bakedDrawing(c, c.sprites.create(options));
}

} // namespace

const AppearanceFamily blockAppearance{key, build};

} // namespace tw::render
