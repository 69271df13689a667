// Quince's wall layers for the jungle lodge (logs, a tall shield, a window onto the jungle at sunset), the moonbase
// (ribbed panels, portholes onto space, a spark coil) and the market (fruit stalls under a scalloped awning).
#include "art.h"
#include "iso_render.h"
#include "quince_walls.h"
#include "wall_table.h"

#include <cmath>
#include <map>
#include <vector>

namespace tw::art {

namespace {

/// Horizontal logs, each lit along its upper half and parted from the next by a shadowed groove.
std::optional<Rgba> logs(const SoftPaint& paint, double u, double v) {
    double lv = wrap(v - 2.5, 6);
    int log = int((v - 2.5) / 6);
    double knotU = 2 + patternNoise(log, 0, 89) * 12;
    double knot = std::hypot((u - knotU) / 1.4, lv - 3.2);
    if (knot < 1 && patternNoise(log, 1, 89) < 0.5) {
        return paint.hue(knot < 0.45 ? 3 : 2);
    }
    return paint.hue(lv < 0.8 ? 3 : lv < 1.8 ? 2 : lv < 2.8 ? 1 : lv < 5.2 ? 0 : 1);
}

/// A tall oval hide shield with zigzag bands, over two crossed spears.
std::optional<Rgba> hideShield(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double e = std::hypot(cu / 3.9, (v - 25) / 11);
    if (e < 1) {
        if (e > 0.86) {
            return paint.tone(style.wood, cu < 0 ? 3 : 5);
        }
        if (std::abs(cu) < 0.6) {
            return paint.tone(style.wood, v > 25 ? 1 : 2);
        }
        double zig = std::abs(wrap(cu + 8, 2) - 1) * 1.2;
        double band = wrap(v - zig, 6);
        if (band < 1.1) {
            return paint.tone(style.stone, 0);
        }
        if (band > 3 && band < 4.1) {
            return paint.tone(style.pink, 4);
        }
        return paint.tone(style.red, cu < -1.5 ? 2 : cu > 1.5 ? 4 : 3);
    }
    for (double side : {-1.0, 1.0}) {
        double hv = 42 - std::abs(cu + 5.5 * side) * 1.6;
        if (v > 38.5 && v < hv && std::abs(cu + 5.5 * side) < 1.6 && cu * side < 0) {
            return paint.tone(style.metal, cu < 0 ? 0 : 2);
        }
        if (segmentDistance(cu, v, 5.6 * side, 5, -5.5 * side, 38.5) < 0.55) {
            return paint.tone(style.wood, 3);
        }
    }
    return std::nullopt;
}

/// A round-headed window onto the jungle at sunset: a low sun, a palm and dark leaves against a warm sky.
std::optional<Rgba> jungleWindow(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    auto inside = [cu, v](double grow) {
        return std::abs(cu) < 5 + grow && v > 12 - grow && (v < 30 || std::hypot(cu, v - 30) < 5 + grow);
    };
    if (!inside(1.3)) {
        return v > 10 && v <= 12 && std::abs(cu) < 7 ? std::optional(paint.tone(style.wood, v > 11 ? 1 : 4))
                                                     : std::nullopt;
    }
    if (!inside(0)) {
        return paint.tone(style.wood, cu - (v - 24) * 0.3 < 0 ? 2 : 4);
    }
    const Ramp& leaf = style.blue;
    double ground = 16 + std::sin(cu * 1.4) * 1.6;
    if (v < ground) {
        return paint.tone(leaf, v < ground - 1 ? 6 : 5);
    }
    if (segmentDistance(cu, v, 2.6, 14, -0.6, 29.5) < 0.6) {
        return paint.tone(leaf, 6);
    }
    for (auto [eu, ev] : {std::pair{-4.6, 27.0}, std::pair{-4.0, 32.5}, std::pair{3.2, 32.2}, std::pair{4.6, 27.6}}) {
        double along = segmentDistance(cu, v, -0.6, 29.5, eu, ev);
        if (along < 0.8) {
            return paint.tone(leaf, 5);
        }
    }
    if (std::hypot(cu + 2.2, v - 20) < 2) {
        return paint.tone(style.stone, 0);
    }
    return paint.tone(style.gold, v > 28 ? 0 : v > 23 ? 1 : 2);
}

enum class View { stars, glass, ringedPlanet, moon };

/// A rounded porthole framed in bevelled metal, looking onto space (stars, a ringed planet or the moon) or
/// onto lit glass.
std::optional<Rgba> porthole(const SoftPaint& paint, View view, double cu, double v) {
    const ArtStyle& style = paint.style;
    auto edge = [cu, v](double inset) {
        double ru = std::max(std::abs(cu) - (5.2 - inset - 3), 0.0);
        double rv = std::max(std::abs(v - 25) - (12 - inset - 3), 0.0);
        return std::hypot(ru, rv) < 3;
    };
    if (!edge(0)) {
        return std::nullopt;
    }
    if (!edge(1.4)) {
        bool bolt = std::hypot(std::abs(cu) - 3.6, std::abs(v - 25) - 10.4) < 0.6;
        return paint.tone(style.metal, bolt ? 4 : cu + (v - 25) * 0.4 < 0 ? 0 : 3);
    }
    if (view == View::glass) {
        double streak = wrap(cu + (v - 25) * 0.6 + 8, 7);
        return paint.tone(style.blue, streak < 1 ? 0 : streak < 2 ? 1 : 2);
    }
    if (view == View::ringedPlanet && std::hypot(cu - 1.5, v - 31) < 2.3) {
        return paint.tone(style.blue, roundedLevel((cu - 1.5) / 2.3, (v - 31) / 2.3));
    }
    if (view == View::ringedPlanet && std::abs(v - 31 - (cu - 1.5) * 0.3) < 0.45 && std::abs(cu - 1.5) < 3.8) {
        return paint.tone(style.pink, 2);
    }
    if (view == View::moon && std::hypot(cu + 1.5, v - 31) < 2 && std::hypot(cu - 0.3, v - 32) > 2) {
        return paint.tone(style.stone, 0);
    }
    bool star = patternNoise(int(cu * 2 + 20), int(v * 2), 97) < 0.06;
    return star ? paint.tone(style.blue, 0) : paint.flat(style.metal.deep);
}

/// A spark coil: a copper-wound column on a round foot, crowned with a lit sphere throwing sparks.
std::optional<Rgba> sparkCoil(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double ball = std::hypot(cu, v - 37);
    if (ball < 3.2) {
        return paint.tone(style.blue, roundedLevel(cu / 3.2, (v - 37) / 3.2) - 1);
    }
    for (double side : {-1.0, 1.0}) {
        double zig = std::abs(wrap(cu * side, 1.4) - 0.7);
        if (cu * side > 3.2 && cu * side < 6.5 && std::abs(v - 38.5 - (cu * side - 3.2) * 0.4 - zig) < 0.45) {
            return paint.tone(style.blue, 0);
        }
    }
    if (v > 8 && v < 34 && std::abs(cu) < 2.2) {
        bool winding = wrap(v, 1.5) < 0.9;
        return winding ? paint.tone(style.wood, cu < -0.6 ? 0 : cu < 0.8 ? 1 : 3) : paint.tone(style.wood, 5);
    }
    if (v > 2.5 && v <= 8 && std::abs(cu) < 3.8 - (v - 2.5) * 0.15) {
        return paint.tone(style.metal, v > 7 ? 0 : cu < -1 ? 1 : 3);
    }
    return std::nullopt;
}

/// Ribbed lower panels, smooth upper panels and a small lamp, all in soft bevels.
std::optional<Rgba> moonbasePanels(const SoftPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    double lamp = std::hypot(u - 13, v - 39.5);
    if (lamp < 1.2) {
        return paint.tone(style.blue, lamp < 0.6 ? 0 : 2);
    }
    if (v < 23.5) {
        if (v > 4.5 && v < 21.5 && wrap(u, 4) < 1) {
            return paint.hue(2);
        }
        return pillowStone(paint, u, v - 2.5, 16, 21);
    }
    return pillowStone(paint, u, v - 23.5, 16, 19.5);
}

/// A round fruit: lit on its upper left, with a stalk; empty outside it.
std::optional<Rgba> fruit(const SoftPaint& paint, const Ramp& ramp, double du, double dv, double radius) {
    const ArtStyle& style = paint.style;
    if (std::abs(du) < 0.4 && dv > radius - 0.4 && dv < radius + 0.6) {
        return paint.tone(style.wood, 5);
    }
    double d = std::hypot(du / radius, dv / radius);
    if (d >= 1) {
        return std::nullopt;
    }
    if (d < 0.35 && du < 0 && dv > 0) {
        return paint.tone(ramp, 0);
    }
    return paint.tone(ramp, roundedLevel(du / radius, dv / radius) > 4 ? 5 : du - dv > 0.5 ? 3 : 2);
}

/// A pyramid of fruit standing on v = base: rows of `count`, count - 1, ... fruits.
std::optional<Rgba> fruitPile(const SoftPaint& paint, double cu, double v, double base, int count, double radius,
                              int seed) {
    const ArtStyle& style = paint.style;
    const Ramp* kinds[] = {&style.pink, &style.gold, &style.wood, &style.blue};
    for (int row = count - 1; row >= 0; --row) {
        int inRow = count - row;
        double rv = base + radius + row * radius * 1.7;
        for (int i = 0; i < inRow; ++i) {
            double fu = (i - (inRow - 1) / 2.0) * radius * 2;
            const Ramp& kind = *kinds[int(patternNoise(row, i, seed) * 4)];
            if (auto pixel = fruit(paint, kind, cu - fu, v - rv, radius)) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

/// A striped awning along the top of the stalls, hanging in scallops.
std::optional<Rgba> awning(const SoftPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    int stripe = int(std::floor(u / 4)) % 2;
    const Ramp& ramp = stripe == 0 ? style.pink : style.stone;
    if (v > 39) {
        return paint.tone(ramp, v > 46.5 ? 0 : v > 41 ? 1 : 3);
    }
    if (std::hypot(wrap(u, 4) - 2, v - 39) < 2) {
        return paint.tone(ramp, 3);
    }
    if (v > 36) {
        return paint.hue(v > 37.5 ? 2 : 1);
    }
    return std::nullopt;
}

/// The stalls' corner posts at the tile edges.
std::optional<Rgba> stallPosts(const SoftPaint& paint, double u, double) {
    if (u < 1 || u > 15) {
        return paint.tone(paint.style.wood, u < 1 ? 2 : 3);
    }
    return std::nullopt;
}

/// An arched way through between two stalls with a lantern hung in it.
std::optional<Rgba> passage(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    bool opening = std::abs(cu) < 5.5 && (v < 27 || std::hypot(cu, v - 27) < 5.5);
    bool frame = std::abs(cu) < 6.7 && (v < 27 || std::hypot(cu, v - 27) < 6.7);
    if (std::hypot(cu, v - 26) < 1.3) {
        return paint.tone(style.gold, cu < 0 ? 0 : 1);
    }
    if (std::abs(cu) < 0.4 && v > 27 && v < 32.5) {
        return paint.tone(style.metal, 3);
    }
    if (opening) {
        return paint.hue(v < 5 ? 2 : v < 8 ? 3 : 4);
    }
    if (frame) {
        return paint.tone(style.wood, cu < 0 ? 2 : 4);
    }
    return std::nullopt;
}

struct Pile {
    double base = 0;
    int count = 0;
    double radius = 0;
    int seed = 0;
};

/// A wooden counter up to `counter`, perhaps a shelf above it, and piles of fruit, the first pile that paints
/// a pixel winning.
QuinceLayer fruitStall(Params& p) {
    const double counter = p.number("counter");
    std::optional<std::vector<double>> shelf;
    if (p.has("shelf")) {
        shelf = p.numbers("shelf", 3);
    }
    std::vector<Pile> piles;
    for (const auto& entry : p.raw("piles")) {
        Params pile(entry, p.context() + " pile");
        piles.push_back({pile.number("base"), pile.integer("count"), pile.number("radius"), pile.integer("seed")});
        pile.finish();
    }
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (v < counter) {
            return paint.tone(style.wood, v > counter - 1 ? 1 : wrap(u, 4) < 1 ? 5 : 3);
        }
        if (shelf && v > (*shelf)[0] && v < (*shelf)[2]) {
            return paint.tone(style.wood, v > (*shelf)[1] ? 1 : 4);
        }
        for (const Pile& pile : piles) {
            if (auto pixel = fruitPile(paint, cu, v, pile.base, pile.count, pile.radius, pile.seed)) {
                return pixel;
            }
        }
        return std::nullopt;
    };
}

QuinceLayer portholeLayer(Params& p) {
    static const std::map<std::string, View> views = {
        {"stars", View::stars}, {"glass", View::glass}, {"ringedPlanet", View::ringedPlanet}, {"moon", View::moon}};
    std::string name = p.text("view");
    auto found = views.find(name);
    if (found == views.end()) {
        p.fail("unknown view \"" + name + "\" (stars, glass, ringedPlanet or moon)");
    }
    View view = found->second;
    return [view](const SoftPaint& paint, double u, double v) { return porthole(paint, view, u - 8, v); };
}

} // namespace

void addQuinceOutpostLayers(QuinceLayerKinds& kinds) {
    kinds.insert({
        {"logs", plainQuince<logs>},
        {"hideShield", centredQuince<hideShield>},
        {"jungleWindow", centredQuince<jungleWindow>},
        {"porthole", portholeLayer},
        {"sparkCoil", centredQuince<sparkCoil>},
        {"ribbedPanels", plainQuince<moonbasePanels>},
        {"awning", plainQuince<awning>},
        {"stallPosts", plainQuince<stallPosts>},
        {"passage", centredQuince<passage>},
        {"fruitStall", fruitStall},
    });
}

} // namespace tw::art
