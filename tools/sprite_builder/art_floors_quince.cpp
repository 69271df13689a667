// Quince's floor patterns: each planet's floor in soft, rounded tiles, repeating within one block so that
// tiles join seamlessly, diagonal neighbours included.
#include "iso_render.h"
#include "room_tiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace tw::art {

namespace {

/// A square of `size` with rounded corners and a soft bevel on its far edges; (bx, by) within it.
Rgba roundedTile(const SoftPaint& paint, double bx, double by, double size, double radius) {
    double cx = std::clamp(bx, radius, size - radius);
    double cy = std::clamp(by, radius, size - radius);
    if (bx < 0.8 || by < 0.8 || std::hypot(bx - cx, by - cy) > radius) {
        return paint.hue(2);
    }
    return paint.hue(bx < 1.8 || by < 1.8 ? 1 : 0);
}

/// Octagonal flags with small dark squares set between their cut corners.
Rgba grimholdFloor(const SoftPaint& paint, double x, double y) {
    double dx = std::abs(wrap(x, 8) - 4);
    double dy = std::abs(wrap(y, 8) - 4);
    double corner = dx + dy;
    if (corner > 6.2) {
        return paint.hue(corner > 6.9 ? 3 : 2);
    }
    if (corner > 5.4 || dx > 3.4 || dy > 3.4) {
        return paint.hue(2);
    }
    return paint.hue(corner > 4.6 || dx > 2.8 || dy > 2.8 ? 1 : 0);
}

/// Worn cell bricks laid in running bond, and a round drain in each block.
Rgba jailFloor(const SoftPaint& paint, double x, double y) {
    double drain = std::hypot(x - 12, y - 10);
    if (drain < 2.4) {
        bool hole = drain < 1.8 && wrap(std::atan2(y - 10, x - 12) * 6 / std::numbers::pi, 2) < 1;
        return paint.hue(drain > 1.8 ? 2 : hole ? 4 : 3);
    }
    double course = std::floor(y / 4);
    double bx = wrap(x + (int(course) % 2) * 4, 8);
    double by = wrap(y, 4);
    if (bx < 0.8 || by < 0.8) {
        return paint.hue(2);
    }
    return paint.hue(bx < 1.6 || by < 1.6 || bx > 7.2 ? 1 : 0);
}

/// Sand heaped in small crescent dunes, with a pebble or two.
Rgba sandmereFloor(const SoftPaint& paint, double x, double y) {
    for (auto [px, py, r] : {std::tuple{3.5, 11.5, 1.0}, std::tuple{12.5, 5.0, 0.8}}) {
        double d = std::hypot(x - px, y - py);
        if (d < r) {
            return paint.hue(d < 0.5 && x < px ? 0 : 2);
        }
    }
    double cx = wrap(x + (wrap(y, 16) < 8 ? 0 : 4), 8) - 4;
    double cy = wrap(y, 8);
    double arc = std::hypot(cx, cy + 1.5) - 5;
    if (std::abs(arc) < 0.55 && cy > 0.5) {
        return paint.hue(2);
    }
    if (arc < 0 && arc > -1.5 && cy > 0.5) {
        return paint.hue(1);
    }
    return paint.hue(0);
}

/// Long boards with rounded, staggered ends and a wavy grain; a dark puddle lies on one of them.
Rgba inkdeepFloor(const SoftPaint& paint, double x, double y) {
    double e = std::hypot((x - 10) / 2.2, (y - 6) / 1.5);
    if (e < 1) {
        return paint.hue(e > 0.75 ? 2 : e < 0.3 && x < 10 ? 1 : 3);
    }
    int board = int(std::floor(x / 4));
    double along = wrap(y + (board % 2) * 8, 16);
    double across = wrap(x, 4);
    if (across < 0.7 || along < 0.7) {
        return paint.hue(2);
    }
    double grain = std::abs(across - 2 - 0.7 * std::sin(along * 2 * std::numbers::pi / 8));
    return paint.hue(grain < 0.3 ? 1 : across < 1.4 || along < 1.4 ? 1 : 0);
}

/// Perforated steel plates: a grid of round holes, each with a lit lip on its near side.
Rgba penitentiaryFloor(const SoftPaint& paint, double x, double y) {
    if (x < 0.8 || y < 0.8) {
        return paint.hue(3);
    }
    double hx = wrap(x, 4) - 2;
    double hy = wrap(y, 4) - 2;
    double d = std::hypot(hx, hy);
    if (d < 1) {
        return paint.hue(4);
    }
    if (d < 1.5) {
        return paint.hue(hx + hy > 0 ? 1 : 2);
    }
    return paint.hue(x < 1.8 || y < 1.8 ? 1 : 0);
}

/// A woven grass mat: strands four units wide passing over and under in a checker.
Rgba safariFloor(const SoftPaint& paint, double x, double y) {
    bool alongX = (int(x / 4) + int(y / 4)) % 2 == 0;
    double across = alongX ? wrap(y, 4) : wrap(x, 4);
    double along = alongX ? wrap(x, 4) : wrap(y, 4);
    if (across < 0.6) {
        return paint.hue(3);
    }
    if (along < 0.5) {
        return paint.hue(2);
    }
    return paint.hue(across < 1.4 || across > 3.4 ? 1 : 0);
}

/// Rounded deck pads with a round light set in one of each four.
Rgba moonbaseFloor(const SoftPaint& paint, double x, double y) {
    double light = std::hypot(x - 4, y - 4);
    if (light < 2.2) {
        return light < 1.5 ? paint.tone(paint.style.blue, light < 0.7 ? 0 : 1) : paint.hue(3);
    }
    return roundedTile(paint, wrap(x, 8), wrap(y, 8), 8, 2.5);
}

/// A harlequin pavement of diamonds in two tones, a round stud where four diamonds meet.
Rgba marketFloor(const SoftPaint& paint, double x, double y) {
    double a = x + y;
    double b = x - y;
    double sx = wrap(a, 8) - 4;
    double sy = wrap(b, 8) - 4;
    if (std::hypot(wrap(x + 4, 8) - 4, wrap(y + 4, 8) - 4) < 1.2) {
        return paint.hue(std::hypot(wrap(x + 4, 8) - 4, wrap(y + 4, 8) - 4) < 0.6 ? 0 : 2);
    }
    if (std::abs(sx) > 3.5 || std::abs(sy) > 3.5) {
        return paint.hue(2);
    }
    bool second = (int(std::floor(a / 8)) + int(std::floor(b / 8))) % 2 != 0;
    return paint.hue(second ? 1 : 0);
}

} // namespace

Rgba quinceFloorPixel(const std::string& planet, const SoftPaint& paint, double x, double y) {
    if (planet == "grimhold") {
        return grimholdFloor(paint, x, y);
    }
    if (planet == "jail") {
        return jailFloor(paint, x, y);
    }
    if (planet == "sandmere") {
        return sandmereFloor(paint, x, y);
    }
    if (planet == "inkdeep") {
        return inkdeepFloor(paint, x, y);
    }
    if (planet == "penitentiary") {
        return penitentiaryFloor(paint, x, y);
    }
    if (planet == "safari") {
        return safariFloor(paint, x, y);
    }
    if (planet == "moonbase") {
        return moonbaseFloor(paint, x, y);
    }
    if (planet == "market") {
        return marketFloor(paint, x, y);
    }
    return paint.hue(0);
}

} // namespace tw::art
