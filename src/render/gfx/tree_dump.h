// The debug listing of a drawing tree, one line per node, for error messages and debugging pages.
#pragma once

#include "render/gfx/scene.h"

#include <string>

namespace tw::gfx {

/// Each node as an icon, its kind and label, with indented notes: position when not at the origin, number
/// of children, hidden, alpha below 1 (two decimals), masked, used as a mask, and the texture label
/// ("texture: NO TEXTURE" when a sprite or mesh has none). Children are indented under their parent.
std::string describeTree(const Node& root);

} // namespace tw::gfx
