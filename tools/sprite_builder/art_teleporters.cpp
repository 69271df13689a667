// Teleporters: a machine block with an emitter pad on top whose rings light up while someone stands on it, and
// the smaller portable one that can be carried about.
#include "box_art.h"
#include "thing_art.h"

#include <cmath>

namespace tw::art {

namespace {

/// The face paint of a teleporter of side `side` and height `height` (world units); `flash` 0 is idle, 1 lights
/// the inner rings and 2 the outer ones, so the two flashing frames chase outwards.
FaceShader teleporterShader(const ArtStyle& style, double side, double height, int flash) {
    return [&style, side, height, flash](Face face, double u, double v) -> std::optional<Rgba> {
        const double s = 16 / side;
        if (face == Face::top) {
            double d = std::hypot(u - side / 2, v - side / 2) * s;
            double rim = std::min(std::min(u, v), std::min(side - u, side - v)) * s;
            if (rim < 1.1) {
                return style(style.metal.light);
            }
            // Studs at the four corners of the deck.
            double corner = std::hypot(std::min(u, side - u) * s - 2.4, std::min(v, side - v) * s - 2.4);
            if (corner < 1.1) {
                return style(flash > 0 ? style.gold.light : style.red.mid);
            }
            if (d > 6.9) {
                return style(style.metal.mid);
            }
            if (d > 6.0) {
                return style(style.gold.mid);
            }
            bool inner = d < 3.4;
            bool lit = (flash == 1 && inner) || (flash == 2 && !inner);
            bool groove = std::abs(d - 4.5) < 0.55 || std::abs(d - 2.3) < 0.5;
            if (groove) {
                return style(lit ? style.stone.light : style.blue.deep);
            }
            if (d < 1.1) {
                return style(flash > 0 ? style.stone.light : style.blue.light);
            }
            return style(lit ? style.blue.light : (u + v) * s < 13 ? style.blue.mid : style.blue.dark);
        }
        double along = u * s;
        double up = v * (12 / height);
        if (up > 10.6) {
            return style(face == Face::left ? style.metal.light : style.metal.mid);
        }
        if (up > 8.2 && up < 9.6) {
            // A glowing band round the body, brightest while the pad is live.
            return style(flash > 0 ? style.blue.light : face == Face::left ? style.blue.mid : style.blue.dark);
        }
        if (up < 1.3) {
            return style(style.metal.deep);
        }
        double cell = wrap(along, 4);
        if (up > 2.6 && up < 6.8 && cell > 1.4 && cell < 2.6) {
            return style(style.metal.deep);
        }
        if (along < 0.9 || along > 15.1) {
            return style(face == Face::left ? style.metal.light : style.metal.mid);
        }
        return style(faceStep(style.metal, face));
    };
}

} // namespace

Art teleporterArt(bool portable, int flash, const ArtStyle& style) {
    if (!portable) {
        return largeBoxArt(style, teleporterShader(style, 16, 12, flash));
    }
    // The portable one is the same machine as a 14 x 14 x 12 case, the size of the item, so that whoever stands
    // on it stands on its pad.
    return largeBoxArt(style, teleporterShader(style, 14, 12, flash), {14, 14, 12});
}

} // namespace tw::art
