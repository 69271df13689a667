// Drawings of many sprites (repeated items, floors, walls, door legs, shadow casters) baked into one texture
// each, so that a room draws them as single sprites.
#pragma once

#include "render/gfx/bake.h"
#include "render/items/render_context.h"

#include <memory>

namespace tw::render {

/// A container drawn once into a texture at the game's upscale, as one sprite, or frame by frame into one
/// animated sprite when it holds animations. Single sprites, and every drawing when there is no renderer
/// (headless tools), come back as given. `previous` is a bake whose texture may be drawn into again, and the
/// minimum size (in game pixels) is what a new texture is made at least as large as.
std::unique_ptr<gfx::Node> bakedDrawing(const ItemRenderContext& context, std::unique_ptr<gfx::Node> drawing,
                                        const gfx::Node* previous = nullptr, Xy minimumSize = {});

} // namespace tw::render
