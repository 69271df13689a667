// Lamps and their light: a stone pedestal carrying a hooded lantern (modelled in assets/sprites/models/lamps.json)
// that points its lens the way the beam goes, the beam's shimmering segments, and the splash where it stops.
#include "box_art.h"
#include "model_library.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

/// Light is the one thing drawn without shading: its core, its glow and its fringe.
struct LightColours {
    std::string core;
    std::string glow;
    std::string fringe;
};

LightColours lightColours(const ArtStyle& style) {
    if (style.option == "Quince") {
        return {"warm1", "warm2", "warm3"};
    }
    return {"white", "highlightBeige", "lightBeige"};
}

/// The lamp's body: a stone block with a sunken panel in the room's hue on each side, except on the side the
/// beam leaves from (`d4` the right face, `d6` the left one), which carries the lens at the beam's height.
FaceShader pedestalShader(const ArtStyle& style, bool on, int facing) {
    const bool lensOnLeft = facing == 6;
    const bool lensOnRight = facing == 4;
    return [&style, on, lensOnLeft, lensOnRight](Face face, double u, double v) -> std::optional<Rgba> {
        if (face == Face::top) {
            double rim = std::min(std::min(u, v), std::min(16 - u, 16 - v));
            return style(rim < 1.2 ? style.stone.mid : style.stone.light);
        }
        if (v > 10.8) {
            return style(face == Face::left ? style.stone.light : style.stone.mid);
        }
        if (v > 10) {
            return style(style.stone.deep);
        }
        if (v < 1.6) {
            return style(style.metal.dark);
        }
        if ((face == Face::left && lensOnLeft) || (face == Face::right && lensOnRight)) {
            const LightColours light = lightColours(style);
            double d = std::hypot(u - 8, (v - 6) * 1.1);
            if (d < 2.0) {
                return style(on ? light.core : style.blue.dark);
            }
            if (d < 3.4) {
                bool upper = (u - 8) + (v - 6) > 0;
                return style(on ? light.glow : upper ? style.blue.mid : style.blue.deep);
            }
            if (d < 4.4) {
                return style(d < 3.9 ? style.metal.mid : style.metal.deep);
            }
        }
        bool panel = u > 2.5 && u < 13.5 && v > 3 && v < 8.6;
        if (panel) {
            bool lip = u < 3.3 || v > 7.8;
            return style(lip ? style.thingHue.dark : faceStep(style.thingHue, face));
        }
        return style(faceStep(style.stone, face));
    };
}

} // namespace

Art lampArt(bool on, int facing, const ArtStyle& style) {
    Art art = largeBoxArt(style, pedestalShader(style, on, facing));
    const LightColours light = lightColours(style);
    const double a = facing * std::numbers::pi / 4;
    const Vec3 ahead{std::cos(a), std::sin(a), 0};
    const Vec3 centre{8, 8, 0};
    const BuiltModel lantern = buildModel("lantern", style,
                                          {{"on", ModelValue::ofNumber(on ? 1 : 0)},
                                           {"facing", ModelValue::ofNumber(facing)},
                                           {"core", ModelValue::ofText(light.core)},
                                           {"glow", ModelValue::ofText(light.glow)},
                                           {"fringe", ModelValue::ofText(light.fringe)}});
    drawModelOver(art, lantern.model, style, 16, 28);
    if (on) {
        // A few motes of light just ahead of the lit lens, where the background shows.
        const Vec3 mote = centre + ahead * 4.8 + Vec3{0, 0, 15.6};
        const int x = int(std::floor(16 + mote.y - mote.x));
        const int y = int(std::floor(28 - (mote.x + mote.y) / 2 - mote.z));
        for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
            if (!art.image.opaque(x + dx, y + dy)) {
                art.image.set(x + dx, y + dy, style(light.glow));
            }
        }
    }
    return art;
}

Art lightBeamArt(int frame, bool terminus, const ArtStyle& style) {
    const LightColours light = lightColours(style);
    if (terminus) {
        // A splash of light where the beam ends: a bright heart, a ring that breathes between the two frames,
        // and four short rays.
        Art art{Canvas(12, 12), CellKind::free, std::nullopt, Canvas(1, 1)};
        double ring = frame == 1 ? 4.6 : 3.6;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                double dx = x + 0.5 - 6;
                double dy = (y + 0.5 - 6) * 1.3;
                double d = std::hypot(dx, dy);
                if (d < 1.6) {
                    art.image.set(x, y, style(light.core));
                } else if (d < ring - 1) {
                    art.image.set(x, y, style(light.glow));
                } else if (d < ring && (x + y) % 2 == 0) {
                    art.image.set(x, y, style(light.fringe));
                }
            }
        }
        const int reach = frame == 1 ? 5 : 4;
        for (int k = 2; k <= reach; ++k) {
            const Rgba ray = style(k < reach ? light.glow : light.fringe);
            art.image.set(6 - k, 6, ray);
            art.image.set(5 + k, 6, ray);
            art.image.set(6, 6 - k, ray);
            art.image.set(6, 5 + k, ray);
        }
        return art;
    }
    // One 8-unit segment of a beam along x: from its pivot the beam's centre line rises 4 pixels over 8 across,
    // sitting 6 pixels up (the beam is lifted off the floor and 8 units wide). A bright core with a softer glow
    // either side, and a sparkle that runs along the beam, a third of a segment each frame.
    Art art{Canvas(8, 12), CellKind::free, std::nullopt, Canvas(1, 1)};
    const int sparkleAt[3] = {0, 3, 5};
    for (int x = 0; x < 8; ++x) {
        int y = 2 + x / 2;
        bool sparkle = (x - sparkleAt[(frame - 1) % 3] + 8) % 8 < 2;
        art.image.set(x, y - 2, style(light.fringe));
        art.image.set(x, y - 1, style(light.glow));
        art.image.set(x, y, style(sparkle ? light.core : light.glow));
        art.image.set(x, y + 1, style(sparkle ? light.glow : light.core));
        art.image.set(x, y + 2, style(light.glow));
        // A dotted dark rim under the beam keeps it visible where the two-tone look turns every light colour to
        // the room's one colour.
        art.image.set(x, y + 3, style(x % 2 == 0 ? style.outline : light.fringe));
    }
    return art;
}

} // namespace tw::art
