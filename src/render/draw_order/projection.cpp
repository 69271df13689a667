// World-to-screen projection.
#include "render/draw_order/projection.h"

#include <algorithm>

namespace tw::render {

// Projects world points to the screen by turning x-y through complex multiplication with the
// camera angle, then taking the difference of the turned coordinates as x and half their negated
// sum, less the height, as y. The single-axis functions repeat these formulas instead of calling
// this one, so a change here must be made there too.
void projectToScreenInto(const Xyz& point, const Xy& angle, Xy& result) {
    const double rx = point.x * angle.x - point.y * angle.y;
    const double ry = point.x * angle.y + point.y * angle.x;
    // At angle (1, 0) the point (16, 0, 0) lands at (-16, -8); at (0, 1) it lands at (16, -8).
    result.x = ry - rx;
    result.y = -(rx + ry) / 2 - point.z;
}

Xy projectToScreen(const Xyz& point, const Xy& angle) {
    Xy result;
    projectToScreenInto(point, angle, result);
    return result;
}

double projectToScreenX(const Xyz& point, const Xy& angle) {
    const double rx = point.x * angle.x - point.y * angle.y;
    const double ry = point.x * angle.y + point.y * angle.x;
    return ry - rx;
}

double projectToScreenY(const Xyz& point, const Xy& angle) {
    const double rx = point.x * angle.x - point.y * angle.y;
    const double ry = point.x * angle.y + point.y * angle.x;
    return -(rx + ry) / 2 - point.z;
}

Xy projectBlockToScreen(const Xyz& blockPosition, const Xy& angle) {
    return projectToScreen(inGameUnits(blockPosition), angle);
}

HorizontalExtent screenHorizontalExtent(const Xyz& position, const Xyz& size, const Xy& angle) {
    // Both ends start at the position's own corner and the other three widen them. Height never
    // affects screen x, so size.z is ignored: a 16 x 16 footprint at the origin spans -16 to 16 at
    // angle (1, 0).
    HorizontalExtent extent{projectToScreenX(position, angle), projectToScreenX(position, angle)};
    for (const Xyz& corner :
         {position + Xyz{size.x, 0, 0}, position + Xyz{0, size.y, 0}, position + Xyz{size.x, size.y, 0}}) {
        const double x = projectToScreenX(corner, angle);
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
    }
    return extent;
}

} // namespace tw::render
