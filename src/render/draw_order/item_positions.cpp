// Item screen positions and the surface-item list.
#include "render/draw_order/item_positions.h"

#include "render/draw_order/projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tw::render {

// Works out where sprites land on screen and how walls fade while the camera turns. The
// surface-item test feeds itemScreenPosition, which decides between exact and rounded coordinates,
// while tile sizes feed the near-corner offsets that are blended during a camera transition.
bool isSurfaceItem(std::string_view type, std::string_view variant) {
    if (type == "block") {
        return variant != "tower";
    }
    if (type == "portableBlock") {
        return variant != "drum";
    }
    if (type == "slidingBlock") {
        return variant != "puck";
    }
    if (type == "pickup") {
        return variant == "scroll";
    }
    static constexpr std::array<std::string_view, 14> always{
        "wall",    "floor",      "doorFrame", "doorLegs", "deadlyBlock", "pushableBlock", "movingPlatform",
        "barrier", "teleporter", "conveyor",  "spikes",   "hushPuppy",   "lamp",          "lightBeam"};
    return std::find(always.begin(), always.end(), type) != always.end();
}

bool hasNearCornerOffset(std::string_view type) {
    return type != "floor" && type != "wall" && type != "doorFrame" && type != "doorLegs" && type != "floatingText" &&
           type != "lightBeam";
}

Xy itemScreenPosition(const Xyz& boxPosition, const Xy& angle, bool surfaceItem, double gameEngineUpscale,
                      bool uncolourised) {
    const Xy exact = projectToScreen(boxPosition, angle);
    if (surfaceItem && !isExactlyQuarter(angle)) {
        return exact;
    }
    // With an upscale of 4 the step is 0.25, so 10.3 becomes 10.25; uncolourised it becomes 10.
    // The upscale must not be zero.
    const double step = uncolourised ? 1 : 1 / gameEngineUpscale;
    return {std::round(exact.x / step) * step, std::round(exact.y / step) * step};
}

Xyz tileSize(const Box& box, const Xyz& times) {
    return {box.xd / times.x, box.yd / times.y, box.zd / times.z};
}

Xy nearCornerOffset(const Xyz& tile, const Xy& angle) {
    const Xy q = cameraQuarterAngle(angle);
    // An axis is reversed when its larger coordinates lie nearer the viewer. At angle {0, 1} only
    // y is, so a 16-unit tile gives the screen offset (16, 8).
    return projectToScreen({q.x + q.y < 0 ? tile.x : 0, q.x - q.y < 0 ? tile.y : 0, 0}, angle);
}

Xy currentNearCornerOffset(const Xyz& tile, const GameState& game) {
    if (!game.cameraTransition) {
        return nearCornerOffset(tile, cameraQuarterAngle(game.targetCameraAngle));
    }
    const CameraTransition& t = *game.cameraTransition;
    // Blending two end offsets avoids the jump nearCornerOffset makes when the quarter changes
    // mid-turn.
    const Xy from = nearCornerOffset(tile, t.fromAngle);
    const Xy to = nearCornerOffset(tile, game.targetCameraAngle);
    const double k = ease(t.progress, t.startSlope);
    return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
}

double wallTurnAlpha(const Xy& angle, Axis runAxis) {
    const Xy u = runAxis == Axis::x ? Xy{1, -1} : Xy{1, 1};
    // For a unit angle the dot product below is sqrt2 times the sine of the turn away from
    // edge-on, so a wall is opaque from 40 degrees onwards and gone at 0.
    const double fullyVisible = std::numbers::sqrt2 * std::sin(40 * std::numbers::pi / 180);
    return std::min(1.0, std::abs(angle.x * u.x + angle.y * u.y) / fullyVisible);
}

} // namespace tw::render
