// Room structure drawn by code: floors, walls of every planet, floor edges, door frames and legs.
#include "art.h"
#include "box_art.h"
#include "planet_names.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace tw::art {

namespace {

std::vector<std::string> splitId(const std::string& id) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        auto dot = id.find('.', start);
        words.push_back(id.substr(start, dot - start));
        if (dot == std::string::npos) {
            return words;
        }
        start = dot + 1;
    }
}

// ---- floors -------------------------------------------------------------------------------------------------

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

// ---- walls --------------------------------------------------------------------------------------------------

struct WallPaint {
    const ArtStyle& style;
    bool shaded; // the d0 wall faces right, so it is the darker of the two
    bool dark;   // dimmed-room art

    Rgba base() const { return style(shaded || dark ? style.hue.dark : style.hue.light); }
    Rgba line() const { return style(shaded || dark ? style.hue.deep : style.hue.dark); }
    Rgba step(const Ramp& ramp, int level) const {
        int shifted = level + (shaded ? 1 : 0) + (dark ? 1 : 0);
        const std::string* steps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
        return style(*steps[shifted > 3 ? 3 : shifted]);
    }
};

std::optional<Rgba> coursedStone(const WallPaint& paint, double u, double v, double course, double joint) {
    double row = std::floor(v / course);
    double offset = int(row) % 2 == 0 ? 0 : joint / 2;
    if (wrap(v, course) < 1 || wrap(u + offset, joint) < 1) {
        return paint.line();
    }
    return paint.base();
}

std::optional<Rgba> wallPixel(const std::string& planet, const std::string& name, const WallPaint& paint, double u,
                              double v) {
    const ArtStyle& style = paint.style;
    if (v > 45) {
        return v > 47 ? paint.step(style.stone, 0) : paint.step(style.stone, 1);
    }
    if (v > 44) {
        // A shadowed crease under the coping.
        return paint.line();
    }
    double cu = u - 8;
    if (v < 2.5 && planet != "market" && planet != "inkdeep") {
        // A skirting course where the wall meets the floor, so that walls stand on it rather than float.
        return v < 1 ? paint.line() : paint.step(style.hue, 1);
    }
    if (planet == "grimhold") {
        if (name == "shield" && std::abs(cu) < 5.5 && v > 16 && v < 38) {
            // A heater shield: flat top, curved sides meeting in a point, a gold rim round a quartered field.
            double half = v > 27 ? 5.0 : 5.0 * std::sqrt(std::max(0.0, (v - 16) / 11));
            if (std::abs(cu) < half) {
                bool rim = std::abs(cu) > half - 1 || v > 36.8;
                bool quarter = (cu < 0) == (v > 28);
                bool boss = std::hypot(cu, v - 28) < 1.3;
                return rim    ? paint.step(style.gold, 1)
                       : boss ? paint.step(style.gold, 0)
                              : paint.step(quarter ? style.red : style.blue, 1);
            }
        }
        if (name == "armour") {
            bool helmet = std::hypot(cu, (v - 36) * 1.2) < 3.2;
            bool visor = helmet && std::abs(v - 36) < 0.7 && std::abs(cu) < 2.4;
            bool body = std::abs(cu) < 4 - (30 - v) * 0.08 && v > 16 && v < 32;
            bool legs = v > 4 && v <= 16 && std::abs(std::abs(cu) - 1.8) < 1.2;
            if (visor) {
                return paint.step(style.metal, 3);
            }
            if (helmet || body || legs) {
                bool shine = cu < -1 && cu > -2.5;
                return paint.step(style.metal, shine ? 0 : 1);
            }
        }
        if (name == "plain" && v > 22 && v < 42 && std::abs(cu) < 3) {
            // A hanging banner with a notched foot.
            bool notch = v < 25 && std::abs(cu) < (25 - v);
            if (!notch) {
                return std::abs(cu) < 1 && v > 27 && v < 38 ? paint.step(style.gold, 0) : paint.step(style.red, 1);
            }
        }
        return coursedStone(paint, u, v, 6, 8);
    }
    if (planet == "jail") {
        if (name == "bars" && v > 8 && v < 40) {
            if (v < 9.5 || v > 38.5 || std::abs(cu) > 6) {
                return paint.step(style.metal, 1);
            }
            if (wrap(u, 4) < 1.4) {
                return paint.step(style.metal, wrap(u, 4) < 0.7 ? 0 : 2);
            }
            return style(style.hue.deep);
        }
        return coursedStone(paint, u, v, 12, 16);
    }
    if (planet == "sandmere") {
        if (name == "hieroglyphics" && v > 6 && v < 42 && std::abs(cu) < 6.5) {
            // A carved panel: two columns of glyphs, each a little picture in a 5 x 7 cell.
            if (std::abs(cu) > 5.5 || v < 7 || v > 41) {
                return paint.step(style.gold, 1);
            }
            if (std::abs(cu) < 0.5) {
                return paint.line();
            }
            int column = cu < 0 ? 0 : 1;
            int row = int((v - 7) / 6.8);
            double gu = (cu < 0 ? cu + 3 : cu - 3);
            double gv = wrap(v - 7, 6.8) - 3.4;
            int glyph = (row * 2 + column * 3) % 5;
            bool mark = false;
            if (glyph == 0) { // an eye
                double d = std::hypot(gu, gv * 1.6);
                mark = (d > 1.2 && d < 2.1) || d < 0.6 || (gv < -0.8 && std::abs(gu + 1) < 0.5);
            } else if (glyph == 1) { // a bird
                mark = std::hypot(gu - 0.4, gv - 0.6) < 1.4 || (std::abs(gv - 2.2) < 0.5 && std::abs(gu - 1.4) < 0.9) ||
                       (std::abs(gu + 0.6) < 0.45 && gv < -0.4 && gv > -2.6);
            } else if (glyph == 2) { // water
                mark = std::abs(gv - std::sin(gu * 2.4) * 0.6 - 1.2) < 0.45 ||
                       std::abs(gv - std::sin(gu * 2.4) * 0.6 + 1.2) < 0.45;
            } else if (glyph == 3) { // a loop-topped cross
                mark = (std::abs(gu) < 0.5 && gv < 0.8) || (std::abs(gv - 0.2) < 0.45 && std::abs(gu) < 1.8) ||
                       std::abs(std::hypot(gu, (gv - 1.8) * 1.2) - 1.0) < 0.45;
            } else { // the sun
                mark = std::hypot(gu, gv) < 1.4 || (std::abs(gv + 2.2) < 0.45 && std::abs(gu) < 2);
            }
            return mark ? paint.step(style.red, 2) : paint.base();
        }
        if (name == "sarcophagus" && std::abs(cu) < 5.5 && v > 2 && v < 43) {
            // A standing mummy case: striped headdress round a gold face, a jewelled collar, folded arms and a
            // column of glyphs down the tapering lower half.
            double width = v > 36 ? 5 - (v - 36) * 0.25 : v < 10 ? 3.2 + (v - 2) * 0.18 : v > 25 ? 5 : 4.6;
            if (std::abs(cu) < width) {
                bool face = v > 29 && v < 38 && std::abs(cu) < 2.4 - std::max(0.0, 31 - v) * 0.3;
                bool eye = face && std::abs(v - 34.5) < 0.6 && std::abs(std::abs(cu) - 1.1) < 0.55;
                bool headdress = !face && v > 27;
                bool collar = v > 24 && v <= 27;
                bool arms = v > 19 && v <= 24 && std::abs(cu) > 0.6;
                bool column = v <= 19 && std::abs(cu) < 1.3;
                if (std::abs(cu) > width - 0.8) {
                    return paint.line();
                }
                if (eye) {
                    return style(style.pupil);
                }
                if (face) {
                    return paint.step(style.gold, 0);
                }
                if (headdress) {
                    return wrap(v, 2) < 1 ? paint.step(style.blue, 1) : paint.step(style.gold, 1);
                }
                if (collar) {
                    return wrap(u, 2) < 1 ? paint.step(style.red, 1) : paint.step(style.blue, 2);
                }
                if (arms) {
                    return std::abs(v - 21.5 - cu * 0.3) < 0.7 ? paint.step(style.gold, 2) : paint.step(style.gold, 1);
                }
                if (column) {
                    return wrap(v, 3) < 1 ? paint.step(style.red, 2) : paint.step(style.gold, 0);
                }
                return paint.step(style.gold, 1);
            }
        }
        return coursedStone(paint, u, v, 6, 12);
    }
    if (planet == "inkdeep") {
        if (name == "cowboy" && std::abs(cu) < 6 && v > 14 && v < 40) {
            if (std::abs(cu) > 5 || v < 15 || v > 39) {
                return paint.step(style.gold, 1);
            }
            bool hat = (v > 32 && v < 34.5 && std::abs(cu) < 4) || (v >= 34.5 && v < 37 && std::abs(cu) < 2);
            bool head = std::hypot(cu, v - 29) < 2.6;
            bool body = v < 26 && std::abs(cu) < 3.5 + (26 - v) * 0.2;
            if (hat) {
                return paint.step(style.wood, 2);
            }
            if (head) {
                return std::abs(v - 29.5) < 0.6 && std::abs(std::abs(cu) - 1) < 0.5 ? style(style.pupil)
                                                                                    : paint.step(style.red, 0);
            }
            if (body) {
                return paint.step(style.blue, 1);
            }
            return paint.step(style.stone, 2);
        }
        // Shelves of books.
        double shelf = wrap(v, 12);
        if (shelf < 1.5) {
            return paint.step(style.wood, shelf < 0.8 ? 0 : 2);
        }
        int book = int((u + std::floor(v / 12) * 3) / 2.2);
        double tall = 7 + patternNoise(book, int(v / 12), 41) * 3.5;
        if (shelf < tall) {
            const Ramp* ramps[] = {&style.red, &style.blue, &style.gold, &style.green};
            const Ramp& ramp = *ramps[int(patternNoise(book, int(v / 12), 43) * 4)];
            bool spine = wrap(u + std::floor(v / 12) * 3, 2.2) < 0.6;
            return spine ? paint.step(ramp, 2) : paint.step(ramp, shelf > tall - 1.5 ? 0 : 1);
        }
        return paint.line();
    }
    if (planet == "penitentiary") {
        if (name == "skeleton") {
            bool skull = std::hypot(cu, (v - 36) * 0.9) < 2.6;
            bool eye = skull && std::abs(v - 36.3) < 0.8 && std::abs(std::abs(cu) - 1) < 0.6;
            bool spine = std::abs(cu) < 0.6 && v > 18 && v < 33;
            bool ribs = v > 24 && v < 32 && wrap(v, 2) < 0.8 && std::abs(cu) < 3.2 - (v - 24) * 0.05;
            bool pelvis = std::abs(v - 17) < 1.2 && std::abs(cu) < 2.5;
            bool legs = v > 5 && v < 16 && std::abs(std::abs(cu) - 1.6) < 0.55;
            if (eye) {
                return style(style.hue.deep);
            }
            if (skull || spine || ribs || pelvis || legs) {
                return paint.step(style.stone, 0);
            }
        }
        if (name == "loop") {
            for (int link = 0; link < 5; ++link) {
                double lv = 40 - link * 6.5;
                double d = std::hypot(link % 2 == 0 ? cu : cu * 2.2, (v - lv) * (link % 2 == 0 ? 1 : 0.8));
                if (d > 1.6 && d < 2.9) {
                    return paint.step(style.metal, cu < 0 ? 0 : 1);
                }
            }
        }
        bool seam = wrap(v, 16) < 1 || wrap(u, 16) < 1;
        bool rivet = std::abs(wrap(v, 16) - 2.5) < 0.6 && (std::abs(u - 2.5) < 0.6 || std::abs(u - 13.5) < 0.6);
        return seam || rivet ? paint.line() : paint.base();
    }
    if (planet == "safari") {
        if (name == "window" && std::abs(cu) < 5.5 && v > 16 && v < 38) {
            if (std::abs(cu) > 4.5 || v < 17 || v > 37 || std::abs(cu) < 0.5) {
                return paint.step(style.wood, 1);
            }
            double leaf = patternNoise(int(u * 1.2), int(v * 0.8), 47);
            return leaf < 0.35  ? paint.step(style.green, 0)
                   : leaf < 0.8 ? paint.step(style.green, 1)
                                : paint.step(style.green, 2);
        }
        if (name == "shield" && std::hypot(cu * 1.4, v - 27) < 8) {
            double d = std::hypot(cu * 1.4, v - 27);
            bool stripe = std::abs(v - 27) < 1.2 || (d > 6.6);
            bool boss = d < 1.6;
            return boss ? paint.step(style.gold, 0) : stripe ? paint.step(style.wood, 2) : paint.step(style.red, 1);
        }
        bool beam = std::abs(v - 30) < 1.5;
        bool plank = wrap(u, 4) < 0.8;
        bool knot = patternNoise(int(u / 4), int(v / 3), 53) < 0.06;
        return beam ? paint.step(style.wood, 1) : plank || knot ? paint.line() : paint.base();
    }
    if (planet == "moonbase") {
        bool window = name.rfind("window", 0) == 0;
        if (window && std::abs(cu) < 6 && v > 14 && v < 38) {
            if (std::abs(cu) > 5 || v < 15 || v > 37) {
                return paint.step(style.metal, 1);
            }
            if (name == "window-clear") {
                bool glint = std::abs(cu + (v - 26) * 0.5) < 0.8;
                return glint ? paint.step(style.blue, 0) : paint.step(style.blue, 2);
            }
            // Space outside, with a few stars.
            bool star = patternNoise(int(u * 2), int(v * 2), 67) < 0.05;
            return star ? paint.step(style.stone, 0) : style(style.metal.deep);
        }
        if (name == "coil" && std::abs(cu) < 4 && v > 6 && v < 42) {
            bool ring = wrap(v, 3) < 1.6;
            return ring ? paint.step(style.gold, cu < 0 ? 0 : 1) : paint.step(style.metal, 2);
        }
        bool seam = wrap(v, 12) < 0.9 || wrap(u, 16) < 0.9;
        bool light = std::abs(wrap(v, 12) - 6) < 0.8 && std::abs(cu) < 0.8;
        return light ? paint.step(style.blue, 0) : seam ? paint.line() : paint.base();
    }
    if (planet == "market") {
        if (v > 38) {
            bool stripe = wrap(u, 4) < 2;
            bool scallop = v < 39.5 && wrap(u, 4) > 1 && wrap(u, 4) < 3;
            if (scallop) {
                return std::nullopt;
            }
            return stripe ? paint.step(style.red, 1) : paint.step(style.stone, 0);
        }
        if (name == "passage" && std::abs(cu) < 6 && v < 32) {
            double arch = v > 26 ? std::sqrt(std::max(0.0, 36 - (v - 26) * (v - 26) * 6)) : 6;
            if (std::abs(cu) < arch - 1) {
                return style(style.hue.deep);
            }
            if (std::abs(cu) < arch) {
                return paint.step(style.wood, 1);
            }
        }
        bool fruity = name == "fruits" || name == "more-fruits";
        double pile = name == "more-fruits" ? 30 : 20;
        if (fruity && v > 4 && v < pile) {
            double fu = wrap(u + std::floor(v / 3.5) * 1.7, 3.4) - 1.7;
            double fv = wrap(v, 3.5) - 1.75;
            int kind = int(patternNoise(int((u + std::floor(v / 3.5) * 1.7) / 3.4), int(v / 3.5), 59) * 3);
            const Ramp& ramp = kind == 0 ? style.red : kind == 1 ? style.gold : style.green;
            if (std::hypot(fu, fv) < 1.6) {
                return paint.step(ramp, fu < -0.4 && fv > 0.3 ? 0 : 1);
            }
            return paint.step(style.wood, 2);
        }
        bool crate = wrap(v, 8) < 1 || wrap(u, 8) < 1;
        return crate ? paint.line() : paint.base();
    }
    return paint.base();
}

Art wallArt(const std::string& planet, const std::string& name, int facing, bool dark, const ArtStyle& style) {
    bool shaded = facing == 0;
    WallPaint paint{style, shaded, dark};
    FaceShader shader = [planet, name, paint, facing](Face face, double u, double v) -> std::optional<Rgba> {
        bool visible = (facing == 2 && face == Face::left) || (facing == 0 && face == Face::right);
        if (!visible) {
            return std::nullopt;
        }
        // Both walls read their pattern left to right on screen, so mirror the d2 wall's run coordinate.
        return wallPixel(planet, name, paint, facing == 2 ? 16 - u : u, v);
    };
    Vec3 size = facing == 2 ? Vec3{16, 0.0001, 48} : Vec3{0.0001, 16, 48};
    double ox = facing == 2 ? 16 : 0;
    Art art{Canvas(16, 56), CellKind::wall, std::pair{int(ox), 56}, Canvas(16, 56)};
    drawBox(art.image, ox, 56, size, shader);
    return art;
}

// ---- floor edges, door frames and legs ----------------------------------------------------------------------

Art floorEdgeArt(int facing, double length, const ArtStyle& style) {
    // The visible side of a floor slab: d6 is the towards side (running along x), d4 the right side (along y).
    int w = int(length);
    int h = int(length / 2) + 7;
    bool towards = facing == 6;
    Vec3 size = towards ? Vec3{length, 0.0001, 6} : Vec3{0.0001, length, 6};
    double ox = towards ? length : 0;
    // The slab is laid in dressed blocks 8 units long: a bright lip along the top, a dark joint between blocks
    // with a chamfer catching the light beside it, and a shadowed foot.
    FaceShader shader = [&style, towards](Face face, double u, double v) -> std::optional<Rgba> {
        if (face == Face::top || (towards != (face == Face::left))) {
            return std::nullopt;
        }
        if (v > 4.8) {
            return style(style.hue.light);
        }
        const double along = wrap(u, 8);
        if (along < 0.8 || v < 0.9) {
            return style(style.hue.deep);
        }
        if (v > 4.1) {
            return style(style.hue.dark);
        }
        if (along < 1.8 && v > 1.6) {
            return style(style.hue.light);
        }
        // A few pits in the stone, the same on every block so that the strips tile.
        bool pit = patternNoise(int(along), int(v * 2), 11) < 0.12 && along > 2.5;
        return style(pit ? style.hue.deep : style.hue.dark);
    };
    Art art{Canvas(w, h), CellKind::free, std::pair{int(ox), int(length / 2) + 1}, Canvas(w, h)};
    drawBox(art.image, ox, h, size, shader);
    for (int x = 0; x < w; ++x) {
        for (int y = h - 1; y >= 0; --y) {
            if (art.image.opaque(x, y)) {
                art.image.set(x, y, style(style.outline));
                break;
            }
        }
    }
    return art;
}

Art overdrawArt(const ArtStyle& style) {
    // A thin crease where the floor meets a far wall, hiding the seam between floor tiles and wall tiles.
    Art art{Canvas(16, 9), CellKind::free, std::nullopt, Canvas(16, 9)};
    for (int x = 0; x < 16; ++x) {
        int y = 8 - x / 2;
        art.image.set(x, y, style(style.hue.dark));
        if (y - 1 >= 0) {
            art.image.set(x, y - 1, style(style.hue.dark));
        }
    }
    return art;
}

/// A box-shaped part whose run axis is x (a = 0) or y (a = 2): along-run extent `along`, across `across`.
Art partArt(int a, double along, double across, double height, const FaceShader& shader,
            CellKind kind = CellKind::free) {
    Vec3 size = a == 0 ? Vec3{along, across, height} : Vec3{across, along, height};
    int w = int(std::ceil(size.x + size.y));
    int h = int(std::ceil((size.x + size.y) / 2 + height));
    double ox = size.x;
    return boxArt(kind, w, h, ox, h, size, shader, std::pair{int(ox), h});
}

FaceShader frameShader(const ArtStyle& style, bool moonbase, bool dark) {
    return [&style, moonbase, dark](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& body = style.hue;
        const Ramp& trim = moonbase ? style.metal : style.stone;
        bool edge = wrap(v, 12) < 1 || u < 1;
        bool stripe = moonbase && std::abs(wrap(v, 12) - 6) < 1.2;
        int level = face == Face::top ? 0 : face == Face::left ? 1 : 2;
        if (dark) {
            ++level;
        }
        auto pick = [level](const Ramp& ramp) {
            return level <= 0 ? ramp.light : level == 1 ? ramp.mid : level == 2 ? ramp.dark : ramp.deep;
        };
        if (stripe) {
            return style(pick(style.gold));
        }
        if (edge && face != Face::top) {
            return style(pick(trim));
        }
        return style(pick(body));
    };
}

/// The face of a door part that runs along the doorway (the one a player looks through), as opposed to its
/// end faces and its top.
bool runFace(int a, Face face) {
    return face != Face::top && (a == 0) == (face == Face::left);
}

/// A door post (8 along the run, 48 high): a plinth and a capital in the trim colour, and down its run face a
/// sunken panel between two raised mouldings, so that the post reads as a pillar of the frame.
FaceShader postShader(const ArtStyle& style, int a, bool moonbase, FaceShader body) {
    return [&style, a, moonbase, body](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& trim = moonbase ? style.metal : style.stone;
        bool plinth = v < 4 || (v > 43 && v < 45.5);
        if (face != Face::top && plinth) {
            return style(face == Face::left ? trim.mid : trim.dark);
        }
        if (!runFace(a, face)) {
            // Dressed stone down the jamb: courses of blocks whose joints step by half a block.
            bool joint = !moonbase && face != Face::top && wrap(u + (int(v / 12) % 2) * 6, 12) < 0.9;
            return joint ? style(face == Face::left ? trim.mid : trim.dark) : body(face, u, v);
        }
        bool moulding = (u > 1 && u < 2.2) || (u > 5.8 && u < 7);
        bool panel = u >= 2.2 && u <= 5.8 && v > 6 && v < 42;
        if (moulding) {
            return style(trim.light);
        }
        if (panel) {
            bool studs = moonbase && std::abs(wrap(v, 8) - 4) < 1 && std::abs(u - 4) < 1;
            return style(studs ? style.gold.mid : style.hue.dark);
        }
        return body(face, u, v);
    };
}

/// The lintel over the doorway (16 along the run, 24 high) with the opening cut out of its run face: a round
/// arch edged by its ring of voussoirs and a keystone, or on the moonbase a hatch with bevelled corners.
FaceShader lintelShader(const ArtStyle& style, int a, bool moonbase, FaceShader body) {
    return [&style, a, moonbase, body](Face face, double u, double v) -> std::optional<Rgba> {
        if (!runFace(a, face)) {
            return body(face, u, v);
        }
        double fromMiddle = std::abs(u - 8);
        double opening = moonbase ? (fromMiddle < 4 ? 16 : 16 - (fromMiddle - 4) * 1.5)
                                  : 10 + 8 * std::sqrt(std::max(0.0, 1 - fromMiddle * fromMiddle / 64));
        const Ramp& trim = moonbase ? style.metal : style.stone;
        if (v < opening) {
            return std::nullopt;
        }
        if (v < opening + 1.6) {
            bool joint = !moonbase && std::abs(wrap(std::atan2(v - 10, u - 8) * 8 / std::numbers::pi, 1) - 0.5) < 0.1;
            return style(joint ? style.hue.deep : trim.light);
        }
        bool keystone = !moonbase && fromMiddle < 1.6 && v < opening + 4;
        if (keystone) {
            return style(trim.light);
        }
        bool hazard = moonbase && v > opening + 2.5 && v < opening + 4.5 && wrap(u + v, 3) < 1.5;
        if (hazard) {
            return style(style.gold.mid);
        }
        return body(face, u, v);
    };
}

std::optional<Art> doorFrameArt(const std::string& planetPart, int a, const std::string& part, const ArtStyle& style) {
    bool moonbase = planetPart.rfind("moonbase", 0) == 0;
    bool dark = planetPart == "moonbase.dark";
    auto shader = frameShader(style, moonbase, dark);
    auto post = postShader(style, a, moonbase, shader);
    auto lintel = lintelShader(style, a, moonbase, shader);
    Art art;
    if (part == "near" || part == "far") {
        art = partArt(a, 8, 24, 48, post);
    } else if (part == "top") {
        art = partArt(a, 16, 24, 24, lintel);
    } else if (part == "whole") {
        // Two posts and a lintel in one picture, for the map and the editor.
        Vec3 size = a == 0 ? Vec3{32, 24, 48} : Vec3{24, 32, 48};
        int w = int(size.x + size.y);
        int h = int((size.x + size.y) / 2 + 48);
        art = Art{Canvas(w, h), CellKind::free, std::pair{int(size.x), h}, Canvas(w, h)};
        auto drawPost = [&](double offset) {
            Vec3 at = a == 0 ? Vec3{offset, 0, 0} : Vec3{0, offset, 0};
            Vec3 postSize = a == 0 ? Vec3{8, 24, 48} : Vec3{24, 8, 48};
            drawBox(art.image, size.x, h, postSize, post, at);
        };
        drawPost(24);
        Vec3 lintelAt = a == 0 ? Vec3{8, 0, 24} : Vec3{0, 8, 24};
        drawBox(art.image, size.x, h, a == 0 ? Vec3{16, 24, 24} : Vec3{24, 16, 24}, lintel, lintelAt);
        drawPost(0);
    } else {
        return std::nullopt;
    }
    art.image.outline(style(style.outline));
    return art;
}

/// The parts a door stands on, dressed to match its frame: a sill of two flagstones between kerbs (threshold),
/// a low arcade of piers (pillar) or a plinth of coursed stone (base); on the moonbase, riveted plates edged in
/// hazard stripes.
FaceShader legShader(const ArtStyle& style, int a, const std::string& name, bool moonbase, bool dark) {
    return [&style, a, name, moonbase, dark](Face face, double u, double v) -> std::optional<Rgba> {
        const Ramp& trim = moonbase ? style.metal : style.stone;
        int level = (face == Face::top ? 0 : face == Face::left ? 1 : 2) + (dark ? 1 : 0);
        auto pick = [&style, &level](const Ramp& ramp, int darker = 0) {
            int l = level + darker;
            return style(l <= 0 ? ramp.light : l == 1 ? ramp.mid : l == 2 ? ramp.dark : ramp.deep);
        };
        // The hue ramp's middle step is its light one, so its lines drop two steps on the top face.
        int hueLine = face == Face::top ? 2 : 1;
        bool low = name == "threshold" || name == "floatingThreshold";
        if (face == Face::top) {
            double along = a == 0 ? u : v;
            double across = a == 0 ? v : u;
            if (across < 1.4 || across > 22.6) {
                return moonbase && wrap(along + across, 4) < 2 ? style(style.gold.mid) : pick(trim);
            }
            if (moonbase) {
                bool grate = low && across > 6 && across < 18 && wrap(along, 2) < 0.8;
                bool rivet = std::abs(wrap(along, 8) - 4) < 0.6 && std::abs(wrap(across, 20.2) - 2.6) < 0.6;
                return grate || rivet ? pick(style.hue, hueLine + 1) : pick(style.hue);
            }
            bool joint = wrap(along, low ? 16 : 8) < 0.7 || (!low && std::abs(across - 12) < 0.4);
            return joint ? pick(style.hue, hueLine) : pick(style.hue);
        }
        bool run = runFace(a, face);
        if (low) {
            bool joint = wrap(u, 8) < 0.7;
            return pick(trim, joint ? 1 : 0);
        }
        if (v > 10.4) {
            return pick(trim, v < 11 ? 1 : 0);
        }
        if (v < 1.4) {
            return pick(trim, 1);
        }
        if (name == "pillar" && run) {
            // Round-headed openings between the piers, dark with the shadow under the doorway.
            double d = wrap(u, 8) - 4;
            double head = 6.4 + std::sqrt(std::max(0.0, 4.4 - d * d));
            if (std::abs(d) < 2.1 && v < head) {
                return style(style.hue.deep);
            }
            if (std::abs(d) < 2.7 && v < head + 0.7) {
                return pick(trim);
            }
        }
        if (moonbase) {
            bool stripe = std::abs(v - 6) < 1 && wrap(u + v, 3) < 1.5;
            bool seam = wrap(u, 8) < 0.6 || std::abs(v - 6) < 1.3;
            return stripe ? style(style.gold.mid) : seam ? pick(style.hue, hueLine) : pick(style.hue);
        }
        bool course = std::abs(v - 6) < 0.45;
        bool joint = wrap(u + (v > 6 ? 4 : 0), 8) < 0.7;
        return course || joint ? pick(style.hue, hueLine) : pick(style.hue);
    };
}

std::optional<Art> doorLegsArt(const std::string& planetPart, int a, const std::string& name, const ArtStyle& style) {
    bool moonbase = planetPart.rfind("moonbase", 0) == 0;
    bool dark = planetPart == "moonbase.dark";
    auto shader = legShader(style, a, name, moonbase, dark);
    Art art;
    if (name == "threshold") {
        art = partArt(a, 32, 24, 4, shader);
    } else if (name == "pillar" || name == "base") {
        art = partArt(a, 32, 24, 12, shader);
    } else if (name == "floatingThreshold") {
        art = partArt(a, 16, 24, 4, shader);
    } else {
        return std::nullopt;
    }
    art.image.outline(style(style.outline));
    return art;
}

Art screenArt(const std::string& window, int frame, const ArtStyle& style) {
    // Little moving displays set into moonbase windows: a scope trace, a blinking readout, a radar sweep.
    Art art{Canvas(8, 12), CellKind::free, std::nullopt, Canvas(8, 12)};
    Rgba glow = style(style.blue.light);
    Rgba dim = style(style.blue.dark);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 8; ++x) {
            int sy = y - x / 2;
            if (sy < 0 || sy > 7) {
                continue;
            }
            bool lit = false;
            if (window == "window1") {
                lit = std::abs(std::sin((x + frame * 2.6) * 0.9) * 2.5 + 4 - sy) < 0.8;
            } else if (window == "window2") {
                lit = frame == 1 ? (sy % 3 == 1 && x < 6) : (sy % 3 == 1 && x < 3) || (sy == 6 && x > 4);
            } else {
                double angle = frame * 1.57;
                double dx = x - 3.5;
                double dy = sy - 3.5;
                lit = std::abs(dx * std::sin(angle) - dy * std::cos(angle)) < 0.7 &&
                      dx * std::cos(angle) + dy * std::sin(angle) >= 0;
                lit = lit || std::abs(std::hypot(dx, dy) - 3.2) < 0.5;
            }
            art.image.set(x, y, lit ? glow : dim);
        }
    }
    return art;
}

Art wallDoorTransitionArt(int facing, bool dark, bool mask, const ArtStyle& style) {
    // The bevelled end of a moonbase wall run beside a doorway; the mask says which tile pixels it replaces.
    Art art{Canvas(16, 56), CellKind::wall, std::pair{facing == 2 ? 16 : 0, 56}, Canvas(16, 56)};
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 16; ++x) {
            int runX = facing == 2 ? x : 15 - x;
            int slope = facing == 2 ? (15 - x) / 2 : x / 2;
            int top = 8 - slope;
            int bottom = 56 - slope;
            if (y < top || y >= bottom || runX > 5) {
                continue;
            }
            if (mask) {
                art.image.set(x, y, Rgba{255, 255, 255, 255});
                continue;
            }
            bool edge = runX == 5 || y == top;
            const Ramp& metal = style.metal;
            art.image.set(x, y,
                          style(edge       ? style.outline
                                : runX < 2 ? (dark ? metal.mid : metal.light)
                                           : (dark ? metal.dark : metal.mid)));
        }
    }
    return art;
}

} // namespace

std::optional<Art> drawStructureArt(const std::string& id, const ArtStyle& style) {
    auto words = splitId(id);
    if (id == "generic.floor.deadly" || id == "generic.dark.floor.deadly") {
        return floorArt("deadly", id == "generic.dark.floor.deadly", style);
    }
    if (words[0] == "floorEdge") {
        bool half = words[1] == "half";
        return floorEdgeArt(words.back() == "d6" ? 6 : 4, half ? 8 : 16, style);
    }
    if (id == "floorOverdraw.cornerNearWall") {
        return overdrawArt(style);
    }
    if (words[0] == "door" && words.size() == 5 && words[1] == "frame") {
        return doorFrameArt(words[2], words[3] == "d0" ? 0 : 2, words[4], style);
    }
    if (words[0] == "door" && words.size() == 6 && words[1] == "frame") {
        return doorFrameArt(words[2] + "." + words[3], words[4] == "d0" ? 0 : 2, words[5], style);
    }
    // <generic|moonbase|moonbase.dark>.door.legs.<name>.d<a> and generic.door.floatingThreshold.d<a>
    {
        std::size_t at = id.find(".door.");
        if (at != std::string::npos) {
            std::string owner = id.substr(0, at);
            auto rest = splitId(id.substr(at + 6));
            if (rest.size() == 3 && rest[0] == "legs") {
                return doorLegsArt(owner, rest[2] == "d0" ? 0 : 2, rest[1], style);
            }
            if (rest.size() == 2 && rest[0] == "floatingThreshold") {
                return doorLegsArt(owner, rest[1] == "d0" ? 0 : 2, "floatingThreshold", style);
            }
        }
    }
    if (startsWith(id, "moonbase.wall.screen.") && words.size() == 6) {
        return screenArt(words[3], std::stoi(words[5]), style);
    }
    if (startsWith(id, "moonbase.wallDoorTransition.") || startsWith(id, "moonbase.dark.wallDoorTransition.")) {
        bool dark = words[1] == "dark" || words.back() == "dark";
        bool mask = words.back() == "mask";
        int facing = id.find(".d0") != std::string::npos ? 0 : 2;
        return wallDoorTransitionArt(facing, dark, mask, style);
    }
    if (isPlanetName(words[0])) {
        bool dark = words.size() > 1 && words[1] == "dark";
        std::size_t next = dark ? 2 : 1;
        if (words.size() == next + 1 && words[next] == "floor") {
            return floorArt(words[0], dark, style);
        }
        // Wall names may contain a dash but never a dot, so the id is <planet>[.dark].wall.<name>.d<n>.
        if (words.size() == next + 3 && words[next] == "wall" && (words.back() == "d0" || words.back() == "d2")) {
            return wallArt(words[0], words[next + 1], words.back() == "d0" ? 0 : 2, dark, style);
        }
    }
    return std::nullopt;
}

} // namespace tw::art
