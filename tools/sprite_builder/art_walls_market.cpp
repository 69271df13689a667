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

/// A red and white awning, its edge hanging in scallops, and its shadow on the wall beneath.
std::optional<Rgba> awning(const WallPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    bool red = wrap(u, 8) < 4;
    const Ramp& cloth = red ? style.red : style.stone;
    int shade = red ? 1 : 0;
    if (v > 47) {
        return paint.step(cloth, shade);
    }
    if (v > 41) {
        return paint.step(cloth, v > 43.5 ? shade : shade + 1);
    }
    double scallop = std::hypot(wrap(u, 4) - 2, v - 41);
    if (scallop < 2) {
        return scallop > 1.3 && v < 40 ? style(cloth.deep) : paint.step(cloth, shade + 1);
    }
    if (v > 37.5) {
        return paint.line();
    }
    return std::nullopt;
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

/// The stalls' corner posts stand at the tile edges, so a run of tiles is a row of stalls.
std::optional<Rgba> stallPosts(const WallPaint& paint, double u, double) {
    if (u < 1 || u > 15) {
        return paint.step(paint.style.wood, u < 1 ? 1 : 2);
    }
    return std::nullopt;
}

/// A dark way through between two stalls, a lantern hung in it and the floor running on inside.
std::optional<Rgba> passage(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (std::abs(cu) < 6 && v < 33) {
        if (std::abs(cu) > 4.8 || v > 31.5) {
            return paint.step(style.wood, std::abs(cu) > 4.8 ? 1 : 2);
        }
        double lantern = std::hypot(cu, (v - 25) * 0.8);
        if (lantern < 1.5) {
            return style(lantern < 0.8 ? style.gold.light : style.gold.mid);
        }
        if (std::abs(cu) < 0.4 && v > 26 && v <= 31.5) {
            return style(style.metal.mid);
        }
        if (v < 4 - std::abs(cu) * 0.2) {
            return paint.line();
        }
        return style(style.hue.deep);
    }
    return std::nullopt;
}

/// A trestle table with a sorted pile of fruit and a price card on a stick.
std::optional<Rgba> fruitTable(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    static const FruitKind rows[] = {FruitKind::apple, FruitKind::orange, FruitKind::pear};
    if (v < 11) {
        if (v > 9.5) {
            return paint.step(style.wood, 0);
        }
        if (v > 7.5) {
            return paint.step(style.wood, 2);
        }
        return std::abs(std::abs(cu) - 4.5) < 0.8 ? paint.step(style.wood, 2) : paint.line();
    }
    if (auto pile = fruitPyramid(paint, cu, v, 11, 3, 2.2, rows)) {
        return pile;
    }
    if (std::abs(cu - 4.6) < 1.6 && v > 27 && v < 30.5) {
        bool edge = std::abs(cu - 4.6) > 1.1 || v < 27.5 || v > 30;
        bool mark = std::abs(v - 28.8) < 0.5 && std::abs(cu - 4.6) < 0.7;
        return edge ? style(style.outline) : mark ? style(style.red.dark) : style(style.stone.light);
    }
    if (std::abs(cu - 4.6) < 0.4 && v >= 11 && v <= 27) {
        return paint.step(style.wood, 2);
    }
    return std::nullopt;
}

} // namespace

void addCubewrightMarketLayers(CubewrightLayerKinds& kinds) {
    kinds.insert({
        {"awning", plainCubewright<awning>},
        {"stallPosts", plainCubewright<stallPosts>},
        {"passage", centredCubewright<passage>},
        {"fruitStack", fruitStack},
        {"fruitTable", centredCubewright<fruitTable>},
    });
}

} // namespace tw::art
