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

/// Horizontal logs from `from` up, each lit along its upper half and parted from the next by a shadowed
/// groove; about one log in `1 / knots` has a knot somewhere between `knotFrom` and `knotFrom + knotSpan`.
QuinceLayer logs(Params& p) {
    const double from = p.number("from");
    const double height = p.number("height");
    const double knotFrom = p.number("knotFrom");
    const double knotSpan = p.number("knotSpan");
    const double knotWidth = p.number("knotWidth");
    const double knotHeight = p.number("knotHeight");
    const double knots = p.number("knots");
    const int seed = p.integer("knotSeed");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        double lv = wrap(v - from, height);
        int log = int((v - from) / height);
        double knotU = knotFrom + patternNoise(log, 0, seed) * knotSpan;
        double knot = std::hypot((u - knotU) / knotWidth, lv - knotHeight);
        if (knot < 1 && patternNoise(log, 1, seed) < knots) {
            return paint.hue(knot < 0.45 ? 3 : 2);
        }
        return paint.hue(lv < 0.8 ? 3 : lv < 1.8 ? 2 : lv < 2.8 ? 1 : lv < 5.2 ? 0 : 1);
    };
}

/// A hide shield's sizes (below).
struct HideShield {
    double centre = 0;
    double halfWidth = 0;
    double halfHeight = 0;
    double rim = 0;
    double spine = 0;
    double pitch = 0;
    std::vector<double> shaftFrom;
    std::vector<double> shaftTo;
    double shaft = 0;
    double headTip = 0;
};

std::optional<Rgba> hideShieldPixel(const SoftPaint& paint, const HideShield& shape, double cu, double v) {
    const ArtStyle& style = paint.style;
    const auto& [centre, halfWidth, halfHeight, rim, spine, pitch, shaftFrom, shaftTo, shaft, headTip] = shape;
    double e = std::hypot(cu / halfWidth, (v - centre) / halfHeight);
    if (e < 1) {
        if (e > rim) {
            return paint.tone(style.wood, cu < 0 ? 3 : 5);
        }
        if (std::abs(cu) < spine) {
            return paint.tone(style.wood, v > centre ? 1 : 2);
        }
        double zig = std::abs(wrap(cu + 8, 2) - 1) * 1.2;
        double band = wrap(v - zig, pitch);
        if (band < 1.1) {
            return paint.tone(style.stone, 0);
        }
        if (band > 3 && band < 4.1) {
            return paint.tone(style.pink, 4);
        }
        return paint.tone(style.red, cu < -1.5 ? 2 : cu > 1.5 ? 4 : 3);
    }
    for (double side : {-1.0, 1.0}) {
        double head = cu - shaftTo[0] * side;
        double hv = headTip - std::abs(head) * 1.6;
        if (v > shaftTo[1] && v < hv && std::abs(head) < 1.6 && cu * side < 0) {
            return paint.tone(style.metal, cu < 0 ? 0 : 2);
        }
        if (segmentDistance(cu, v, shaftFrom[0] * side, shaftFrom[1], shaftTo[0] * side, shaftTo[1]) < shaft) {
            return paint.tone(style.wood, 3);
        }
    }
    return std::nullopt;
}

/// A tall oval hide shield (round `centre`, `halfWidth` by `halfHeight`, its rim outside `rimInside` of that, a
/// spine `spineHalfWidth` each way) with zigzag bands every `bandPitch`, over two crossed spears: the left
/// spear's shaft from `shaftFrom` to `shaftTo` (the right one mirrors it), its head up to `headTip`.
QuinceLayer hideShield(Params& p) {
    HideShield shape{p.number("centre"),        p.number("halfWidth"),      p.number("halfHeight"),
                     p.number("rimInside"),     p.number("spineHalfWidth"), p.number("bandPitch"),
                     p.numbers("shaftFrom", 2), p.numbers("shaftTo", 2),    p.number("shaftHalfWidth"),
                     p.number("headTip")};
    return [shape](const SoftPaint& paint, double u, double v) { return hideShieldPixel(paint, shape, u - 8, v); };
}

/// A round-headed window onto the jungle at sunset: a low sun, a palm and dark leaves against a warm sky. The
/// opening is `halfWidth` each way from `sill` up, arched round `springing`, in a frame `frame` wide over a
/// ledge; the palm's trunk runs from `trunkFoot` to `trunkTop`, where its fronds spread to their ends.
QuinceLayer jungleWindow(Params& p) {
    const double halfWidth = p.number("halfWidth");
    const double sill = p.number("sill");
    const double springing = p.number("springing");
    const double frame = p.number("frame");
    const double ledge = p.number("ledgeFrom");
    const double ledgeHalf = p.number("ledgeHalfWidth");
    const double ledgeLit = p.number("ledgeLit");
    const double groundAt = p.number("groundAt");
    const auto foot = p.numbers("trunkFoot", 2);
    const auto crown = p.numbers("trunkTop", 2);
    const auto fronds = p.rows("fronds", 2);
    const auto sun = p.numbers("sun", 2);
    const double sunRadius = p.number("sunRadius");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        auto inside = [&](double grow) {
            return std::abs(cu) < halfWidth + grow && v > sill - grow &&
                   (v < springing || std::hypot(cu, v - springing) < halfWidth + grow);
        };
        if (!inside(frame)) {
            return v > ledge && v <= sill && std::abs(cu) < ledgeHalf
                       ? std::optional(paint.tone(style.wood, v > ledgeLit ? 1 : 4))
                       : std::nullopt;
        }
        if (!inside(0)) {
            return paint.tone(style.wood, cu - (v - 24) * 0.3 < 0 ? 2 : 4);
        }
        const Ramp& leaf = style.blue;
        double ground = groundAt + std::sin(cu * 1.4) * 1.6;
        if (v < ground) {
            return paint.tone(leaf, v < ground - 1 ? 6 : 5);
        }
        if (segmentDistance(cu, v, foot[0], foot[1], crown[0], crown[1]) < 0.6) {
            return paint.tone(leaf, 6);
        }
        for (const auto& end : fronds) {
            if (segmentDistance(cu, v, crown[0], crown[1], end[0], end[1]) < 0.8) {
                return paint.tone(leaf, 5);
            }
        }
        if (std::hypot(cu - sun[0], v - sun[1]) < sunRadius) {
            return paint.tone(style.stone, 0);
        }
        return paint.tone(style.gold, v > 28 ? 0 : v > 23 ? 1 : 2);
    };
}

enum class View { stars, glass, ringedPlanet, moon };

/// A porthole's frame: a rounded rectangle of half sizes `halfWidth` x `halfHeight` round `centre`, with
/// corners of `corner` radius, a bevelled rim `frame` wide and a bolt in each corner of the rim.
struct Porthole {
    View view = View::stars;
    double centre = 0;
    double halfWidth = 0;
    double halfHeight = 0;
    double corner = 0;
    double frame = 0;
    double boltAlong = 0;
    double boltUp = 0;
    double boltRadius = 0;
};

/// A rounded porthole framed in bevelled metal, looking onto space (stars, a ringed planet or the moon) or
/// onto lit glass.
std::optional<Rgba> porthole(const SoftPaint& paint, const Porthole& shape, double cu, double v) {
    const ArtStyle& style = paint.style;
    const View view = shape.view;
    auto edge = [&shape, cu, v](double inset) {
        double ru = std::max(std::abs(cu) - (shape.halfWidth - inset - shape.corner), 0.0);
        double rv = std::max(std::abs(v - shape.centre) - (shape.halfHeight - inset - shape.corner), 0.0);
        return std::hypot(ru, rv) < shape.corner;
    };
    if (!edge(0)) {
        return std::nullopt;
    }
    if (!edge(shape.frame)) {
        bool bolt =
            std::hypot(std::abs(cu) - shape.boltAlong, std::abs(v - shape.centre) - shape.boltUp) < shape.boltRadius;
        return paint.tone(style.metal, bolt ? 4 : cu + (v - shape.centre) * 0.4 < 0 ? 0 : 3);
    }
    if (view == View::glass) {
        double streak = wrap(cu + (v - shape.centre) * 0.6 + 8, 7);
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

/// A spark coil: a copper-wound column on a round foot, crowned with a lit sphere throwing sparks out to
/// `sparksReach` either side.
QuinceLayer sparkCoil(Params& p) {
    const double ballAt = p.number("ballAt");
    const double ball = p.number("ballRadius");
    const double sparksAt = p.number("sparksAt");
    const double reach = p.number("sparksReach");
    const double columnFrom = p.number("columnFrom");
    const double columnTo = p.number("columnTo");
    const double column = p.number("columnHalfWidth");
    const double pitch = p.number("windingPitch");
    const double winding = p.number("winding");
    const double footFrom = p.number("footFrom");
    const double foot = p.number("footHalfWidth");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (std::hypot(cu, v - ballAt) < ball) {
            return paint.tone(style.blue, roundedLevel(cu / ball, (v - ballAt) / ball) - 1);
        }
        for (double side : {-1.0, 1.0}) {
            double zig = std::abs(wrap(cu * side, 1.4) - 0.7);
            if (cu * side > ball && cu * side < reach &&
                std::abs(v - sparksAt - (cu * side - ball) * 0.4 - zig) < 0.45) {
                return paint.tone(style.blue, 0);
            }
        }
        if (v > columnFrom && v < columnTo && std::abs(cu) < column) {
            bool wound = wrap(v, pitch) < winding;
            return wound ? paint.tone(style.wood, cu < -0.6 ? 0 : cu < 0.8 ? 1 : 3) : paint.tone(style.wood, 5);
        }
        if (v > footFrom && v <= columnFrom && std::abs(cu) < foot - (v - footFrom) * 0.15) {
            return paint.tone(style.metal, v > columnFrom - 1 ? 0 : cu < -1 ? 1 : 3);
        }
        return std::nullopt;
    };
}

/// A ribbed lower panel from `from` to `split`, a smooth upper panel `upperHeight` high and a small lamp, all
/// in soft bevels.
QuinceLayer ribbedPanels(Params& p) {
    const auto lampAt = p.numbers("lamp", 2);
    const double lampRadius = p.number("lampRadius");
    const double lampGlint = p.number("lampGlint");
    const RampRef lampRamp = p.ramp("lampRamp");
    const double from = p.number("from");
    const double split = p.number("split");
    const double upper = p.number("upperHeight");
    const double ribsFrom = p.number("ribsFrom");
    const double ribsTo = p.number("ribsTo");
    const double pitch = p.number("ribPitch");
    const double rib = p.number("rib");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        double lamp = std::hypot(u - lampAt[0], v - lampAt[1]);
        if (lamp < lampRadius) {
            return paint.tone(paint.style.*lampRamp, lamp < lampGlint ? 0 : 2);
        }
        if (v < split) {
            if (v > ribsFrom && v < ribsTo && wrap(u, pitch) < rib) {
                return paint.hue(2);
            }
            return pillowStone(paint, u, v - from, 16, split - from);
        }
        return pillowStone(paint, u, v - split, 16, upper);
    };
}

/// A round fruit: lit on its upper left, with a stalk; empty outside it.
std::optional<Rgba> fruit(const SoftPaint& paint, const Ramp& ramp, double du, double dv, double radius) {
    const ArtStyle& style = paint.style;
    // Tested before the round body because the stalk sticks out 0.6 above it.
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
    // Level 5 is the only one above 4, so roundedLevel here just picks out the rim; the rest is
    // split into a lit and a shaded part.
    return paint.tone(ramp, roundedLevel(du / radius, dv / radius) > 4 ? 5 : du - dv > 0.5 ? 3 : 2);
}

/// A pyramid of fruit standing on v = base: rows of `count`, count - 1, ... fruits.
std::optional<Rgba> fruitPile(const SoftPaint& paint, double cu, double v, double base, int count, double radius,
                              int seed) {
    const ArtStyle& style = paint.style;
    const Ramp* kinds[] = {&style.pink, &style.gold, &style.wood, &style.blue};
    // Goes from the top row down and takes the first hit, so upper fruits and their stalks cover
    // the row below. With count 3, base 22 and radius 1.5 the bottom row holds three fruits
    // centred at v = 23.5, and the top one sits at 28.6. A count of 0 gives nothing.
    for (int row = count - 1; row >= 0; --row) {
        int inRow = count - row;
        // Rows rise by 1.7 radii, less than a diameter, so each fruit settles into the hollow
        // between two below it.
        double rv = base + radius + row * radius * 1.7;
        for (int i = 0; i < inRow; ++i) {
            double fu = (i - (inRow - 1) / 2.0) * radius * 2;
            // The noise depends on row, place and seed, not on the pixel, so a fruit has one
            // colour throughout. It has to stay below 1 to keep the index within the four kinds.
            const Ramp& kind = *kinds[int(patternNoise(row, i, seed) * 4)];
            if (auto pixel = fruit(paint, kind, cu - fu, v - rv, radius)) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

/// An awning along the top of the stalls in stripes `stripe` wide of two ramps, its edge at `edge` hanging in
/// scallops, its shadow on the wall down to `shadowFrom`.
QuinceLayer awning(Params& p) {
    const double width = p.number("stripe");
    const auto ramps = p.ramps("ramps");
    if (ramps.size() != 2) {
        p.fail("\"ramps\" must name the two stripes' ramps");
    }
    const RampRef first = ramps[0];
    const RampRef second = ramps[1];
    const double edge = p.number("edge");
    const double shadowFrom = p.number("shadowFrom");
    const double scallop = width / 2;
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        int stripe = int(std::floor(u / width)) % 2;
        const Ramp& ramp = stripe == 0 ? paint.style.*first : paint.style.*second;
        if (v > edge) {
            return paint.tone(ramp, v > 46.5 ? 0 : v > 41 ? 1 : 3);
        }
        if (std::hypot(wrap(u, width) - scallop, v - edge) < scallop) {
            return paint.tone(ramp, 3);
        }
        if (v > shadowFrom) {
            return paint.hue(v > 37.5 ? 2 : 1);
        }
        return std::nullopt;
    };
}

/// The stalls' corner posts, `width` wide at the tile edges, so a run of tiles is a row of stalls.
QuinceLayer stallPosts(Params& p) {
    const double width = p.number("width");
    const RampRef ramp = p.ramp("ramp");
    return [=](const SoftPaint& paint, double u, double) -> std::optional<Rgba> {
        if (u < width || u > 16 - width) {
            return paint.tone(paint.style.*ramp, u < width ? 2 : 3);
        }
        return std::nullopt;
    };
}

/// An arched way through between two stalls (`halfWidth` each way, arched round `springing`, in a frame out to
/// `frame`) with a lantern hung in it on a cord from `cordFrom` to `cordTo`.
QuinceLayer passage(Params& p) {
    const double halfWidth = p.number("halfWidth");
    const double springing = p.number("springing");
    const double frameOut = p.number("frame");
    const double lanternAt = p.number("lanternAt");
    const double lantern = p.number("lanternRadius");
    const double cordFrom = p.number("cordFrom");
    const double cordTo = p.number("cordTo");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        bool opening = std::abs(cu) < halfWidth && (v < springing || std::hypot(cu, v - springing) < halfWidth);
        bool frame = std::abs(cu) < frameOut && (v < springing || std::hypot(cu, v - springing) < frameOut);
        if (std::hypot(cu, v - lanternAt) < lantern) {
            return paint.tone(style.gold, cu < 0 ? 0 : 1);
        }
        if (std::abs(cu) < 0.4 && v > cordFrom && v < cordTo) {
            return paint.tone(style.metal, 3);
        }
        if (opening) {
            return paint.hue(v < 5 ? 2 : v < 8 ? 3 : 4);
        }
        if (frame) {
            return paint.tone(style.wood, cu < 0 ? 2 : 4);
        }
        return std::nullopt;
    };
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
    Porthole shape{found->second,          p.number("centre"), p.number("halfWidth"),
                   p.number("halfHeight"), p.number("corner"), p.number("frame"),
                   p.number("boltAlong"),  p.number("boltUp"), p.number("boltRadius")};
    return [shape](const SoftPaint& paint, double u, double v) { return porthole(paint, shape, u - 8, v); };
}

} // namespace

void addQuinceOutpostLayers(QuinceLayerKinds& kinds) {
    kinds.insert({
        {"logs", logs},
        {"hideShield", hideShield},
        {"jungleWindow", jungleWindow},
        {"porthole", portholeLayer},
        {"sparkCoil", sparkCoil},
        {"ribbedPanels", ribbedPanels},
        {"awning", awning},
        {"stallPosts", stallPosts},
        {"passage", passage},
        {"fruitStall", fruitStall},
    });
}

} // namespace tw::art
