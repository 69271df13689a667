// Quince's wall layers for the castle, the jail and the penitentiary, the courses, rail and plinth every planet's
// Quince walls share, and the shapes they are drawn with.
#include "iso_render.h"
#include "quince_walls.h"
#include "wall_table.h"

#include <algorithm>
#include <cmath>

namespace tw::art {

Rgba pillowStone(const SoftPaint& paint, double bu, double bv, double width, double height) {
    const double r = 1.6;
    double cu = std::clamp(bu, r, width - r);
    double cv = std::clamp(bv, r, height - r);
    if (bu < 1 || bv < 1 || std::hypot(bu - cu, bv - cv) > r) {
        return paint.hue(2);
    }
    if (bv < 2 || bu > width - 1.5) {
        return paint.hue(1);
    }
    return paint.hue(bv > height - 1.5 || bu < 2 ? -1 : 0);
}

int roundedLevel(double nu, double nv) {
    double d = nu * nu + nv * nv;
    if (d > 0.72) {
        return 5;
    }
    double light = nu - nv;
    return light < -0.55 ? 0 : light < 0.1 ? 1 : light < 0.7 ? 2 : 3;
}

double segmentDistance(double u, double v, double u0, double v0, double u1, double v1) {
    double du = u1 - u0;
    double dv = v1 - v0;
    double t = std::clamp(((u - u0) * du + (v - v0) * dv) / (du * du + dv * dv), 0.0, 1.0);
    return std::hypot(u - u0 - t * du, v - v0 - t * dv);
}

namespace {

/// A soft plinth at the foot of the wall.
std::optional<Rgba> plinth(const SoftPaint& paint, double, double v) {
    if (v < 2.5) {
        return paint.hue(v < 1 ? 3 : 1);
    }
    return std::nullopt;
}

/// A rounded rail along the top of the wall and, when `withPlinth`, a soft plinth at its foot; empty between
/// them.
std::optional<Rgba> railAndPlinth(const SoftPaint& paint, const Ramp& trim, double v, bool withPlinth) {
    if (v > 44) {
        return paint.tone(trim, v > 47 ? 0 : v > 46 ? 1 : v > 45 ? 2 : 4);
    }
    if (v > 43) {
        return paint.hue(1);
    }
    return withPlinth ? plinth(paint, 0, v) : std::nullopt;
}

/// An arched, barred window with a sill.
std::optional<Rgba> barredWindow(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    bool opening = std::abs(cu) < 5 && v > 9 && (v < 31 || std::hypot(cu, v - 31) < 5);
    if (opening) {
        for (double bar : {-3.0, 0.0, 3.0}) {
            double d = cu - bar;
            if (std::abs(d) < 1) {
                return paint.tone(style.metal, d < 0 ? 0 : 3);
            }
        }
        if (std::abs(v - 21) < 1) {
            return paint.tone(style.metal, v > 21 ? 1 : 4);
        }
        return paint.flat(v > 26 ? style.metal.deep : style.hue.deep);
    }
    bool ring = std::abs(cu) < 6.2 && v > 9 && (v < 31 || std::hypot(cu, v - 31) < 6.2);
    if (ring) {
        return paint.tone(style.metal, cu < 0 ? 1 : 3);
    }
    if (v > 7.5 && v <= 9 && std::abs(cu) < 7) {
        return paint.tone(style.metal, v > 8.4 ? 0 : 3);
    }
    return std::nullopt;
}

/// A hanging pennant with a rounded foot and a round crest, on a rod with knobbed ends.
std::optional<Rgba> banner(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (std::abs(v - 40.5) < 0.8 && std::abs(cu) < 5) {
        return paint.tone(style.wood, v > 40.5 ? 1 : 4);
    }
    if (std::hypot(std::abs(cu) - 5, v - 40.5) < 1.2) {
        return paint.tone(style.gold, cu < 0 ? 1 : 3);
    }
    bool cloth = std::abs(cu) < 4 && v < 40 && (v > 17 || std::hypot(cu, v - 17) < 4);
    if (!cloth) {
        return std::nullopt;
    }
    bool hem = std::abs(cu) > 3.1 || (v < 17 && std::hypot(cu, v - 17) > 3.1);
    double crest = std::hypot(cu, v - 29);
    if (crest < 2.6) {
        return crest > 1.7   ? paint.tone(style.gold, 1)
               : crest < 0.8 ? paint.tone(style.gold, 0)
                             : paint.tone(style.pink, 4);
    }
    if (hem) {
        return paint.tone(style.gold, cu < 0 ? 2 : 3);
    }
    return paint.tone(style.pink, cu < -1.5 ? 2 : cu > 1.5 ? 4 : 3);
}

/// A round shield with a gold cross over two crossed swords.
std::optional<Rgba> roundShield(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double d = std::hypot(cu, v - 27);
    if (d < 5) {
        if (d > 4.1) {
            return paint.tone(style.gold, cu - (v - 27) < 0 ? 1 : 4);
        }
        if (d < 1.1) {
            return paint.tone(style.gold, 0);
        }
        if (std::abs(cu) < 0.8 || std::abs(v - 27) < 0.8) {
            return paint.tone(style.gold, 2);
        }
        return paint.tone(style.blue, roundedLevel(cu / 4.1, (v - 27) / 4.1) == 0 ? 1 : cu - (v - 27) > 2 ? 4 : 3);
    }
    for (double side : {-1.0, 1.0}) {
        if (segmentDistance(cu, v, -6.5 * side, 36, 5.5 * side, 17) < 0.6) {
            return paint.tone(style.metal, 1);
        }
        if (segmentDistance(cu, v, 5 * side, 19.5, 7 * side, 18.3) < 0.7) {
            return paint.tone(style.wood, 2);
        }
    }
    return std::nullopt;
}

/// A suit of armour on a low stand: plumed round helm, round shoulders, a domed breastplate.
std::optional<Rgba> armour(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    const Ramp& metal = style.metal;
    if (v > 38.8 && std::hypot(cu + 0.8, (v - 39) * 1.3) < 2.8 && cu < 1.6) {
        return paint.tone(style.pink, cu < -1 ? 2 : 4);
    }
    if (std::hypot(cu / 2.5, (v - 36) / 3) < 1) {
        if (std::abs(v - 35.8) < 0.6 && std::abs(cu) < 1.8) {
            return paint.tone(metal, 6);
        }
        return paint.tone(metal, roundedLevel(cu / 2.5, (v - 36) / 3));
    }
    for (double side : {-1.0, 1.0}) {
        if (std::hypot(cu - 3.2 * side, v - 30.5) < 1.9) {
            return paint.tone(metal, roundedLevel((cu - 3.2 * side) / 1.9, (v - 30.5) / 1.9));
        }
        if (v > 20 && v < 29.5 && std::abs(cu - 3.9 * side) < 0.9) {
            return paint.tone(metal, cu * side < 3.9 ? 2 : 4);
        }
        if (v > 4 && v <= 19 && std::abs(cu - 1.5 * side) < 1.1) {
            return paint.tone(metal, std::abs(v - 11) < 0.9 ? 0 : cu < 1.5 * side - 0.3 ? 1 : 3);
        }
        if (v > 2.5 && v <= 4 && std::abs(cu - 1.9 * side) < 1.5) {
            return paint.tone(metal, 3);
        }
    }
    if (std::abs(v - 21.5) < 0.8 && std::abs(cu) < 3) {
        return paint.tone(style.gold, 2);
    }
    if (v > 22 && v < 33 && std::hypot(cu / 3.2, (v - 27) / 5.5) < 1) {
        return paint.tone(metal, roundedLevel(cu / 3.2, (v - 27) / 5.5));
    }
    if (v > 17.5 && v <= 21 && std::abs(cu) < 2.8 - (21 - v) * 0.2) {
        return paint.tone(metal, 3);
    }
    return std::nullopt;
}

/// Battlements along the top: each tile carries one merlon, with the gap between merlons open to the sky.
QuinceLayer battlements(Params& p) {
    const double merlonFrom = p.number("merlonFrom");
    const double merlonTo = p.number("merlonTo");
    const double parapet = p.number("parapetFrom");
    const double split = p.number("parapetSplit");
    const double crenel = p.number("crenelFrom");
    const double cap = p.number("capFrom");
    const double lip = p.number("capLip");
    const RampRef ramp = p.ramp("ramp");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const Ramp& stone = paint.style.*ramp;
        bool merlon = u > merlonFrom && u < merlonTo;
        if (v > crenel && !merlon) {
            return Rgba{};
        }
        if (v > cap) {
            return paint.tone(stone, v > lip ? 0 : 2);
        }
        if (v > parapet && v <= crenel && !merlon) {
            return paint.tone(stone, v > split ? 1 : 4);
        }
        if (v > parapet) {
            return pillowStone(paint, u - merlonFrom, v - parapet, merlonTo - merlonFrom, cap - parapet);
        }
        return std::nullopt;
    };
}

/// A skeleton hung by its wrists from two shackles.
std::optional<Rgba> hangingSkeleton(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    const Ramp& bone = style.stone;
    for (double side : {-1.0, 1.0}) {
        double ring = std::hypot(cu - 4.6 * side, v - 39.5);
        if (ring > 0.5 && ring < 1.4) {
            return paint.tone(style.metal, 2);
        }
        if (std::abs(cu - 4.6 * side) < 0.45 && v > 40.5 && v < 43) {
            return paint.tone(style.metal, 3);
        }
        if (segmentDistance(cu, v, 2.2 * side, 29.5, 4.4 * side, 38.6) < 0.6) {
            return paint.tone(bone, 1);
        }
        if (segmentDistance(cu, v, 1.2 * side, 17, 1.7 * side, 6.5) < 0.6) {
            return paint.tone(bone, 2);
        }
        if (std::abs(v - 6) < 0.6 && std::abs(cu - 2.2 * side) < 1) {
            return paint.tone(bone, 2);
        }
    }
    if (std::hypot(cu / 2.1, (v - 33.6) / 2.4) < 1) {
        bool socket = std::hypot(std::abs(cu) - 0.9, v - 33.8) < 0.6;
        bool teeth = v < 32 && wrap(cu, 1) < 0.35;
        return socket || teeth ? paint.flat(style.hue.deep) : paint.tone(bone, cu < 0.5 ? 0 : 2);
    }
    if (std::abs(cu) < 0.5 && v > 18 && v < 31.5) {
        return paint.tone(bone, 1);
    }
    if (v > 22.5 && v < 30 && wrap(v - 22.5, 2) < 0.9 && std::abs(cu) < 2.9 - std::abs(v - 26.5) * 0.25) {
        return paint.tone(bone, cu < 0 ? 0 : 2);
    }
    double hip = std::hypot(cu / 2.4, (v - 17.6) / 1.3);
    if (hip < 1 && hip > 0.45) {
        return paint.tone(bone, 1);
    }
    return std::nullopt;
}

/// A great iron ring on a round bolt plate, a short chain hanging from it.
std::optional<Rgba> ironRing(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    const Ramp& metal = style.metal;
    double plate = std::hypot(cu, v - 32);
    if (plate < 2.2) {
        return paint.tone(metal, plate < 0.8 ? 0 : cu - (v - 32) < 0 ? 2 : 4);
    }
    double d = std::hypot(cu, v - 25);
    if (std::abs(d - 4.2) < 1.1) {
        double lit = -cu + (v - 25);
        return paint.tone(metal, std::abs(d - 4.2) > 0.7 ? 5 : lit > 2 ? 0 : lit > -2 ? 2 : 4);
    }
    for (int link = 0; link < 3; ++link) {
        double lv = 18.5 - link * 2.6;
        bool across = link % 2 == 1;
        double e = std::hypot(across ? cu / 1.6 : cu / 0.9, across ? (v - lv) / 0.9 : (v - lv) / 1.6);
        if (e < 1 && e > 0.45) {
            return paint.tone(metal, cu < 0 ? 1 : 3);
        }
    }
    return std::nullopt;
}

/// A pipe running under the rail.
QuinceLayer pipe(Params& p) {
    const RampRef ramp = p.ramp("ramp");
    return [=](const SoftPaint& paint, double, double v) -> std::optional<Rgba> {
        if (v > 39.5) {
            return paint.tone(paint.style.*ramp, v > 42.3 ? 1 : v > 41.5 ? 0 : v > 40.5 ? 2 : 4);
        }
        if (v > 38.5) {
            return paint.hue(3);
        }
        return std::nullopt;
    };
}

/// Iron plates with a rivet near each corner.
QuinceLayer rivetedPlates(Params& p) {
    const double from = p.number("from");
    const double width = p.number("width");
    const double height = p.number("height");
    const std::vector<double> along = p.numbers("rivetsAlong");
    const std::vector<double> up = p.numbers("rivetsUp");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        double bv = wrap(v - from, height);
        for (double ru : along) {
            for (double rv : up) {
                double d = std::hypot(u - ru, bv - rv);
                if (d < 1) {
                    return d < 0.5 && u < ru && bv > rv ? paint.hue(-1) : paint.hue(d < 0.6 ? 1 : 3);
                }
            }
        }
        return pillowStone(paint, u, bv, width, height);
    };
}

/// Dressed blocks in courses from `from` up, each course shifted along by `stagger` from the one below.
QuinceLayer pillowCourses(Params& p) {
    const double from = p.number("from");
    const double width = p.number("width");
    const double height = p.number("height");
    const double stagger = p.number("stagger");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        double row = std::floor((v - from) / height);
        return pillowStone(paint, wrap(u + (int(row) % 2) * stagger, width), wrap(v - from, height), width, height);
    };
}

/// The rail and plinth as a layer, the rail in the `trim` ramp.
QuinceLayer rail(Params& p) {
    const RampRef trim = p.ramp("trim");
    const bool plinth = p.flag("plinth");
    return [=](const SoftPaint& paint, double, double v) { return railAndPlinth(paint, paint.style.*trim, v, plinth); };
}

} // namespace

void addQuinceWallLayers(QuinceLayerKinds& kinds) {
    kinds.insert({
        {"rail", rail},
        {"plinth", plainQuince<plinth>},
        {"pillowCourses", pillowCourses},
        {"barredWindow", centredQuince<barredWindow>},
        {"battlements", battlements},
        {"banner", centredQuince<banner>},
        {"roundShield", centredQuince<roundShield>},
        {"armour", centredQuince<armour>},
        {"pipe", pipe},
        {"hangingSkeleton", centredQuince<hangingSkeleton>},
        {"ironRing", centredQuince<ironRing>},
        {"rivetedPlates", rivetedPlates},
    });
}

} // namespace tw::art
