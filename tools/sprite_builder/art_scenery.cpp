// Scenery and movable blocks painted face by face: crate, step stool, sandwich, barriers and spikes (the step
// stool's legs and the spikes' cones, and the modelled scenery, are in assets/sprites/models/scenery.json).
#include "art.h"
#include "box_art.h"
#include "model_library.h"

#include <cmath>

namespace tw::art {

namespace {

/// The step of `ramp` a flat face takes, `darker` steps further down.
Rgba faceColour(const ArtStyle& style, const Ramp& ramp, Face face, int darker = 0) {
    // Level 0 is the lightest step: the top starts at light, the left face at mid and the other
    // side at dark, so one light direction holds for every block here.
    int level = (face == Face::top ? 0 : face == Face::left ? 1 : 2) + darker;
    const std::string* steps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
    // Levels past 3 stay at deep. A crate nail on the right face asks for 2 + 2 = 4 and gets the
    // same deep step as one on the left, 1 + 2 = 3.
    return style(*steps[level > 3 ? 3 : level]);
}

Art crateArt(const ArtStyle& style) {
    // A wooden crate: a frame round hue-painted planks, braced corner to corner.
    auto shader = [&style](Face face, double u, double v) -> std::optional<Rgba> {
        bool frame = u < 1.3 || u > 10.7 || v < 1.3 || v > 10.7;
        // The brace follows the diagonal u = v and is left off the top, which shows bare planks
        // inside its frame.
        bool brace = face != Face::top && std::abs(u - v) < 0.9;
        if (frame || brace) {
            bool nail = frame && std::abs(wrap(u, 9.4) - 0.65) < 0.4 && std::abs(wrap(v, 9.4) - 0.65) < 0.4;
            return faceColour(style, style.wood, face, nail ? 2 : 0);
        }
        // Joints are measured along u on the top but by height on the sides, so side planks lie
        // level.
        bool joint = wrap(face == Face::top ? u : v, 3.1) < 0.5;
        return faceColour(style, style.thingHue, face, joint ? 1 : 0);
    };
    // A 12-unit cube fills this canvas exactly: 12 + 12 = 24 wide and (12 + 12) / 2 + 12 = 24
    // high.
    Art art = boxArt(CellKind::small, 24, 24, 12, 24, {12, 12, 12}, shader);
    art.image.outline(style(style.outline));
    return art;
}

Art stepStoolArt(const ArtStyle& style) {
    // A joiner's stool: a planked seat on four splayed legs joined by stretchers.
    ModelRender legs = renderModel(32, 28, 16, 28, buildModel("stepStoolLegs", style).model, style);
    // The seat spans heights 9.6 to 12. It shares the legs' canvas size and origin, which is why
    // both pictures can be laid down at (0, 0) below.
    Art seat = boxArt(CellKind::large, 32, 28, 16, 28, {16, 16, 2.4},
                      [&style](Face face, double u, double v) -> std::optional<Rgba> {
                          bool plank = face == Face::top && wrap(v, 4) < 0.55;
                          bool peg =
                              face == Face::top && std::abs(wrap(u, 12) - 2) < 0.6 && std::abs(wrap(v, 4) - 2) < 0.6;
                          bool lip = face != Face::top && v < 0.8;
                          return faceColour(style, style.wood, face, plank || lip ? 1 : peg ? 2 : 0);
                      },
                      std::nullopt, {0, 0, 9.6});
    // The mask comes from the seat alone, so drawShadowArt gets no leg pixels in the stool's
    // shadow mask. The seat must be drawn after the legs to cover their tops.
    Art art{Canvas(32, 28), CellKind::large, std::nullopt, seat.topMask};
    art.image.draw(legs.image, 0, 0);
    art.image.draw(seat.image, 0, 0);
    art.image.outline(style(style.outline));
    return art;
}

// Sides are layered by height, tested from the outside in: bread, then pink, gold, red and green.
// Each test relies on the earlier ones having returned.
std::optional<Rgba> sandwichPixel(const ArtStyle& style, Face face, double u, double v) {
    if (face == Face::top) {
        // The top slice: a crust round the crumb, scattered with seeds.
        if (u < 1.1 || u > 14.9 || v < 1.1 || v > 14.9) {
            return style(style.wood.mid);
        }
        bool seed = patternNoise(int(u / 1.6), int(v / 1.2), 71) < 0.12 && wrap(u, 1.6) < 0.8 && wrap(v, 1.2) < 0.6;
        return style(seed ? style.stone.light : style.wood.light);
    }
    bool crumb = patternNoise(int(u * 1.5), int(v * 1.5), 73) < 0.2;
    double lettuce = 4.1 + std::sin(u * 2.1) * 0.5;
    // The second noise argument is fixed, so a whole 2.2-wide column either drips or does not.
    bool drip = patternNoise(int(u / 2.2), 0, 79) < 0.35 && std::abs(wrap(u, 2.2) - 1.1) < 0.6;
    if (v < 2.6 || v > 8.2) {
        return faceColour(style, style.wood, face, crumb ? 1 : 0);
    }
    if (v > 7.0) {
        return faceColour(style, style.pink, face);
    }
    // Drips stop at 4.6, the highest the wavy lettuce edge reaches (4.1 + 0.5), so gold never
    // covers green.
    if (v > 5.8 || (drip && v > 4.6)) {
        return faceColour(style, style.gold, face);
    }
    if (v > lettuce) {
        return faceColour(style, style.red, face, wrap(u, 3.3) < 0.5 ? 1 : 0);
    }
    return faceColour(style, style.green, face, wrap(u, 1.05) < 0.35 ? 1 : 0);
}

Art sandwichArt(const ArtStyle& style) {
    return largeBoxArt(style, [&style](Face face, double u, double v) { return sandwichPixel(style, face, u, v); });
}

Art barrierArt(bool alongX, bool disappearing, const ArtStyle& style) {
    // A fence of metal posts carrying two rails painted in hazard stripes.
    Vec3 size = alongX ? Vec3{15, 3.6, 12} : Vec3{3.6, 15, 12};
    // The offsets centre the fence in a 16 by 16 footprint: 0.5 + 15 + 0.5 along the run, 6.2 +
    // 3.6 + 6.2 across it.
    Vec3 at = alongX ? Vec3{0.5, 6.2, 0} : Vec3{6.2, 0.5, 0};
    Art art = largeBoxArt(
        style,
        [&style, alongX](Face face, double u, double v) -> std::optional<Rgba> {
            double along = face == Face::top ? (alongX ? u : v) : u;
            bool runFace = face == Face::top || alongX == (face == Face::left);
            // Posts stand at both ends and from 6.7 to 8.3 in the middle. End faces count wholly
            // as post, so they have no gaps.
            bool post = along < 1.6 || along > 13.4 || std::abs(along - 7.5) < 0.8 || !runFace;
            bool rail = (v > 7.6 && v < 11.2) || (v > 2.6 && v < 5.6) || face == Face::top;
            if (post && face != Face::top) {
                bool cap = v > 11.2;
                return faceColour(style, cap ? style.stone : style.metal, face, v < 0.8 ? 1 : 0);
            }
            // Returning no colour leaves the space between rails see-through.
            if (!rail) {
                return std::nullopt;
            }
            bool stripe = wrap(along + v, 3.2) < 1.6;
            return faceColour(style, stripe ? style.red : style.stone, face);
        },
        size, at);
    // Only the picture is faded; the top mask stays that of the solid barrier.
    if (disappearing) {
        fadeToGhost(art.image, style);
    }
    return art;
}

Art spikesArt(const ArtStyle& style) {
    // A riveted plate bristling with sharp cones.
    Art art = largeBoxArt(style,
                          [&style](Face face, double u, double v) -> std::optional<Rgba> {
                              bool rivet =
                                  face != Face::top && std::abs(wrap(u, 4) - 2) < 0.5 && std::abs(v - 1.5) < 0.5;
                              bool rim = face == Face::top && (u < 0.8 || v < 0.8);
                              return faceColour(style, style.metal, face, rivet ? 2 : rim ? 1 : 0);
                          },
                          {16, 16, 3});
    // The cones go on after the plate, since they stand on it.
    drawModelOver(art, buildModel("spikeCones", style).model, style, 16, 28);
    return art;
}

} // namespace

std::optional<Art> drawSceneryArt(const std::string& id, const ArtStyle& style) {
    if (id == "cube") {
        return crateArt(style);
    }
    if (id == "stepStool") {
        return stepStoolArt(style);
    }
    if (id == "sandwich") {
        return sandwichArt(style);
    }
    if (id == "spikes") {
        return spikesArt(style);
    }
    // Ids are matched whole, so id[9], the digit after "barrier.d", is certain to exist; any other
    // barrier id yields no art.
    if (id == "barrier.d0" || id == "barrier.d2" || id == "barrier.d0.disappearing" ||
        id == "barrier.d2.disappearing") {
        return barrierArt(id[9] == '0', endsWith(id, ".disappearing"), style);
    }
    return std::nullopt;
}

} // namespace tw::art
