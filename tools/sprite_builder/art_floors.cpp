// Floor tiles of every planet: 32 x 16 diamonds whose patterns repeat within one block, so tiles join seamlessly.
// Cubewright's patterns are here; Quince draws its own (art_floors_quince.cpp).
#include "iso_render.h"
#include "room_tiles.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

/// What a floor point (block-relative x, y in 0-16) shows on the planet's floor: 0 the plain surface, 1 a joint
/// or pattern line, 2 a deep accent (cracks, drains, studs), 3 a half-tone (a dither of surface and line) for
/// bevels and worn hollows. Every pattern repeats within
/// one block so that the tiles join without a seam, both ways and diagonally.
int floorDetail(const std::string& planet, double x, double y) {
    auto line = [](double value, double period, double width) { return wrap(value, period) < width; };
    const double tau = 2 * std::numbers::pi;
    if (planet == "grimhold") {
        // Dressed flagstones in staggered courses, some of them of a darker stone.
        double ox = wrap(y, 16) < 8 ? 0 : 4;
        if (line(y, 8, 0.9) || line(x + ox, 8, 0.9)) {
            return 1;
        }
        int stone = int(wrap(x + ox, 16) / 8) + 2 * int(wrap(y, 16) / 8);
        return stone == 1 ? 3 : 0;
    }
    if (planet == "jail") {
        // Big cold slabs with a drain grate in every other one and a crack across the rest.
        if (line(x, 16, 0.9) || line(y, 16, 0.9)) {
            return 1;
        }
        bool grate = std::abs(x - 8) < 2.6 && std::abs(y - 8) < 2.6;
        if (grate) {
            return std::abs(x - 8) > 2 || std::abs(y - 8) > 2 || line(x, 1.3, 0.55) ? 1 : 2;
        }
        return std::abs(y - 3 - x * 0.35 - std::sin(x * 1.7) * 0.6) < 0.45 && x > 1 && x < 12 ? 1 : 0;
    }
    if (planet == "sandmere") {
        // Wind-combed sand: long ripples across the floor, each with a soft shoulder.
        double ripple = wrap(x + std::sin(y * tau / 16) * 1.6, 16.0 / 3);
        return ripple < 0.8 ? 1 : ripple < 1.6 && int(y) % 2 == 0 ? 3 : 0;
    }
    if (planet == "inkdeep") {
        // Basket-weave parquet: pairs of planks turning a quarter in each square.
        bool across = (int(x / 8) + int(y / 8)) % 2 == 0;
        double along = across ? x : y;
        double run = across ? y : x;
        if (line(along, 8, 0.8) || line(run, 8, 0.8)) {
            return 2;
        }
        return line(run, 4, 0.7) ? 1 : 0;
    }
    if (planet == "penitentiary") {
        // Iron deck plates with bolted corners and a raised tread.
        if (line(x, 8, 0.9) || line(y, 8, 0.9)) {
            return 2;
        }
        double cx = wrap(x, 8);
        double cy = wrap(y, 8);
        if (std::hypot(cx - 1.6, cy - 1.6) < 0.7 || std::hypot(cx - 6.6, cy - 6.6) < 0.7) {
            return 3;
        }
        bool tread = (int(cx / 2) + int(cy / 2)) % 2 == 0 ? std::abs(wrap(cx, 2) - wrap(cy, 2)) < 0.45
                                                          : std::abs(wrap(cx, 2) + wrap(cy, 2) - 2) < 0.45;
        return tread && cx > 2.4 && cx < 5.8 && cy > 2.4 && cy < 5.8 ? 1 : 0;
    }
    if (planet == "safari") {
        // Lodge boards with staggered butt joints and the odd knot.
        double stagger = wrap(y, 8) < 4 ? 0 : 8;
        if (line(y, 4, 0.8)) {
            return 1;
        }
        if (line(x + stagger, 16, 0.8)) {
            return 2;
        }
        return std::hypot(wrap(x + stagger, 16) - 11, wrap(y, 4) - 2) < 0.7 ? 1 : 0;
    }
    if (planet == "moonbase") {
        // Riveted panels round a lit hatch.
        double cx = wrap(x, 8);
        double cy = wrap(y, 8);
        if (line(x, 8, 0.7) || line(y, 8, 0.7)) {
            return 1;
        }
        if (std::abs(cx - 1.6) < 0.6 && std::abs(cy - 1.6) < 0.6) {
            return 2;
        }
        bool hatch = std::abs(x - 12) < 2.5 && std::abs(y - 12) < 2.5;
        return hatch && (std::abs(x - 12) > 1.8 || std::abs(y - 12) > 1.8) ? 1 : 0;
    }
    if (planet == "market") {
        // Round cobbles set in staggered rows, shaded on their near sides.
        double ox = wrap(y, 16) < 8 ? 0 : 4;
        double cx = wrap(x + ox, 8) - 4;
        double cy = wrap(y, 8) - 4;
        double d = cx * cx + cy * cy;
        return d > 12 ? 1 : (d > 6 && cx + cy < -1.5) ? 3 : 0;
    }
    return 0;
}

} // namespace

Art floorArt(const std::string& planet, bool dark, const ArtStyle& style) {
    Art art{Canvas(32, 16), CellKind::floor, std::nullopt, Canvas(32, 16)};
    for (int py = 0; py < 16; ++py) {
        for (int px = 0; px < 32; ++px) {
            double sx = px + 0.5 - 16;
            double sy = py + 0.5 - 16;
            double x = wrap((-2 * sy - sx) / 2, 16);
            double y = wrap((-2 * sy + sx) / 2, 16);
            Rgba colour;
            if (planet == "deadly") {
                double n = patternNoise(int(x / 2), int(y / 2), 17);
                double flicker = std::sin(x * 1.3) + std::cos(y * 1.1);
                colour = style(n < 0.2                  ? style.red.deep
                               : flicker > 0.9          ? style.red.light
                               : n < (dark ? 0.7 : 0.5) ? style.red.dark
                                                        : style.red.mid);
            } else if (style.rounded) {
                colour = quinceFloorPixel(planet, SoftPaint{style, dark ? 1 : 0, (px + py) % 2 == 0}, x, y);
            } else {
                int detail = floorDetail(planet, x, y);
                // Dimmed-room art: the same pattern in half shadow, by a regular dither.
                bool dim = dark && (px + py) % 2 == 0;
                colour = style(detail == 1   ? style.hue.dark
                               : detail == 2 ? (style.rounded ? style.hue.dark : style.hue.deep)
                               : detail == 3 ? ((px + py) % 2 == 0 ? style.hue.dark : style.hue.light)
                               : dim         ? style.hue.dark
                                             : style.hue.light);
            }
            art.image.set(px, py, colour);
            art.topMask.set(px, py, Rgba{255, 255, 255, 255});
        }
    }
    return art;
}

} // namespace tw::art
