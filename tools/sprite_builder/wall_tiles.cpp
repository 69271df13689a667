// Wall tiles of every planet and wall name: 16 x 56, 48 units of wall drawn over an 8-pixel slope, painted from
// the planet's layers in walls/<option>.json. Reading that table, and painting a tile from it.
#include "art_tables.h"
#include "iso_render.h"
#include "planet_names.h"
#include "room_tiles.h"

#include <algorithm>
#include <memory>

namespace tw::art {

namespace {

/// A layer's own colours: the style with some of its ramps replaced by others (`"colours": {"gold": "metal"}`).
std::shared_ptr<const ArtStyle> recolouredStyle(Params& params, const ArtStyle& style) {
    // Work on a copy, because the style passed in is shared by the other layers.
    auto recoloured = std::make_shared<ArtStyle>(style);
    for (const auto& [from, to] : params.raw("colours").items()) {
        try {
            if (!to.is_string()) {
                throw std::runtime_error("\"" + from + "\" must name a ramp");
            }
            // The source ramp comes from the untouched style, not from the copy, so the order of
            // entries doesn't matter and two ramps can be swapped: gold to metal and metal to gold
            // exchange them.
            recoloured.get()->*rampNamed(from) = style.*rampNamed(to.get<std::string>());
        } catch (const std::runtime_error& error) {
            params.fail(std::string("\"colours\": ") + error.what());
        }
    }
    return recoloured;
}

// The paints hold their style by reference, which can't be reseated, so a new paint is built round
// the other style with the same shading.
WallPaint repainted(const WallPaint& paint, const ArtStyle& style) {
    return {style, paint.shaded, paint.dark};
}
SoftPaint repainted(const SoftPaint& paint, const ArtStyle& style) {
    return {style, paint.shift, paint.odd};
}

/// The layer with the parameters every kind takes: `shift` [along, up] moves what it draws, `colours`
/// repaints it in other ramps.
template <typename Paint, typename Layer>
Layer withCommonParameters(Params& params, const ArtStyle& style, Layer layer) {
    // Zero offsets leave the coordinates alone when only `colours` is given.
    double along = 0;
    double up = 0;
    if (params.has("shift")) {
        auto shift = params.numbers("shift", 2);
        along = shift[0];
        up = shift[1];
    }
    std::shared_ptr<const ArtStyle> own = params.has("colours") ? recolouredStyle(params, style) : nullptr;
    // With neither parameter the layer is returned as it is, which spares a wrapper call for each
    // pixel.
    if (!own && !params.has("shift")) {
        return layer;
    }
    // The closure holds `own` by shared pointer because the repainted paint only refers to that
    // style, which must outlive this function. Subtracting the offsets moves the drawing forwards:
    // with along = 3, what the layer draws at u = 5 appears at u = 8. The dither phase in a
    // SoftPaint is not moved, so a shifted layer still joins the checker of its neighbours.
    return [layer, own, along, up](const Paint& paint, double u, double v) {
        if (!own) {
            return layer(paint, u - along, v - up);
        }
        return layer(repainted(paint, *own), u - along, v - up);
    };
}

// Turns one planet's list into layers, keeping the file's order, which decides what lies on top.
// Callers name `Layer` explicitly since it can't be deduced, and it selects which of the two
// function fields is filled; the other stays empty and must not be called.
template <typename Layer, typename Kinds>
std::vector<WallLayer> readLayers(const Json& list, const std::string& context, const Kinds& kinds,
                                  const ArtStyle& style) {
    if (!list.is_array()) {
        throw std::runtime_error(context + ": expected a list of layers");
    }
    std::vector<WallLayer> layers;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Layers are numbered from 1 in error messages.
        Params params(list[i], context + " layer " + std::to_string(i + 1));
        std::string kind = params.text("draw");
        auto found = kinds.find(kind);
        if (found == kinds.end()) {
            params.fail("unknown layer kind \"" + kind + "\"");
        }
        WallLayer layer;
        layer.context = params.context();
        if (params.has("walls")) {
            for (const auto& wall : params.texts("walls")) {
                layer.walls.insert(wall);
            }
        }
        // The choice has to be made at compile time, as the branch for the other paint type would
        // not compile with these kinds.
        if constexpr (std::is_same_v<Layer, QuinceLayer>) {
            layer.quince = withCommonParameters<SoftPaint>(params, style, found->second(params));
        } else {
            layer.cubewright = withCommonParameters<WallPaint>(params, style, found->second(params));
        }
        // Comes last, after both the kind's own reader and the common parameters have taken what
        // they need from `params`.
        params.finish();
        layers.push_back(std::move(layer));
    }
    return layers;
}

} // namespace

// Only the kinds of the style in use are registered, so a kind belonging to the other style is
// reported as unknown. The planets are checked both ways: each known planet must have an entry,
// and each entry must be a known planet.
WallTable readWallTable(const Json& file, const std::string& name, const ArtStyle& style) {
    const bool soft = style.rounded;
    CubewrightLayerKinds cubewrightKinds;
    QuinceLayerKinds quinceKinds;
    if (soft) {
        addQuinceWallLayers(quinceKinds);
        addQuinceOutpostLayers(quinceKinds);
        addQuinceSandmereInkdeepLayers(quinceKinds);
    } else {
        addCubewrightWallLayers(cubewrightKinds);
        addCubewrightMarketLayers(cubewrightKinds);
    }
    Params top(file, name);
    top.text("description");
    WallTable table;
    const Json& planets = top.raw("planets");
    for (std::string_view planet : planetNames) {
        if (!planets.contains(planet)) {
            top.fail("no walls for planet " + std::string(planet));
        }
    }
    for (const auto& [planet, layers] : planets.items()) {
        if (!isPlanetName(planet)) {
            top.fail("unknown planet \"" + planet + "\"");
        }
        table.planets[planet] = soft
                                    ? readLayers<QuinceLayer>(layers, name + ": " + planet, quinceKinds, style)
                                    : readLayers<CubewrightLayer>(layers, name + ": " + planet, cubewrightKinds, style);
    }
    top.finish();
    return table;
}

void checkWallNames(const WallTable& table, const std::vector<std::string>& ids) {
    for (const auto& [planet, layers] : table.planets) {
        for (const auto& layer : layers) {
            for (const auto& wall : layer.walls) {
                // The dots and the trailing ".d" make the match cover the whole wall name: "door"
                // is found in "grimhold.dark.wall.door.d0" but not in "grimhold.wall.doorway.d0".
                // One matching id, lit or dark, is enough.
                const std::string tail = ".wall." + wall + ".d";
                bool named = std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
                    return id.starts_with(planet + ".") && id.find(tail) != std::string::npos;
                });
                if (!named) {
                    throw std::runtime_error(layer.context + ": paints on wall \"" + wall + "\", which no " + planet +
                                             " wall id in texture_ids.txt names");
                }
            }
        }
    }
}

// Picks the layers that apply to this wall name once, then lets a shader run through them for each
// pixel. The planet must be in the table, or `at` throws. `style.rounded` must have the value it
// had when the table was read, because it decides which function of each layer is called.
Art wallArt(const std::string& planet, const std::string& name, int facing, bool dark, const ArtStyle& style) {
    std::vector<const WallLayer*> layers;
    for (const auto& layer : style.tables->walls.planets.at(planet)) {
        if (layer.walls.empty() || layer.walls.contains(name)) {
            layers.push_back(&layer);
        }
    }
    bool shaded = facing == 0;
    WallPaint paint{style, shaded, dark};
    FaceShader shader = [layers, paint, facing](Face face, double u, double v) -> std::optional<Rgba> {
        bool visible = (facing == 2 && face == Face::left) || (facing == 0 && face == Face::right);
        if (!visible) {
            return std::nullopt;
        }
        // Both walls read their pattern left to right on screen, so mirror the d2 wall's run coordinate.
        double along = facing == 2 ? 16 - u : u;
        // Shade counts two half steps and dimming one, so a dark d0 wall has shift 3 and a dark d2
        // wall shift 1. The checker uses the mirrored coordinate, the same one the layers receive.
        SoftPaint soft{paint.style, (paint.shaded ? 2 : 0) + (paint.dark ? 1 : 0), checkerAt(along, v)};
        for (const WallLayer* layer : layers) {
            auto pixel = paint.style.rounded ? layer->quince(soft, along, v) : layer->cubewright(paint, along, v);
            if (pixel) {
                // A clear colour ends the search too, so an upper layer can cut a hole through the
                // ones below it; only an empty result passes on to the next layer.
                return pixel->a == 0 ? std::nullopt : pixel;
            }
        }
        return std::nullopt;
    };
    // The wall is a box of almost no thickness, running along x for d2 and along y for d0, and the
    // shader paints just its one visible face.
    Vec3 size = facing == 2 ? Vec3{16, 0.0001, 48} : Vec3{0.0001, 16, 48};
    double ox = facing == 2 ? 16 : 0;
    // The same `ox` goes into the art's corner and into drawBox, so the recorded position matches
    // where the wall is drawn; change them together.
    Art art{Canvas(16, 56), CellKind::wall, std::pair{int(ox), 56}, Canvas(16, 56)};
    drawBox(art.image, ox, 56, size, shader);
    return art;
}

} // namespace tw::art
