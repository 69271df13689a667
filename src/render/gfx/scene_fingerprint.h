// A number that changes whenever anything a drawing tree would draw changes, so that a picture that stands
// still need not be drawn again.
#pragma once

#include "render/gfx/scene.h"

#include <cstdint>

namespace tw::gfx {

/// Hashes every node's transform, visibility, alpha, tint, filters, mask and order, and what each sprite or mesh
/// shows (its texture object and rectangle, or its vertices), but not the nodes' own addresses: a tree built
/// anew alike hashes alike. Textures and filters count by identity: a texture whose pixels are redrawn in place,
/// or a filter changed in place, is not seen.
std::uint64_t sceneFingerprint(const Node& root);

} // namespace tw::gfx
