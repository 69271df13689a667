// Cubewright's market wall layers: wooden stalls piled with fruit under a striped awning, and the passage between
// two stalls.
#include "iso_render.h"
#include "wall_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <vector>

namespace tw::art {

namespace {

enum class FruitKind { apple, orange, pear, plum };

/// A round fruit of radius r centred at (du, dv) = (0, 0): rimmed below, lit at its upper left, with a stalk on
/// the apples and pears; empty outside it.
std::optional<Rgba> fruitPixel(const WallPaint& paint, FruitKind kind, double du, double dv, double r) {
    const ArtStyle& style = paint.style;
    bool stalked = kind == FruitKind::apple || kind == FruitKind::pear;
    if (stalked && std::abs(du - 0.3) < 0.45 && dv >= r - 0.6 && dv < r + 0.9) {
        return paint.step(style.wood, 2);
    }
    double d = std::hypot(du, dv);
    if (d >= r) {
        return std::nullopt;
    }
    const Ramp& ramp = kind == FruitKind::apple    ? style.red
                       : kind == FruitKind::orange ? style.wood
                       : kind == FruitKind::pear   ? style.green
                                                   : style.pink;
    // Only the lower right of the rim is outlined, so that neighbouring fruits part without turning dark.
    if (d > r - 0.75 && du - dv > -r * 0.5) {
        return style(ramp.deep);
    }
    if (std::hypot(du + r * 0.35, dv - r * 0.35) < r * 0.3) {
        return style(ramp.light);
    }
    // Fruit stands out from the wall in its own light, so the shaded wall does not darken it. Apples are red,
    // so their body is the ramp's dark step; the others take their middle one.
    const std::string& body = kind == FruitKind::apple ? ramp.dark : ramp.mid;
    const std::string& shade = kind == FruitKind::apple ? ramp.deep : ramp.dark;
    return style(du - dv > r * 0.6 ? shade : body);
}

/// Rows of fruit stacked on a surface at v = base, `count` in the bottom row and one fewer in each row above,
/// each row of one kind, counted from the bottom; rows beyond the kinds given take the last kind.
std::optional<Rgba> fruitPyramid(const WallPaint& paint, double cu, double v, double base, int count, double r,
                                 std::span<const FruitKind> kinds) {
    for (int row = count - 1; row >= 0; --row) {
        int inRow = count - row;
        double rv = base + r + row * r * 1.7;
        for (int i = 0; i < inRow; ++i) {
            double fu = (i - (inRow - 1) / 2.0) * r * 2;
            if (auto pixel =
                    fruitPixel(paint, kinds[std::min<std::size_t>(row, kinds.size() - 1)], cu - fu, v - rv, r)) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

/// An open wooden crate from v = bottom to v = top, its slats running along the wall.
std::optional<Rgba> crate(const WallPaint& paint, double cu, double v, double halfWidth, double bottom, double top) {
    const ArtStyle& style = paint.style;
    if (std::abs(cu) >= halfWidth || v < bottom || v >= top) {
        return std::nullopt;
    }
    if (std::abs(cu) > halfWidth - 1 || v > top - 1 || v < bottom + 0.8) {
        return paint.step(style.wood, std::abs(cu) > halfWidth - 1 ? 1 : 0);
    }
    // Dark slats, so that the fruit heaped over them stands out.
    return wrap(v - bottom, 3) < 0.8 ? paint.line() : paint.step(style.wood, 2);
}

/// An awning in stripes `stripe` wide of two ramps (the first a step darker), its edge at `edge` hanging in
/// scallops, and its shadow on the wall beneath down to `shadowFrom`.
CubewrightLayer awning(Params& p) {
    const double width = p.number("stripe");
    const auto ramps = p.ramps("ramps");
    if (ramps.size() != 2) {
        p.fail("\"ramps\" must name the two stripes' ramps");
    }
    const RampRef first = ramps[0];
    const RampRef second = ramps[1];
    const double edge = p.number("edge");
    const double shadowFrom = p.number("shadowFrom");
    const double half = width / 2;
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        bool firstStripe = wrap(u, width * 2) < width;
        const Ramp& cloth = firstStripe ? style.*first : style.*second;
        int shade = firstStripe ? 1 : 0;
        if (v > 47) {
            return paint.step(cloth, shade);
        }
        if (v > edge) {
            return paint.step(cloth, v > 43.5 ? shade : shade + 1);
        }
        double scallop = std::hypot(wrap(u, width) - half, v - edge);
        if (scallop < half) {
            return scallop > 1.3 && v < 40 ? style(cloth.deep) : paint.step(cloth, shade + 1);
        }
        if (v > shadowFrom) {
            return paint.line();
        }
        return std::nullopt;
    };
}

FruitKind fruitNamed(Params& p, const std::string& name) {
    static const std::map<std::string, FruitKind> kinds = {{"apple", FruitKind::apple},
                                                           {"orange", FruitKind::orange},
                                                           {"pear", FruitKind::pear},
                                                           {"plum", FruitKind::plum}};
    auto found = kinds.find(name);
    if (found == kinds.end()) {
        p.fail("unknown fruit \"" + name + "\" (apple, orange, pear or plum)");
    }
    return found->second;
}

/// One piece of a stall's stack: an open crate, or a pyramid of fruit that shows only between `above` and
/// `below`.
struct StackPiece {
    bool crate = false;
    double halfWidth = 0;
    double bottom = 0;
    double top = 0;
    double base = 0;
    int count = 0;
    double radius = 0;
    std::vector<FruitKind> kinds;
    double above = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();
};

/// Crates and pyramids of fruit, stacked: the first piece that paints a pixel wins.
CubewrightLayer fruitStack(Params& p) {
    std::vector<StackPiece> pieces;
    const Json& list = p.raw("pieces");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Params piece(list[i], p.context() + " piece " + std::to_string(i + 1));
        StackPiece made;
        std::string kind = piece.text("piece");
        if (kind == "crate") {
            made.crate = true;
            made.halfWidth = piece.number("halfWidth");
            made.bottom = piece.number("bottom");
            made.top = piece.number("top");
        } else if (kind == "pyramid") {
            made.base = piece.number("base");
            made.count = piece.integer("count");
            made.radius = piece.number("radius");
            for (const auto& fruit : piece.texts("fruit")) {
                made.kinds.push_back(fruitNamed(piece, fruit));
            }
            if (made.kinds.empty()) {
                piece.fail("a pyramid needs at least one fruit");
            }
            if (piece.has("above")) {
                made.above = piece.number("above");
            }
            if (piece.has("below")) {
                made.below = piece.number("below");
            }
        } else {
            piece.fail("unknown piece \"" + kind + "\" (crate or pyramid)");
        }
        piece.finish();
        pieces.push_back(std::move(made));
    }
    return [pieces](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        double cu = u - 8;
        for (const StackPiece& piece : pieces) {
            std::optional<Rgba> pixel;
            if (piece.crate) {
                pixel = crate(paint, cu, v, piece.halfWidth, piece.bottom, piece.top);
            } else if (v > piece.above && v < piece.below) {
                pixel = fruitPyramid(paint, cu, v, piece.base, piece.count, piece.radius, piece.kinds);
            }
            if (pixel) {
                return pixel;
            }
        }
        return std::nullopt;
    };
}

/// The stalls' corner posts, `width` wide at the tile edges, so a run of tiles is a row of stalls.
CubewrightLayer stallPosts(Params& p) {
    const double width = p.number("width");
    const RampRef ramp = p.ramp("ramp");
    return [=](const WallPaint& paint, double u, double) -> std::optional<Rgba> {
        if (u < width || u > 16 - width) {
            return paint.step(paint.style.*ramp, u < width ? 1 : 2);
        }
        return std::nullopt;
    };
}

/// A dark way through between two stalls (`halfWidth` each way up to `top`, its jambs inside `jambs` and its
/// lintel from `lintel`), a lantern hung in it on a cord from `cordFrom`, and the floor running on inside up
/// to `floorAt`.
CubewrightLayer passage(Params& p) {
    const double halfWidth = p.number("halfWidth");
    const double top = p.number("top");
    const double jambs = p.number("jambs");
    const double lintel = p.number("lintel");
    const double lanternAt = p.number("lanternAt");
    const double lanternRadius = p.number("lanternRadius");
    const double cordFrom = p.number("cordFrom");
    const double floorAt = p.number("floorAt");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (std::abs(cu) < halfWidth && v < top) {
            if (std::abs(cu) > jambs || v > lintel) {
                return paint.step(style.wood, std::abs(cu) > jambs ? 1 : 2);
            }
            double lantern = std::hypot(cu, (v - lanternAt) * 0.8);
            if (lantern < lanternRadius) {
                return style(lantern < 0.8 ? style.gold.light : style.gold.mid);
            }
            if (std::abs(cu) < 0.4 && v > cordFrom && v <= lintel) {
                return style(style.metal.mid);
            }
            if (v < floorAt - std::abs(cu) * 0.2) {
                return paint.line();
            }
            return style(style.hue.deep);
        }
        return std::nullopt;
    };
}

/// A trestle table up to `tableTop` (its board from `boardFrom`, an apron from `apronFrom`, legs at
/// `legsAt` each side) with a sorted pile of fruit on it and a price card on a stick at `cardAt`, the card from
/// `cardBottom` to `cardTop`.
CubewrightLayer fruitTable(Params& p) {
    const double tableTop = p.number("tableTop");
    const double boardFrom = p.number("boardFrom");
    const double apronFrom = p.number("apronFrom");
    const double legsAt = p.number("legsAt");
    const double leg = p.number("legHalfWidth");
    const int count = p.integer("pileCount");
    const double radius = p.number("pileRadius");
    std::vector<FruitKind> rows;
    for (const auto& fruit : p.texts("fruit")) {
        rows.push_back(fruitNamed(p, fruit));
    }
    if (rows.empty()) {
        p.fail("\"fruit\" must name at least one fruit");
    }
    const double cardAt = p.number("cardAt");
    const double cardBottom = p.number("cardBottom");
    const double cardTop = p.number("cardTop");
    const double card = p.number("cardHalfWidth");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (v < tableTop) {
            if (v > boardFrom) {
                return paint.step(style.wood, 0);
            }
            if (v > apronFrom) {
                return paint.step(style.wood, 2);
            }
            return std::abs(std::abs(cu) - legsAt) < leg ? paint.step(style.wood, 2) : paint.line();
        }
        if (auto pile = fruitPyramid(paint, cu, v, tableTop, count, radius, rows)) {
            return pile;
        }
        if (std::abs(cu - cardAt) < card && v > cardBottom && v < cardTop) {
            bool edge = std::abs(cu - cardAt) > card - 0.5 || v < cardBottom + 0.5 || v > cardTop - 0.5;
            bool mark = std::abs(v - (cardBottom + 1.8)) < 0.5 && std::abs(cu - cardAt) < 0.7;
            return edge ? style(style.outline) : mark ? style(style.red.dark) : style(style.stone.light);
        }
        if (std::abs(cu - cardAt) < 0.4 && v >= tableTop && v <= cardBottom) {
            return paint.step(style.wood, 2);
        }
        return std::nullopt;
    };
}

} // namespace

void addCubewrightMarketLayers(CubewrightLayerKinds& kinds) {
    kinds.insert({
        {"awning", awning},
        {"stallPosts", stallPosts},
        {"passage", passage},
        {"fruitStack", fruitStack},
        {"fruitTable", fruitTable},
    });
}

} // namespace tw::art
