// Quince's wall layers for the castle, the jail and the penitentiary, the courses, rail and plinth every planet's
// Quince walls share, and the shapes they are drawn with.
#include "iso_render.h"
#include "quince_walls.h"
#include "wall_table.h"

#include <algorithm>
#include <cmath>

namespace tw::art {

// Paints wall layers one pixel at a time, with u running along a tile and v rising from the floor.
// Each settings-driven factory reads its numbers from Params once and returns a lambda that owns
// copies of them, so painting never goes back to the settings. A painter tests its shapes from
// front to back and returns at the first hit, so the order of the tests is the overlap; nullopt
// means it has nothing at that pixel. The three helpers ahead of the unnamed namespace supply the
// stone, the round shading and the slanted strokes, and the last function enters every kind by
// name.
Rgba pillowStone(const SoftPaint& paint, double bu, double bv, double width, double height) {
    const double r = 1.6;
    // Clamping to a rectangle inset by r gives the nearest point of the block's core, so the
    // distance to it exceeds r only in the corners. Width and height must be at least 3.2, or the
    // clamp's bounds cross.
    double cu = std::clamp(bu, r, width - r);
    double cv = std::clamp(bv, r, height - r);
    // The joint is drawn on the left and bottom only, since the neighbouring blocks bring the
    // other two. In a block 8 wide, a pixel 0.1 in from the top and right edges is hypot(1.5, 1.5)
    // = 2.12 from the core, so it becomes joint too.
    if (bu < 1 || bv < 1 || std::hypot(bu - cu, bv - cv) > r) {
        return paint.hue(2);
    }
    // Shade is tested before light, so the lower right wins where the two edges meet, at the top
    // right and bottom left.
    if (bv < 2 || bu > width - 1.5) {
        return paint.hue(1);
    }
    return paint.hue(bv > height - 1.5 || bu < 2 ? -1 : 0);
}

// Shading level for a point on a ball or dome, with nu and nv scaled so that the edge lies at 1.
// Light comes from the upper left: (-0.4, 0.4) gives -0.8 and level 0, the centre gives level 1,
// and (0.5, -0.5) gives level 3. The outer band, past a squared distance of 0.72, is level 5 on
// all sides as an outline; 4 is not used.
int roundedLevel(double nu, double nv) {
    double d = nu * nu + nv * nv;
    if (d > 0.72) {
        return 5;
    }
    double light = nu - nv;
    return light < -0.55 ? 0 : light < 0.1 ? 1 : light < 0.7 ? 2 : 3;
}

// Distance from (u, v) to the stroke between two ends, which must differ because their squared
// distance is the divisor. Clamping t gives the stroke round ends: for (0, 0) to (4, 0), the point
// (6, 3) has t = 1.5, held at 1, and so lies hypot(2, 3) = 3.6 away.
double segmentDistance(double u, double v, double u0, double v0, double u1, double v1) {
    double du = u1 - u0;
    double dv = v1 - v0;
    double t = std::clamp(((u - u0) * du + (v - v0) * dv) / (du * du + dv * dv), 0.0, 1.0);
    return std::hypot(u - u0 - t * du, v - v0 - t * dv);
}

namespace {

/// A soft plinth at the foot of the wall.
std::optional<Rgba> plinth(const SoftPaint& paint, double, double v) {
    // The lowest unit is darker, which rounds the plinth off towards the floor.
    if (v < 2.5) {
        return paint.hue(v < 1 ? 3 : 1);
    }
    return std::nullopt;
}

/// A rounded rail along the top of the wall and, when `withPlinth`, a soft plinth at its foot; empty between
/// them.
std::optional<Rgba> railAndPlinth(const SoftPaint& paint, const Ramp& trim, double v, bool withPlinth) {
    // Four bands one unit high, stepping from level 0 at the top to 4 at the underside, make the
    // rail look round. The jump from 2 to 4 marks its lower edge.
    if (v > 44) {
        return paint.tone(trim, v > 47 ? 0 : v > 46 ? 1 : v > 45 ? 2 : 4);
    }
    // The rail's shadow, one unit high, takes the wall's own hue and not the trim.
    if (v > 43) {
        return paint.hue(1);
    }
    return withPlinth ? plinth(paint, 0, v) : std::nullopt;
}

/// An arched, barred window with a sill: an opening `halfWidth` wide each way from `sill` up, its arch round
/// `springing`, a metal `ring` round it, upright `bars` and a crossbar, dark sky above `skyFrom`.
QuinceLayer barredWindow(Params& p) {
    // Widths and bar positions are measured from the tile's middle, while heights are plain v
    // values.
    const double halfWidth = p.number("halfWidth");
    const double sill = p.number("sill");
    const double springing = p.number("springing");
    const std::vector<double> bars = p.numbers("bars");
    const double bar = p.number("barHalfWidth");
    const double crossbar = p.number("crossbar");
    const double crossbarHalf = p.number("crossbarHalfHeight");
    const double skyFrom = p.number("skyFrom");
    const double ring = p.number("ring");
    const double ledge = p.number("ledgeFrom");
    const double ledgeHalf = p.number("ledgeHalfWidth");
    const double ledgeLit = p.number("ledgeLit");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        // Below the springing line only the width counts; above it a half circle of the same
        // radius takes over, so the sides run into the arch without a step.
        bool opening =
            std::abs(cu) < halfWidth && v > sill && (v < springing || std::hypot(cu, v - springing) < halfWidth);
        if (opening) {
            // Bars are tested before the crossbar, so they pass in front of it. Each is split down
            // its middle, lit on the left and dark on the right.
            for (double at : bars) {
                double d = cu - at;
                if (std::abs(d) < bar) {
                    return paint.tone(style.metal, d < 0 ? 0 : 3);
                }
            }
            if (std::abs(v - crossbar) < crossbarHalf) {
                return paint.tone(style.metal, v > crossbar ? 1 : 4);
            }
            return paint.flat(v > skyFrom ? style.metal.deep : style.hue.deep);
        }
        // The same outline as the opening with a larger radius. The opening has already returned,
        // so only the band between the two is left, and `ring` must exceed `halfWidth` for it to
        // show.
        bool onRing = std::abs(cu) < ring && v > sill && (v < springing || std::hypot(cu, v - springing) < ring);
        if (onRing) {
            return paint.tone(style.metal, cu < 0 ? 1 : 3);
        }
        // The ledge reaches up to and includes v = sill, where the opening and ring start just
        // above, so no row is left unpainted between them.
        if (v > ledge && v <= sill && std::abs(cu) < ledgeHalf) {
            return paint.tone(style.metal, v > ledgeLit ? 0 : 3);
        }
        return std::nullopt;
    };
}

/// A hanging pennant with a rounded foot (round `footAt`) and a round crest, on a rod at `rodAt` with knobbed
/// ends; the cloth is `clothHalfWidth` each way up to `clothTop`, hemmed outside `hemInside`.
QuinceLayer banner(Params& p) {
    const double rodAt = p.number("rodAt");
    const double rodHalf = p.number("rodHalfThickness");
    const double rodEnd = p.number("rodHalfLength");
    const double knob = p.number("knobRadius");
    const double clothHalf = p.number("clothHalfWidth");
    const double clothTop = p.number("clothTop");
    const double footAt = p.number("footAt");
    const double hemInside = p.number("hemInside");
    const double crestAt = p.number("crestAt");
    const double crestRadius = p.number("crestRadius");
    const double crestRing = p.number("crestRing");
    const double crestCentre = p.number("crestCentre");
    const double folds = p.number("folds");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        // The rod and its knobs come before the cloth, so they stay visible where the cloth
        // reaches up behind them.
        if (std::abs(v - rodAt) < rodHalf && std::abs(cu) < rodEnd) {
            return paint.tone(style.wood, v > rodAt ? 1 : 4);
        }
        // Taking the absolute value of cu folds the tile in half, so one circle test serves both
        // ends of the rod.
        if (std::hypot(std::abs(cu) - rodEnd, v - rodAt) < knob) {
            return paint.tone(style.gold, cu < 0 ? 1 : 3);
        }
        // Below `footAt` the cloth is limited by a circle as wide as the cloth itself, so its
        // lowest point is at footAt - clothHalfWidth.
        bool cloth = std::abs(cu) < clothHalf && v < clothTop && (v > footAt || std::hypot(cu, v - footAt) < clothHalf);
        if (!cloth) {
            return std::nullopt;
        }
        // The hem follows the same shape as the cloth, straight at the sides and round at the
        // foot, so it keeps an even width. It is worked out here but painted after the crest,
        // which therefore covers it.
        bool hem = std::abs(cu) > hemInside || (v < footAt && std::hypot(cu, v - footAt) > hemInside);
        double crest = std::hypot(cu, v - crestAt);
        if (crest < crestRadius) {
            // From the outside in: a gold rim, a dark field of cloth, and a gold centre.
            return crest > crestRing     ? paint.tone(style.gold, 1)
                   : crest < crestCentre ? paint.tone(style.gold, 0)
                                         : paint.tone(style.pink, 4);
        }
        if (hem) {
            return paint.tone(style.gold, cu < 0 ? 2 : 3);
        }
        return paint.tone(style.pink, cu < -folds ? 2 : cu > folds ? 4 : 3);
    };
}

/// A round shield (round `centre`, `radius`, its rim from `rimInside` out, a boss and a cross) over two
/// crossed swords: each blade runs from `bladeFrom` to `bladeTo` and its hilt from `hiltFrom` to `hiltTo`,
/// the second sword the first mirrored.
QuinceLayer roundShield(Params& p) {
    const double centre = p.number("centre");
    const double radius = p.number("radius");
    const double rim = p.number("rimInside");
    const double boss = p.number("bossRadius");
    const double cross = p.number("crossHalfWidth");
    const auto bladeFrom = p.numbers("bladeFrom", 2);
    const auto bladeTo = p.numbers("bladeTo", 2);
    const double blade = p.number("bladeHalfWidth");
    const auto hiltFrom = p.numbers("hiltFrom", 2);
    const auto hiltTo = p.numbers("hiltTo", 2);
    const double hilt = p.number("hiltHalfWidth");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        double d = std::hypot(cu, v - centre);
        // The shield is settled first and returns for every pixel inside its radius, so the swords
        // show only where they stick out from behind it.
        if (d < radius) {
            if (d > rim) {
                return paint.tone(style.gold, cu - (v - centre) < 0 ? 1 : 4);
            }
            if (d < boss) {
                return paint.tone(style.gold, 0);
            }
            if (std::abs(cu) < cross || std::abs(v - centre) < cross) {
                return paint.tone(style.gold, 2);
            }
            // Dividing by the rim's radius scales the face to 1 for roundedLevel, of which only
            // the brightest spot is used. The remainder is split by a diagonal: 3 to the right and
            // 1 below the centre gives 4, which is over 2, so it takes level 4.
            return paint.tone(style.blue, roundedLevel(cu / rim, (v - centre) / rim) == 0 ? 1
                                          : cu - (v - centre) > 2                         ? 4
                                                                                          : 3);
        }
        // Only the u values change sign, so the mirrored sword has the same heights. It is tested
        // first and lies in front where the two cross.
        for (double side : {-1.0, 1.0}) {
            if (segmentDistance(cu, v, bladeFrom[0] * side, bladeFrom[1], bladeTo[0] * side, bladeTo[1]) < blade) {
                return paint.tone(style.metal, 1);
            }
            if (segmentDistance(cu, v, hiltFrom[0] * side, hiltFrom[1], hiltTo[0] * side, hiltTo[1]) < hilt) {
                return paint.tone(style.wood, 2);
            }
        }
        return std::nullopt;
    };
}

/// A suit of armour on a low stand: plumed round helm, round shoulders, a domed breastplate.
std::optional<Rgba> armour(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    const Ramp& metal = style.metal;
    // The plume is a flattened disc centred left of the middle and cut off at v = 38.8, so it sits
    // on the crown of the helm, which it overlaps slightly.
    if (v > 38.8 && std::hypot(cu + 0.8, (v - 39) * 1.3) < 2.8 && cu < 1.6) {
        return paint.tone(style.pink, cu < -1 ? 2 : 4);
    }
    if (std::hypot(cu / 2.5, (v - 36) / 3) < 1) {
        // The visor slit has to come before the helm's shading, which would otherwise fill it.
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
            // cu * side measures outwards on both sides, so each arm is lit on its inner half. The
            // legs below compare cu itself and are both lit on their left.
            return paint.tone(metal, cu * side < 3.9 ? 2 : 4);
        }
        if (v > 4 && v <= 19 && std::abs(cu - 1.5 * side) < 1.1) {
            // The bright band from v = 10.1 to 11.9 is the knee.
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
    // The skirt narrows downwards, from 2.8 each way at v = 21 to 2.1 at 17.5. The legs reach up
    // to 19 and were tested earlier, so they stand in front of it.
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
            // This is a value and not nullopt, so the gap counts as painted with an empty colour
            // instead of being passed over as a pixel this layer leaves alone.
            return Rgba{};
        }
        if (v > cap) {
            return paint.tone(stone, v > lip ? 0 : 2);
        }
        if (v > parapet && v <= crenel && !merlon) {
            return paint.tone(stone, v > split ? 1 : 4);
        }
        if (v > parapet) {
            // Only merlon columns get this far. The block runs from the parapet to the cap as one
            // stone, in the wall's hue and not in `ramp`, and both its sides must meet
            // pillowStone's minimum of 3.2.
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
        // The shackle is tested before the arm, so the iron passes over the wrist, which ends
        // inside the ring at (4.4, 38.6).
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
        // Teeth are dark gaps repeating once per unit along the bottom of the skull, below v = 32.
        bool teeth = v < 32 && wrap(cu, 1) < 0.35;
        return socket || teeth ? paint.flat(style.hue.deep) : paint.tone(bone, cu < 0.5 ? 0 : 2);
    }
    if (std::abs(cu) < 0.5 && v > 18 && v < 31.5) {
        return paint.tone(bone, 1);
    }
    // Ribs are 0.9 high and repeat every 2 units, so four fit between 22.5 and 30. They are widest
    // at v = 26.5, 2.9 each way, and shrink to 1.9 at the lowest.
    if (v > 22.5 && v < 30 && wrap(v - 22.5, 2) < 0.9 && std::abs(cu) < 2.9 - std::abs(v - 26.5) * 0.25) {
        return paint.tone(bone, cu < 0 ? 0 : 2);
    }
    double hip = std::hypot(cu / 2.4, (v - 17.6) / 1.3);
    // Leaving out the middle of the ellipse makes the pelvis a hoop with the wall showing through.
    if (hip < 1 && hip > 0.45) {
        return paint.tone(bone, 1);
    }
    return std::nullopt;
}

/// A great iron ring (round `ringAt`, `ringRadius` across its middle, `ringHalfWidth` thick each way) on a
/// round bolt plate, a short chain of `links` hanging from `chainTop`, one every `linkSpacing`.
QuinceLayer ironRing(Params& p) {
    const double plateAt = p.number("plateAt");
    const double plateRadius = p.number("plateRadius");
    const double ringAt = p.number("ringAt");
    const double ringRadius = p.number("ringRadius");
    const double ringHalf = p.number("ringHalfWidth");
    const int links = p.integer("links");
    const double chainTop = p.number("chainTop");
    const double spacing = p.number("linkSpacing");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const Ramp& metal = paint.style.metal;
        double cu = u - 8;
        double plate = std::hypot(cu, v - plateAt);
        if (plate < plateRadius) {
            return paint.tone(metal, plate < 0.8 ? 0 : cu - (v - plateAt) < 0 ? 2 : 4);
        }
        double d = std::hypot(cu, v - ringAt);
        if (std::abs(d - ringRadius) < ringHalf) {
            double lit = -cu + (v - ringAt);
            // The 0.7 limit outlines the ring's inner and outer edges, and has an effect only when
            // `ringHalfWidth` is larger. Between them, `lit` grows towards the upper left.
            return paint.tone(metal, std::abs(d - ringRadius) > 0.7 ? 5 : lit > 2 ? 0 : lit > -2 ? 2 : 4);
        }
        for (int link = 0; link < links; ++link) {
            double lv = chainTop - link * spacing;
            bool across = link % 2 == 1;
            // Odd links are wide and even ones tall, as in a chain whose links turn by a quarter
            // each time. With `chainTop` 30 and a spacing of 2, link 1 is a wide one centred at v
            // = 28. Where links overlap, the upper one is in front.
            double e = std::hypot(across ? cu / 1.6 : cu / 0.9, across ? (v - lv) / 0.9 : (v - lv) / 1.6);
            if (e < 1 && e > 0.45) {
                return paint.tone(metal, cu < 0 ? 1 : 3);
            }
        }
        return std::nullopt;
    };
}

/// A pipe running under the rail.
QuinceLayer pipe(Params& p) {
    const RampRef ramp = p.ramp("ramp");
    const double bottom = p.number("bottom");
    const double shadowFrom = p.number("shadowFrom");
    return [=](const SoftPaint& paint, double, double v) -> std::optional<Rgba> {
        if (v > bottom) {
            // The bands sit at fixed heights, so `bottom` only changes how far the darkest one
            // reaches. No upper limit is tested, so the pipe also paints the heights that the rail
            // occupies.
            return paint.tone(paint.style.*ramp, v > 42.3 ? 1 : v > 41.5 ? 0 : v > 40.5 ? 2 : 4);
        }
        if (v > shadowFrom) {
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
        // Only v is wrapped, so plates repeat upwards but each starts at u = 0, and the rivets' u
        // values are positions on the tile. Past `width`, pillowStone gives nothing but joint.
        double bv = wrap(v - from, height);
        for (double ru : along) {
            for (double rv : up) {
                double d = std::hypot(u - ru, bv - rv);
                if (d < 1) {
                    // A small highlight to the upper left of the middle, a head round it and a
                    // dark edge outside make the rivet look raised.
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
        // floor, unlike a plain cast, puts the heights just below `from` in course -1 and not in
        // course 0.
        double row = std::floor((v - from) / height);
        // The shift alternates between none and `stagger`; it does not add up from course to
        // course. With `from` 2.5, blocks 8 by 8 and `stagger` 4, the pixel (5, 12) is in course
        // 1, at 9 wrapped to 1 along and 9.5 wrapped to 1.5 up, which is the shaded bottom edge.
        return pillowStone(paint, wrap(u + (int(row) % 2) * stagger, width), wrap(v - from, height), width, height);
    };
}

/// The rail and plinth as a layer, the rail in the `trim` ramp.
QuinceLayer rail(Params& p) {
    const RampRef trim = p.ramp("trim");
    const bool plinth = p.flag("plinth");
    // The trim is kept as a member pointer and looked up in the style at paint time, so one layer
    // works with whichever style the paint carries.
    return [=](const SoftPaint& paint, double, double v) { return railAndPlinth(paint, paint.style.*trim, v, plinth); };
}

} // namespace

void addQuinceWallLayers(QuinceLayerKinds& kinds) {
    // Entries that take settings are factories and go in directly. The plinth, the armour and the
    // skeleton are bare pixel functions, so a template wraps each one; the centred wrapper is for
    // those that expect cu, measured from the tile's middle.
    kinds.insert({
        {"rail", rail},
        {"plinth", plainQuince<plinth>},
        {"pillowCourses", pillowCourses},
        {"barredWindow", barredWindow},
        {"battlements", battlements},
        {"banner", banner},
        {"roundShield", roundShield},
        {"armour", centredQuince<armour>},
        {"pipe", pipe},
        {"hangingSkeleton", centredQuince<hangingSkeleton>},
        {"ironRing", ironRing},
        {"rivetedPlates", rivetedPlates},
    });
}

} // namespace tw::art
