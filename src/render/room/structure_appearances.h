// The room's structure as appearance families: floors with their edges, walls, door frames and door legs.
#pragma once

#include "render/items/appearance.h"

namespace tw::render {

extern const AppearanceFamily floorAppearance;
extern const AppearanceFamily wallAppearance;
extern const AppearanceFamily doorFrameAppearance;
extern const AppearanceFamily doorLegsAppearance;

/// The structure family for a type, else the item family (null for types without graphics).
const AppearanceFamily* roomAppearanceFamily(ItemType type);

/// Whether an axis runs towards the viewer's left in this quarter view (x: q.x + q.y < 0; y: q.x - q.y < 0).
bool axisReversed(Axis axis, const Xy& quarterAngle);
/// The raw 4-way index (before mirroring) of a direction turned into the view.
int viewIndex4(const Xyz& direction, const Xy& quarterAngle);

} // namespace tw::render
