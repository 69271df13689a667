// Cast shadows (grey levels: red 0 is a full shadow) and the shadow masks of receiving surfaces, drawn from the
// table in shadows/shadows.json.
#include "art_params.h"
#include "art_tables.h"
#include "iso_render.h"
#include "pixel_grid.h"

#include <cmath>
#include <map>

namespace tw::art {

namespace {

/// Shadow darkness for a footprint: full inside, a one-pixel dithered fringe at its edge.
Rgba shadowLevel(bool inside, bool fringe, int x, int y) {
    if (inside) {
        return grey(0);
    }
    // The checkerboard follows canvas pixels, not world units, so the fringe keeps an even dither
    // whatever the footprint's shape. Pixel (3, 5) is drawn because 3 + 5 is even, while (4, 5)
    // stays empty.
    if (fringe && (x + y) % 2 == 0) {
        return grey(0);
    }
    return {};
}

/// A shadow on the ground of a footprint given in world units (inside(x, y)), drawn with the footprint's
/// near corner at (ox, oy).
Art groundShadow(CellKind kind, int w, int h, double ox, double oy, double fringe,
                 const std::function<double(double, double)>& inside) {
    Art art{Canvas(w, h), kind, std::nullopt, Canvas(1, 1)};
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            double sx = px + 0.5 - ox;
            double sy = py + 0.5 - oy;
            double x = (-2 * sy - sx) / 2;
            double y = (-2 * sy + sx) / 2;
            double d = inside(x, y);
            Rgba level = shadowLevel(d <= 0, d > 0 && d < fringe, px, py);
            if (level.a != 0) {
                art.image.set(px, py, level);
            }
        }
    }
    return art;
}

// Takes the largest overshoot past any side, which is negative inside. Corners are therefore
// square: for a 12 by 12 footprint, (13, 13) gives 1 and still lies in the fringe, where a
// straight-line distance of 1.41 would not. The bounds are captured by value because the lambda
// outlives this call.
std::function<double(double, double)> rectangle(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); };
}

std::function<double(double, double)> disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

/// Which art's upper surface a `shadowMask.` id stands for.
std::optional<std::string> maskSource(const ShadowTable& table, const std::string& name) {
    if (auto found = table.masks.find(name); found != table.masks.end()) {
        return found->second;
    }
    // Heroes: shadowMask.<c>.d<n> and shadowMask.<c>.falling.d<n>.
    for (const std::string& who : table.heroes) {
        if (name.starts_with(who + ".falling.d")) {
            return who + ".falling." + name.substr(who.size() + 9);
        }
        if (name.starts_with(who + ".d")) {
            return who + ".standing." + name.substr(who.size() + 1);
        }
    }
    return std::nullopt;
}

} // namespace

ShadowTable readShadowTable(const Json& file, const std::string& name) {
    Params top(file, name);
    top.text("description");
    ShadowTable table;
    table.fringe = top.number("fringe");
    for (const auto& [id, entry] : top.raw("footprints").items()) {
        Params params(entry, name + ": footprint " + id);
        ShadowFootprint footprint;
        try {
            footprint.cell = cellKindNamed(params.text("cell"));
        } catch (const std::runtime_error& error) {
            params.fail(error.what());
        }
        auto size = params.numbers("size", 2);
        footprint.width = int(size[0]);
        footprint.height = int(size[1]);
        auto corner = params.numbers("corner", 2);
        footprint.cornerX = corner[0];
        footprint.cornerY = corner[1];
        if (params.has("disc")) {
            footprint.disc = params.numbers("disc", 3);
        } else {
            footprint.rectangle = params.numbers("rectangle", 4);
        }
        if (params.has("cutFarCorner")) {
            footprint.cutFarCorner = params.number("cutFarCorner");
        }
        params.finish();
        table.footprints[id] = footprint;
    }
    for (const auto& [mask, source] : top.raw("masks").items()) {
        if (!source.is_string()) {
            top.fail("the mask " + mask + " must name an art id");
        }
        table.masks[mask] = source.get<std::string>();
    }
    table.heroes = top.texts("heroes");
    top.finish();
    return table;
}

std::optional<Art> drawShadowArt(const std::string& id, const ArtStyle& style) {
    const ShadowTable& table = style.tables->shadows;
    if (id.starts_with("shadowMask.")) {
        auto source = maskSource(table, id.substr(11));
        if (!source) {
            return std::nullopt;
        }
        auto art = drawArt(*source, style);
        if (!art) {
            return std::nullopt;
        }
        Art mask{art->topMask, art->kind, art->pivot, Canvas(1, 1)};
        return mask;
    }
    auto found = table.footprints.find(id.substr(7));
    if (found == table.footprints.end()) {
        return std::nullopt;
    }
    const ShadowFootprint& f = found->second;
    std::function<double(double, double)> inside;
    if (!f.disc.empty()) {
        inside = disc(f.disc[0], f.disc[1], f.disc[2]);
    } else if (f.cutFarCorner) {
        // Fills the inside corner between two walls' bands of shade: the corner with its far tip cut off
        // along the diagonal, so it meets both bands without a square edge of its own.
        const auto square = rectangle(f.rectangle[0], f.rectangle[1], f.rectangle[2], f.rectangle[3]);
        inside = [square, cut = *f.cutFarCorner](double x, double y) {
            return std::max(square(x, y), (x + y - cut) / std::sqrt(2.0));
        };
    } else {
        inside = rectangle(f.rectangle[0], f.rectangle[1], f.rectangle[2], f.rectangle[3]);
    }
    return groundShadow(f.cell, f.width, f.height, f.cornerX, f.cornerY, table.fringe, inside);
}

} // namespace tw::art
