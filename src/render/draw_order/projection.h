// World-to-screen projection of game-unit points under a camera angle, in game pixels (screen y grows down).
#pragma once

#include "campaign/geometry.h"

namespace tw::render {

/// The default and starting camera angle.
inline constexpr Xy defaultCameraAngle{1, 0};

/// The screen point of a world point: the x-y plane is turned by the angle (a complex number) first.
Xy projectToScreen(const Xyz& point, const Xy& angle = defaultCameraAngle);
double projectToScreenX(const Xyz& point, const Xy& angle = defaultCameraAngle);
double projectToScreenY(const Xyz& point, const Xy& angle = defaultCameraAngle);
/// As projectToScreen, writing into a caller-owned result so hot loops do not build temporaries.
void projectToScreenInto(const Xyz& point, const Xy& angle, Xy& result);

/// Projects a position counted in blocks (16 x 16 x 12 units each).
Xy projectBlockToScreen(const Xyz& blockPosition, const Xy& angle = defaultCameraAngle);

struct HorizontalExtent {
    double left = 0;
    double right = 0;
};

/// The smallest and largest screen x of the four footprint corners of a box.
HorizontalExtent screenHorizontalExtent(const Xyz& position, const Xyz& size, const Xy& angle = defaultCameraAngle);

} // namespace tw::render
