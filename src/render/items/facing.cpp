// Facing art indices.
#include "render/items/facing.h"

#include "render/draw_order/camera_angle.h"

#include <cmath>
#include <numbers>

namespace tw::render {

namespace {

// Reduces a facing vector to an art index and a mirror flag. The z part is dropped, a reflection
// swaps the axes (negating them or not by quarter angle), and a complex product turns the result
// by the camera angle. The four-way or eight-way function then picks a sector, and resolve adapts
// it to flipped views.
Xy turned(const Xyz& facing, const Xy& angle, bool reflection) {
    Xy f{facing.x, facing.y};
    if (reflection) {
        f = cameraQuarterAngle(angle).x == 0 ? Xy{f.y, f.x} : Xy{-f.y, -f.x};
    }
    return complexProduct(f, angle);
}

ResolvedFacing resolve(int index, const Xy& angle) {
    if (spritesFlipped(angle)) {
        // Swaps 0 with 2 and 4 with 6, while 1 and 5 stay. Indices go up to 7, so the difference
        // stays positive.
        return {(10 - index) % 8, true};
    }
    return {index, false};
}

} // namespace

ResolvedFacing resolvedFacingArtIndexXy4(const Xyz& facing, const Xy& angle, bool reflection) {
    const Xy f = turned(facing, angle, reflection);
    // Also the result for a zero vector, which passes none of the strict comparisons.
    int index = 6;
    if (f.y > f.x) {
        index = f.y > -f.x ? 2 : 4;
    } else if (f.y > -f.x) {
        index = 0;
    }
    return resolve(index, angle);
}

ResolvedFacing resolvedFacingArtIndexXy8(const Xyz& facing, const Xy& angle, bool reflection) {
    const Xy f = turned(facing, angle, reflection);
    const int index = static_cast<int>(std::lround(8 * std::atan2(f.y, f.x) / (2 * std::numbers::pi)));
    // Rounding gives -4 to 4, and adding 8 before the second modulo turns -2 into 6.
    return resolve(((index % 8) + 8) % 8, angle);
}

} // namespace tw::render
